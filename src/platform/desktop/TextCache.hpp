#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/engine/Vec.hpp"

class Painter;

// Rendered lines of text as textures, kept between frames (drawing the same
// label again costs one copy). Text is rendered white; each colour it is drawn
// in gets a copy of its own in that colour, as copying a texture unchanged is
// much cheaper than tinting it while copying. Outlined text is a second texture
// drawn underneath. Needs TTF_Init.
class TextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
        int outline = 0;  // pixels of outline around the glyphs (0: plain)
        uint64_t id = 0;  // this line's own number, never reused (what it shows, for kept frames)
    };

    // Fonts are the files FontLocator finds; without them nothing is drawn and
    // available() is false.
    // Drawn through the painter when there is one (kept frames), else straight on the renderer.
    explicit TextCache(SDL_Renderer* renderer, Painter* painter = nullptr);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool available() const { return !regularPath_.empty(); }

    // The line at that pixel size (held to 4..512); nullptr for empty text or
    // when it cannot be rendered. Valid until the next get() or endFrame().
    const Line* get(std::string_view text, int pixelSize, bool bold, int outline = 0);
    // Width and height in pixels without rendering a texture.
    Vec2 measure(std::string_view text, int pixelSize, bool bold);

    // Draws a line with its top left at (x, y), scaled, in that colour.
    void draw(const Line& line, float x, float y, float scale, Color color);

    // Drops lines not used for a while once the cache is over its budget.
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    using FontKey = std::tuple<int, bool, int>;  // size, bold, outline
    struct Entry {
        Line line;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
        uint64_t made = 0;             // the frame it was rendered in
        SDL_Surface* white = nullptr;  // the rendered glyphs, for tinted copies and the painter's own copies
        struct Tint {
            uint32_t colour;  // RGBA bytes
            SDL_Texture* texture;
            SDL_Surface* pixels;  // the texture's
        };
        std::vector<Tint> tinted;
    };
    void release(Entry& e);
    // The line's texture already in that colour (none: the white one, modulated), and its pixels.
    const Entry::Tint* tinted(const Line& line, SDL_Color color);
    std::unordered_map<const SDL_Texture*, Entry*> byTexture_;

    TTF_Font* font(int pixelSize, bool bold, int outline);
    static std::string key(std::string_view text, int pixelSize, bool bold, int outline);

    SDL_Renderer* renderer_;
    Painter* painter_;
    uint64_t nextId_ = 1;
    std::string regularPath_, boldPath_;
    std::map<FontKey, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Vec2> measured_;  // sizes measure() worked out
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    bool warned_ = false;
};
