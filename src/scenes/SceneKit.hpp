#pragma once

#include <functional>
#include <string>

#include "platform/engine/Color.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Vec.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"

class AssetFile;
class Bar;

namespace kit {

// Where the objects of one screen sit: a group of a layout file ("levelUp.layout")
// that holds an entry per object, by the object's name. An entry is a position
// [x, y], or {"at": [x, y], "size": [w, h]} with "font" where a text has a size of
// its own. A missing or malformed entry throws the AssetError naming the file and
// the whole key ("levelUp.layout.title.size").
class Layout {
public:
    Layout(const AssetFile& file, std::string group);

    Vec2 at(const std::string& name) const;       // the entry's "at", or the entry itself when it is [x, y]
    Vec2 size(const std::string& name) const;     // the entry's "size"
    float font(const std::string& name) const;    // the entry's "font"
    float number(const std::string& name) const;  // a plain number of the group ("captionOffset")
    Vec2 pair(const std::string& name) const;     // a plain [x, y] of the group ("cellStep")
    Layout in(const std::string& name) const;     // a group inside this one

    std::string key(const std::string& name) const { return group_ + "." + name; }
    const AssetFile& file() const { return *file_; }

private:
    const AssetFile* file_;
    std::string group_;
};

}  // namespace kit

// The shared look of every screen (assets/style.json).
struct Style {
    Color panel, panelEdge, text, textDim, accent, good, bad, button, buttonVideo, buttonDisabled;
    Color buttonGood, buttonAccent, buttonBad;  // fills under white captions
    Color barBack, barFuel, barSilo, barLevel, shade;
    float title = 84, large = 64, normal = 48, small = 36;
    float buttonHeight = 150, cornerRadius = 36;
    Vec2 panelSize{900, 1000}, panelButtonSize{620, 150};

    static const Style& get();  // loaded once from assets/style.json
    static Style fromAsset(const AssetFile& file);
};

// Small helpers that scene builders use to make objects and widgets. Positions
// are canvas units relative to the parent's centre (y up).
namespace kit {

GameObject& object(Scene& scene, const std::string& name, GameObject* parent = nullptr, Vec3 localPosition = {});

GameObject& canvas(Scene& scene, const std::string& name, int sortOrder = 0);

// An empty group that places and scales what it holds (a screen, a panel's contents).
GameObject& group(GameObject& parent, const std::string& name, Vec2 position = {});

Sprite& sprite(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
               Sprite::Shape shape = Sprite::Shape::RoundedRect);

Label& label(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
             float fontSize, Color color, Label::Align align = Label::Align::Center, bool bold = false);

// A rounded, coloured button with a caption; the object carries `name` so tests
// and the headless driver reach it by that name.
Button& button(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& caption,
               Color color, std::function<void()> onClick);

// The same widgets placed and sized by the layout entry of their own name (its "at" and "size").
Sprite& sprite(GameObject& parent, const std::string& name, const Layout& layout, Color color,
               Sprite::Shape shape = Sprite::Shape::RoundedRect);
Label& label(GameObject& parent, const std::string& name, const Layout& layout, const std::string& text, float fontSize,
             Color color, Label::Align align = Label::Align::Center, bool bold = false);
Button& button(GameObject& parent, const std::string& name, const Layout& layout, const std::string& caption,
               Color color, std::function<void()> onClick);

// The caption label that kit::button made.
Label* caption(Button& button);

// A bar: a dark track with a fill that the Bar slides from empty (min) to full (max).
Bar& bar(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color fill);

// A full screen, inactive: a shade that blocks what lies under it, a panel with
// a title and a message. Its panel is the child named name + "Panel".
GameObject& screen(GameObject& parent, const std::string& name, const std::string& title, const std::string& message);
GameObject& panelOf(GameObject& screen);

}  // namespace kit
