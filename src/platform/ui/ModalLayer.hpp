#pragma once

#include <functional>
#include <string>

#include "platform/engine/Color.hpp"
#include "platform/engine/Vec.hpp"

class GameObject;

// A screen of its own above every other, for the demo services' dialogs (the
// store's confirmation, the ad network's video): a root object with a canvas of
// its own at the look's sort order, kept when scenes load, a backdrop over the
// whole canvas that takes every click so nothing under it can be pressed, and a
// rounded frame for the content. The owner keeps one and builds its dialog's
// widgets on root(); each dialog keeps its own look and passes it in.
//
// Main thread only. Neither copied nor moved: the open layer points back at it.
class ModalLayer {
public:
    struct Look {
        int sortOrder = 1000;
        Color backdrop;
        Color panel;
    };

    ModalLayer() = default;
    ModalLayer(const ModalLayer&) = delete;
    ModalLayer& operator=(const ModalLayer&) = delete;
    // The layer's object stays in its scene; it only stops reporting back.
    ~ModalLayer();

    // Opens the layer in the active scene, closing one still open first: the root
    // `name`, the backdrop `prefix + "Backdrop"` and the frame `prefix + "Frame"`
    // at framePosition. `onFrame` runs every frame while it is open; `onGone` when
    // its object goes other than by close() (its scene or the engine ended it).
    GameObject& open(const std::string& name, const std::string& prefix, const Look& look, Vec2 framePosition,
                     Vec2 frameSize, std::function<void(float)> onFrame = {}, std::function<void()> onGone = {});
    // Destroys the layer; nothing when none is open. onGone is not called.
    void close();

    bool isOpen() const { return root_ != nullptr; }
    GameObject* root() const { return root_; }

    // A rounded button `name` with its caption `name + "Caption"` centred on it.
    static GameObject& button(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                              const std::string& caption, float fontSize, Color face, Color captionColor,
                              std::function<void()> onClick);

private:
    class Watch;  // the component on the root that reports frames and the object's end

    GameObject* root_ = nullptr;
    Watch* watch_ = nullptr;
};
