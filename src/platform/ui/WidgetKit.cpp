/*
 * Builds widgets as new child objects in the parent's scene: sprite() and label() both go through
 * child() and then fill in the component they add. button() comes after sprite(), since it makes
 * no object of its own but adds to the one that carries the face. The returned references let the
 * caller adjust a widget further.
 */
#include "platform/ui/WidgetKit.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"

namespace widgets {

GameObject& child(GameObject& parent, const std::string& name, Vec2 position) {
    GameObject& obj = parent.scene().createObject(name, &parent);
    obj.transform().localPosition = Vec3{position.x, position.y, 0};
    return obj;
}

Sprite& sprite(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color, Sprite::Shape shape,
               float cornerRadius) {
    Sprite& s = child(parent, name, position).addComponent<Sprite>();
    s.size = size;
    s.color = color;
    s.shape = shape;
    s.cornerRadius = cornerRadius;
    return s;
}

Label& label(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
             float fontSize, Color color, Label::Align align, bool bold) {
    Label& l = child(parent, name, position).addComponent<Label>();
    l.size = size;
    l.text = text;
    l.fontSize = fontSize;
    l.color = color;
    l.align = align;
    l.bold = bold;
    return l;
}

Button& button(Sprite& face, std::function<void()> onClick) {
    Button& b = face.gameObject().addComponent<Button>();
    // The size is taken once, so resizing the face later means setting the button's size too.
    b.size = face.size;
    b.onClick = std::move(onClick);
    return b;
}

}  // namespace widgets
