/*
 * Builds a dialog layer as its own root object and keeps the owner's view of it correct however
 * that object ends. The layer and a Watch component on the root point at each other, and whichever
 * goes first cuts the link. Closing or destroying the layer makes the watch forget it, whereas an
 * object that ends by other means clears the layer's pointers and then runs onGone.
 */
#include "platform/ui/ModalLayer.hpp"

#include <utility>

#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/WidgetKit.hpp"

namespace {
constexpr float cornerRadius = 32;
}

class ModalLayer::Watch : public Component {
public:
    Watch(ModalLayer& layer, std::function<void(float)> onFrame, std::function<void()> onGone)
        : layer_(&layer), onFrame_(std::move(onFrame)), onGone_(std::move(onGone)) {}
    ~Watch() override {
        // A watch that was told to forget, or that the layer has replaced, must not clear the
        // pointers of a newer dialog.
        if (!current()) return;
        layer_->root_ = nullptr;
        // Both pointers are cleared before the callback, so onGone already sees isOpen() as false.
        layer_->watch_ = nullptr;
        if (onGone_) onGone_();
    }
    void update(float dt) override {
        if (current() && onFrame_) onFrame_(dt);
    }
    void forget() { layer_ = nullptr; }

private:
    bool current() const { return layer_ != nullptr && layer_->watch_ == this; }

    ModalLayer* layer_;
    std::function<void(float)> onFrame_;
    std::function<void()> onGone_;
};

ModalLayer::~ModalLayer() {
    // The watch can outlive this layer; without this its next frame or its destructor would read a
    // dead pointer.
    if (watch_) watch_->forget();
}

GameObject& ModalLayer::open(const std::string& name, const std::string& prefix, const Look& look, Vec2 framePosition,
                             Vec2 frameSize, std::function<void(float)> onFrame, std::function<void()> onGone) {
    close();
    Engine& engine = Engine::current();
    GameObject& root = engine.scenes().activeScene().createObject(name);
    root.addComponent<Canvas>().sortOrder = look.sortOrder;

    Sprite& backdrop =
        widgets::sprite(root, prefix + "Backdrop", {0, 0}, Canvas::referenceSize(), look.backdrop, Sprite::Shape::Rect);
    backdrop.raycastTarget = true;
    Sprite& frame = widgets::sprite(root, prefix + "Frame", framePosition, frameSize, look.panel,
                                    Sprite::Shape::RoundedRect, cornerRadius);
    // A hit on the frame falls through to the backdrop, which still keeps it from whatever lies
    // under the layer.
    frame.raycastTarget = false;

    watch_ = &root.addComponent<Watch>(*this, std::move(onFrame), std::move(onGone));
    root_ = &root;
    // The dialog belongs to its service, not to the scene under it.
    engine.scenes().dontDestroyOnLoad(root);
    return root;
}

void ModalLayer::close() {
    GameObject* object = root_;
    // The link is cut before the object is destroyed, so the watch's destructor finds no layer and
    // skips onGone. The root is held in a local because the member is already null by then.
    if (watch_) watch_->forget();
    watch_ = nullptr;
    root_ = nullptr;
    if (object) destroy(object);
}

GameObject& ModalLayer::button(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                               const std::string& caption, float fontSize, Color face, Color captionColor,
                               std::function<void()> onClick) {
    Sprite& s = widgets::sprite(parent, name, position, size, face, Sprite::Shape::RoundedRect, cornerRadius);
    widgets::button(s, std::move(onClick));
    widgets::label(s.gameObject(), name + "Caption", {0, 0}, size, caption, fontSize, captionColor,
                   Label::Align::Center, true);
    return s.gameObject();
}
