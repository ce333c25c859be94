/*
 * Turns style.json and per-screen layout entries into scene objects. Style holds the shared
 * colours and sizes, and Layout reads positions, sizes and fonts under one group of an asset file.
 * The kit functions stack up: those taking a Layout look up numbers and call those taking plain
 * vectors, which hand the work to widgets; button, bar and screen are assembled from the smaller
 * pieces. Child names are built from the parent's name plus a suffix, and panelOf relies on that.
 */
#include "scenes/SceneKit.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/AssetLoader.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/WidgetKit.hpp"
#include "ui/Bar.hpp"
#include "ui/BarFill.hpp"

Style Style::fromAsset(const AssetFile& f) {
    Style s;
    s.panel = f.color("colors.panel");
    s.panelEdge = f.color("colors.panelEdge");
    s.text = f.color("colors.text");
    s.textDim = f.color("colors.textDim");
    s.accent = f.color("colors.accent");
    s.good = f.color("colors.good");
    s.bad = f.color("colors.bad");
    s.button = f.color("colors.button");
    s.buttonVideo = f.color("colors.buttonVideo");
    s.buttonDisabled = f.color("colors.buttonDisabled");
    s.buttonGood = f.color("colors.buttonGood");
    s.buttonAccent = f.color("colors.buttonAccent");
    s.buttonBad = f.color("colors.buttonBad");
    s.barBack = f.color("colors.barBack");
    s.barFuel = f.color("colors.barFuel");
    s.barSilo = f.color("colors.barSilo");
    s.barLevel = f.color("colors.barLevel");
    s.shade = f.color("colors.shade");
    s.title = f.real("text.title");
    s.large = f.real("text.large");
    s.normal = f.real("text.normal");
    s.small = f.real("text.small");
    s.buttonHeight = f.real("button.height");
    s.cornerRadius = f.real("button.cornerRadius");
    s.panelSize = f.vec2("panel.size");
    s.panelButtonSize = f.vec2("panel.buttonSize");
    return s;
}

// The loader that is current at the time of the call supplies the view, with fromAsset as the
// conversion from the file.
const Style& Style::get() {
    return AssetLoader::current().view<Style>("style.json", fromAsset);
}

namespace kit {

// Only the file's address is kept, so the asset must outlive this layout and every layout made
// from it with in().
Layout::Layout(const AssetFile& file, std::string group) : file_(&file), group_(std::move(group)) {}

// An entry may be an object with its own "at" or just the position pair itself. Entries also read
// by size() or font() need the object form, since those look for a field inside it.
Vec2 Layout::at(const std::string& name) const {
    const std::string k = key(name);
    if (const nlohmann::json* node = file_->node(k); node && node->is_object()) return file_->vec2(k + ".at");
    return file_->vec2(k);
}

Vec2 Layout::size(const std::string& name) const { return file_->vec2(key(name) + ".size"); }

float Layout::font(const std::string& name) const {
    const std::string k = key(name) + ".font";
    const float f = file_->real(k);
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(f > 0)) file_->fail(k, "a font size above 0");
    return f;
}

float Layout::number(const std::string& name) const { return file_->real(key(name)); }

Vec2 Layout::pair(const std::string& name) const { return file_->vec2(key(name)); }

Layout Layout::in(const std::string& name) const { return Layout(*file_, key(name)); }

GameObject& object(Scene& scene, const std::string& name, GameObject* parent, Vec3 localPosition) {
    GameObject& obj = scene.createObject(name, parent);
    obj.transform().localPosition = localPosition;
    return obj;
}

GameObject& canvas(Scene& scene, const std::string& name, int sortOrder) {
    GameObject& obj = scene.createObject(name);
    obj.addComponent<Canvas>().sortOrder = sortOrder;
    return obj;
}

GameObject& group(GameObject& parent, const std::string& name, Vec2 position) {
    return widgets::child(parent, name, position);
}

// The style's corner radius applies to rounded rectangles only; other shapes get 0.
Sprite& sprite(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
               Sprite::Shape shape) {
    return widgets::sprite(parent, name, position, size, color, shape,
                           shape == Sprite::Shape::RoundedRect ? Style::get().cornerRadius : 0);
}

Label& label(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
             float fontSize, Color color, Label::Align align, bool bold) {
    return widgets::label(parent, name, position, size, text, fontSize, color, align, bold);
}

namespace {
constexpr float kCaptionMargin = 16;  // canvas units
}  // namespace

// The face sprite's object also carries the Button, and the caption is a child of it named after
// the button, such as "closeCaption" for "close". An empty caption creates no label, so caption()
// then finds none.
Button& button(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& caption,
               Color color, std::function<void()> onClick) {
    Sprite& face = sprite(parent, name, position, size, color);
    GameObject& obj = face.gameObject();
    Button& b = widgets::button(face, std::move(onClick));
    // The margins come off both sides, but never more than half the width: a button 200 wide
    // leaves 168 for text, while one 40 wide leaves 20 instead of 8. The two rules meet at a width
    // of 64.
    if (!caption.empty()) {
        // The caption keeps clear of the button's sides (and of the next button's caption).
        const Vec2 room{std::max(size.x / 2, size.x - 2 * kCaptionMargin), size.y};
        label(obj, name + "Caption", {0, 0}, room, caption, Style::get().normal, Style::get().text,
              Label::Align::Center, true);
    }
    return b;
}

// The Layout overloads read both position and size, so the entry must be an object with "at" and
// "size".
Sprite& sprite(GameObject& parent, const std::string& name, const Layout& layout, Color color, Sprite::Shape shape) {
    return sprite(parent, name, layout.at(name), layout.size(name), color, shape);
}

Label& label(GameObject& parent, const std::string& name, const Layout& layout, const std::string& text, float fontSize,
             Color color, Label::Align align, bool bold) {
    return label(parent, name, layout.at(name), layout.size(name), text, fontSize, color, align, bold);
}

Button& button(GameObject& parent, const std::string& name, const Layout& layout, const std::string& caption,
               Color color, std::function<void()> onClick) {
    return button(parent, name, layout.at(name), layout.size(name), caption, color, std::move(onClick));
}

// Looks at direct children only and returns the first label found; callers must handle null.
Label* caption(Button& button) {
    for (GameObject* child : button.gameObject().children()) {
        if (Label* l = child->getComponent<Label>()) return l;
    }
    return nullptr;
}

// The track's object holds both Bar and BarFill, and the coloured fill is a child of the same
// size. BarFill is given the bar and the sprite, linking the bar to what is drawn.
Bar& bar(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color fill) {
    const Style& st = Style::get();
    Sprite& track = sprite(parent, name, position, size, st.barBack);
    // Neither track nor fill is a raycast target, so the bar does not catch clicks.
    track.raycastTarget = false;
    Sprite& mask = sprite(track.gameObject(), name + "Fill", {0, 0}, size, fill);
    mask.raycastTarget = false;
    mask.fillMethod = Sprite::FillMethod::Horizontal;
    Bar& b = track.gameObject().addComponent<Bar>();
    b.mask = &mask.gameObject();
    b.direction = Bar::moveDirection::leftToRight;
    // The mask stays over the track (min = max = 0) and the fill shows the fraction,
    // so the bar never draws outside its track.
    b.min = 0;
    b.max = 0;
    BarFill& show = track.gameObject().addComponent<BarFill>();
    show.bar = &b;
    show.fill = &mask;
    return b;
}

// The title and message offsets are measured from the panel's height: with a panel 1000 high, the
// title sits at y 380 and the message at y 180. An empty message adds no label.
GameObject& screen(GameObject& parent, const std::string& name, const std::string& title, const std::string& message) {
    const Style& st = Style::get();
    GameObject& scr = group(parent, name);
    Sprite& shade = sprite(scr, name + "Shade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect);
    // The shade covers the whole reference area and catches raycasts, so clicks beside the panel
    // do not reach widgets behind it.
    shade.raycastTarget = true;
    Sprite& panel = sprite(scr, name + "Panel", {0, 0}, st.panelSize, st.panel);
    label(panel.gameObject(), name + "Title", {0, st.panelSize.y / 2 - 120}, {st.panelSize.x - 60, 120}, title, st.title,
          st.accent, Label::Align::Center, true);
    if (!message.empty()) {
        label(panel.gameObject(), name + "Message", {0, st.panelSize.y / 2 - 320}, {st.panelSize.x - 60, 200}, message,
              st.normal, st.text);
    }
    // The screen is returned hidden; the caller can still add to it and must activate it to show
    // it.
    scr.setActive(false);
    return scr;
}

// Dereferences the lookup without a check, so pass only objects made by screen() that still have
// their original name and panel.
GameObject& panelOf(GameObject& screen) { return *screen.child(screen.name() + "Panel"); }

}  // namespace kit
