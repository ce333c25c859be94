#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/engine/Vec.hpp"

class Button;
class Label;
class Painter;
class Scene;
class Sprite;
class TextCache;
class Widget;

// Draws the canvases of a scene over the world: sprites (shapes, fills and
// named pictures), labels, and the looks of buttons (a raised face with a
// shadow that lightens under the pointer and sinks when pressed; dimmed when
// not interactable). Everything is scaled from the 1080 x 1920 canvas to the
// window and clipped to the canvas area. The focused button gets a bright ring
// with a dark edge (it reads on light and dark screens). The flying icons of collect effects
// (cash and gems) come last, over everything.
//
// A sprite's face that looks the same in two frames (same size, colour, shape,
// state and place within a pixel) is drawn once into a texture of its own and
// copied from then on; faces that change from frame to frame (a panel sliding
// in, a bar filling) are drawn directly and cost no textures.
class UiRenderer {
public:
    UiRenderer(Painter& painter, TextCache& text);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void draw(const Scene& scene);

    // The button the keyboard or controller is on: drawn with a ring around it
    // (nullptr: none). The caller passes one a click could press now.
    void setFocus(const Button* button) { focus_ = button; }
    const Button* focus() const { return focus_; }
    // Faces copied from a kept texture, and textures made, since the start.
    long long lookHits() const { return lookHits_; }
    long long looksMade() const { return looksMade_; }

private:
    struct State {
        const Button* button = nullptr;  // the button whose looks this widget is
        bool ownLooks = false;          // the widget sits on the button's own object
        float press = 0;                // 0 up .. 1 held down
        float hover = 0;
        bool disabled = false;
    };

    State stateOf(const Widget& widget) const;
    void drawSprite(const Sprite& sprite, const State& state, Vec2 scale);
    void drawLabel(const Label& label, const State& state, Vec2 scale);
    // The icons of every collect effect in flight, over the canvases.
    void drawCollectIcons(const Scene& scene);
    void drawFocusRing(const Button& button);

    // Draws paint(x, y) from a kept texture when the same look (key) was drawn
    // before at the same place within a pixel; false: the caller draws it itself.
    // The look covers w x h pixels from (x, y).
    bool drawKept(const std::string& key, float x, float y, float w, float h, const std::function<void(float, float)>& paint);
    void dropUnusedLooks();

    struct Look {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
        std::vector<uint32_t> pixels;  // the texture's, for the painter's own copies
    };

    Painter& painter_;
    TextCache& text_;
    Vec2 target_;
    float canvasScale_ = 1;
    const Button* focus_ = nullptr;
    std::optional<Color> ringColor_;
    std::unordered_map<std::string, Look> looks_;
    size_t lookBytes_ = 0;
    uint64_t frame_ = 0;
    long long lookHits_ = 0, looksMade_ = 0;
};
