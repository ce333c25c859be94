#pragma once

#include <functional>
#include <string>

#include "platform/engine/Color.hpp"
#include "platform/engine/Vec.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"

class GameObject;

// Making widgets in code: one child object each, placed at a position in its
// parent's canvas units. The scene builders, the desktop demo scene and the
// demo services' own screens (the ad network's video, the store's dialog) all
// make their widgets with these; each keeps its own look (sizes, colours,
// fonts) and passes it in.
namespace widgets {

// An empty child of `parent` at `position`.
GameObject& child(GameObject& parent, const std::string& name, Vec2 position);

// A coloured shape; takes no clicks unless raycastTarget is set afterwards.
Sprite& sprite(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
               Sprite::Shape shape = Sprite::Shape::RoundedRect, float cornerRadius = 0);

Label& label(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
             float fontSize, Color color, Label::Align align = Label::Align::Center, bool bold = true);

// A button on the face sprite `face` made with sprite(): the same size, pressed by onClick.
Button& button(Sprite& face, std::function<void()> onClick);

}  // namespace widgets
