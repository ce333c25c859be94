/*
 * Paints a scene's widgets in UIInput's draw order, then the focus ring, then the flying collect
 * icons. draw() sets frame_, target_ and canvasScale_ first, and the other drawing methods rely on
 * them. For each widget it sets the clip, finds the button state with stateOf() and hands over to
 * drawSprite() or drawLabel(). Whole sprite shapes go through drawKept(), which keeps them as
 * textures in looks_, and dropUnusedLooks() clears out old ones at the start of a frame. Canvas y
 * points up and window y down, so a rectangle's top left is (xMin, yMax).
 */
#include "platform/desktop/UiRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/desktop/IconPainter.hpp"
#include "platform/desktop/Painter.hpp"
#include "platform/desktop/TextCache.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdk/CollectEffect.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UIInput.hpp"

namespace {

constexpr float kPi = 3.14159265358979f;

Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color lighten(Color c, float f) { return Color::lerp(c, Color{1, 1, 1, c.a}, f); }
// The weights add up to 1, with green counting most: white gives 1, pure red 0.2126.
float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Goes seven tenths of the way to the grey of equal luminance, so a trace of the hue remains.
Color greyed(Color c) {
    const float l = luminance(c);
    return Color::lerp(c, Color{l, l, l, c.a}, 0.7f);
}

using TextLayout::clipOf;
using TextLayout::scaleOf;

}  // namespace

UiRenderer::UiRenderer(Painter& painter, TextCache& text) : painter_(painter), text_(text) {}

void UiRenderer::drawFocusRing(const Button& button) {
    const Rect r = button.canvasRect();
    if (!r.hasArea()) return;
    const float s = canvasScale_;
    const Vec2 tl = Canvas::canvasToWindowPoint({r.xMin(), r.yMax()}, target_);
    const float x = tl.x, y = tl.y, w = r.size.x * s, h = r.size.y * s;
    bool round = false;
    float radius = 0;
    // The ring takes its shape from the sprite on the button's own object; without one it has the
    // plain rectangle of the button.
    if (const Sprite* face = button.gameObject().getComponent<Sprite>()) {
        round = face->shape == Sprite::Shape::Circle;
        if (face->shape == Sprite::Shape::RoundedRect) radius = face->cornerRadius * s;
    }
    // At least two pixels each, whatever the window's size.
    const float gap = std::max(2.0f, 6 * s), band = std::max(2.0f, 9 * s), edge = std::max(1.5f, 4 * s);
    // The corner radius grows with the outline, which keeps the bands equally wide round the
    // corners.
    auto outline = [&](float grow) {
        if (round) return Painter::ellipsePoints({x + w / 2, y + h / 2}, w / 2 + grow, h / 2 + grow);
        return Painter::roundedRectPoints(x - grow, y - grow, w + 2 * grow, h + 2 * grow, radius + grow);
    };
    const Color dark{0.02f, 0.03f, 0.08f, 0.85f};
    // Three bands from the outside in. At scale 1 (gap 6, band 9, edge 4) the outer dark edge lies
    // 15 to 19 pixels from the button, the coloured band 6 to 15 and the inner dark edge 2 to 6.
    painter_.fillContours({outline(gap + band + edge), outline(gap + band)}, Painter::Shade::flat(dark));
    // Read when first drawn: the window makes its renderer before the game's engine and its loader.
    if (!ringColor_) ringColor_ = AssetLoader::current().file("style.json").color("colors.focusRing");
    painter_.fillContours({outline(gap + band), outline(gap)}, Painter::Shade::flat(*ringColor_));
    painter_.fillContours({outline(gap), outline(gap - edge)}, Painter::Shade::flat(dark));
}

// Must run while the renderer still exists, because SDL frees a renderer's textures along with it.
UiRenderer::~UiRenderer() {
    for (auto& [key, look] : looks_) {
        if (look.texture != nullptr) SDL_DestroyTexture(look.texture);
    }
}

namespace {

// A look costs 8 bytes a pixel (texture and copy), so the budget holds about six looks of 540 x
// 960.
constexpr size_t kLookBudgetBytes = 24u * 1024u * 1024u;
constexpr uint64_t kKeepLookFrames = 300;
// Leaves room for paint that spills up to a pixel over the rectangle's edge.
constexpr int kLookMargin = 1;

// The bytes of plain values, appended to a key.
template <class T>
void addKey(std::string& key, const T& v) {
    // Keys are compared byte for byte, so pass single numbers: a struct's padding bytes could
    // differ between equal values. Parts of fixed size need no separators.
    static_assert(std::is_trivially_copyable_v<T>);
    key.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

}  // namespace

// Draws a look from its kept texture, making that texture when it is due. False means nothing was
// drawn and the caller has to paint directly. Equal keys share a texture, so the key must hold
// everything that paint() depends on apart from the position.
bool UiRenderer::drawKept(const std::string& key, float x, float y, float w, float h,
                          const std::function<void(float, float)>& paint) {
    // Turning an infinite or NaN position into an int would be undefined.
    if (!std::isfinite(x) || !std::isfinite(y) || w <= 0 || h <= 0) return false;
    // Splits the position into whole pixels and a rest. With x = 10.3 and w = 20, ix is 9, fx is
    // 1.3 and the texture is ceil(21.3) + 1 = 23 pixels wide.
    const float ix = std::floor(x) - kLookMargin, iy = std::floor(y) - kLookMargin;
    const float fx = x - ix, fy = y - iy;  // where the look starts within its texture
    const int tw = static_cast<int>(std::ceil(fx + w)) + kLookMargin, th = static_cast<int>(std::ceil(fy + h)) + kLookMargin;
    if (tw > 2048 || th > 2048) return false;
    std::string full = key;
    // The rest within the pixel belongs to the key: a look at x = 10.25 can be reused at 50.25,
    // but at 10.5 its edges fall differently on the pixels.
    addKey(full, fx), addKey(full, fy);
    auto [it, fresh] = looks_.try_emplace(std::move(full));
    Look& look = it->second;
    // Read before lastUsed is overwritten. It is also true for a look already met in this frame,
    // so the second of two equal buttons makes the texture at once.
    const bool seenLastFrame = !fresh && look.lastUsed + 1 >= frame_;
    look.lastUsed = frame_;
    SDL_Renderer* r = painter_.renderer();
    if (look.texture == nullptr) {
        // Kept from the second frame running that draws it: one-off looks cost no texture.
        if (!seenLastFrame) return false;
        SDL_Texture* texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        if (texture == nullptr) return false;
        Painter::Offscreen own(painter_);
        // Target and clip are remembered, since painting into the texture replaces them and the
        // rest of the frame needs them back.
        SDL_Texture* screen = SDL_GetRenderTarget(r);
        SDL_Rect clip;
        SDL_RenderGetClipRect(r, &clip);
        bool made = SDL_SetRenderTarget(r, texture) == 0;
        if (made) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_RenderClear(r);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            paint(fx, fy);
            look.pixels.assign(static_cast<size_t>(tw) * static_cast<size_t>(th), 0);
            made = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, look.pixels.data(), tw * 4) == 0;
            SDL_SetRenderTarget(r, screen);
            if (made) {
                // Blending onto a transparent target leaves colours already multiplied by their
                // alpha. Copying with SDL_BLENDMODE_BLEND multiplies again, which would darken
                // soft edges, so the alpha is divided out and the texture written anew.
                Painter::unpremultiply(look.pixels);
                made = SDL_UpdateTexture(texture, nullptr, look.pixels.data(), tw * 4) == 0;
            }
        }
        // SDL reports "no clipping" as an empty rectangle, which has to be handed back as nullptr.
        SDL_RenderSetClipRect(r, SDL_RectEmpty(&clip) ? nullptr : &clip);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        // The entry stays in looks_ without a texture, so the next frame that draws this look
        // tries again.
        if (!made) {
            SDL_DestroyTexture(texture);
            look.pixels.clear();
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        look.texture = texture;
        look.w = tw, look.h = th;
        look.bytes = static_cast<size_t>(tw) * static_cast<size_t>(th) * 8u;  // the texture and its pixels
        lookBytes_ += look.bytes;
        ++looksMade_;
    } else {
        ++lookHits_;
    }
    const SDL_Rect dst{static_cast<int>(ix), static_cast<int>(iy), look.w, look.h};
    // The key is read from the map entry because `full` may have been moved into it above.
    painter_.copy(look.texture, nullptr, &dst, std::hash<std::string>{}(it->first),
                  {look.pixels.data(), look.w, look.h, look.w, SDL_PIXELFORMAT_ARGB8888});
    return true;
}

void UiRenderer::dropUnusedLooks() {
    // Looks not drawn for a while go; all that are not in use when over the budget.
    if (frame_ % 60 != 0 && lookBytes_ <= kLookBudgetBytes) return;
    // This runs after frame_ has gone up and before anything is drawn, so a look from the previous
    // frame has an age of 1 and survives even when over the budget.
    const uint64_t keep = lookBytes_ > kLookBudgetBytes ? 1 : kKeepLookFrames;
    for (auto it = looks_.begin(); it != looks_.end();) {
        if (frame_ - it->second.lastUsed > keep) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            lookBytes_ -= it->second.bytes;
            it = looks_.erase(it);
        } else {
            ++it;
        }
    }
}

// Finds the nearest enabled button on the widget's object or its parents, going no further than
// the object that has the canvas. ownLooks tells the button's own face from things lying on it. A
// switched-off button component is passed over, while one that is merely not interactable counts
// and is shown as disabled.
UiRenderer::State UiRenderer::stateOf(const Widget& widget) const {
    State s;
    for (const GameObject* o = &widget.gameObject(); o != nullptr; o = o->parent()) {
        for (const Button* b : o->getComponents<Button>()) {
            if (!b->enabled()) continue;
            s.button = b;
            s.ownLooks = o == &widget.gameObject();
            s.press = b->pressed ? 1.0f : 0.0f;
            s.hover = b->hovered ? 1.0f : 0.0f;
            s.disabled = !b->interactable;
            return s;
        }
        if (o->getComponent<Canvas>() != nullptr) break;
    }
    return s;
}

void UiRenderer::draw(const Scene& scene) {
    ++frame_;
    dropUnusedLooks();
    target_ = painter_.targetSize();
    canvasScale_ = Canvas::windowScale(target_);
    if (canvasScale_ <= 0) return;
    // Clip to the canvas area so panels waiting off screen stay hidden in the letterbox.
    const Vec2 area = Canvas::referenceSize();
    // The canvas has its origin in the middle, so its top left is half the width to the left and
    // half the height up.
    const Vec2 topLeft = Canvas::canvasToWindowPoint({-area.x / 2, area.y / 2}, target_);
    const SDL_Rect clip{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                        static_cast<int>(std::ceil(area.x * canvasScale_)) + 1,
                        static_cast<int>(std::ceil(area.y * canvasScale_)) + 1};
    painter_.setClip(clip);
    bool masked = false;
    for (const Widget* w : UIInput::drawOrder(scene)) {
        const Vec2 scale = scaleOf(*w);
        // Widgets shrunk to almost nothing are skipped before any clip or state is worked out.
        if (scale.x < 1e-4f || scale.y < 1e-4f) continue;
        if (const std::optional<Rect> mask = clipOf(*w)) {
            if (!mask->hasArea()) continue;
            const Vec2 tl = Canvas::canvasToWindowPoint({mask->xMin(), mask->yMax()}, target_);
            const Vec2 br = Canvas::canvasToWindowPoint({mask->xMax(), mask->yMin()}, target_);
            SDL_Rect m{static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)),
                       static_cast<int>(std::lround(br.x - tl.x)), static_cast<int>(std::lround(br.y - tl.y))};
            SDL_Rect both;
            // Nothing of the mask lies on the canvas. The clip and `masked` stay as they were, so
            // the next unmasked widget still puts the clip back.
            if (!SDL_IntersectRect(&m, &clip, &both)) continue;
            painter_.setClip(both);
            masked = true;
        } else if (masked) {
            painter_.setClip(clip);
            masked = false;
        }
        if (const auto* sprite = dynamic_cast<const Sprite*>(w)) {
            drawSprite(*sprite, stateOf(*w), scale);
        } else if (const auto* label = dynamic_cast<const Label*>(w)) {
            drawLabel(*label, stateOf(*w), scale);
        }
    }
    // The ring and the icons must not be cut by the mask of the last widget.
    if (masked) painter_.setClip(clip);
    if (focus_ != nullptr) drawFocusRing(*focus_);
    drawCollectIcons(scene);
    // The painter is shared, so the canvas clip must not stay on for whatever is drawn next.
    painter_.setClip(std::nullopt);
}

void UiRenderer::drawCollectIcons(const Scene& scene) {
    for (const CollectEffect* effect : scene.findComponents<CollectEffect>()) {
        if (!effect->isActiveAndEnabled()) continue;
        const float size = effect->iconSize * canvasScale_;
        for (const CollectEffect::Icon& icon : effect->icons()) {
            if (icon.delay > 0) continue;  // not set off yet
            const Vec2 at = Canvas::canvasToWindowPoint(icon.position(), target_);
            // A little larger mid-flight, as if it jumped towards the viewer.
            const float t = std::clamp(icon.elapsed, 0.0f, 1.0f);
            // The sine is 0 at both ends of the flight and 1 halfway, so an icon of 40 pixels
            // swells to 54 and returns to 40.
            const float grow = 1 + 0.35f * std::sin(t * kPi);
            const char* picture = icon.type == CollectEffect::CollectionType::Gem ? "gem" : "cash";
            IconPainter::draw(painter_, &text_, picture, at, size * grow, Color{1, 1, 1, 1});
        }
    }
}

void UiRenderer::drawSprite(const Sprite& sprite, const State& state, Vec2 /*scale*/) {
    Rect r = sprite.canvasRect();
    if (!r.hasArea()) return;
    Color color = sprite.color;
    if (color.a <= 0.002f) return;
    // A pressed button sinks a little; the pointer over it brightens it.
    float sink = 0;
    if (state.button != nullptr) {
        if (state.disabled) {
            color = greyed(color);
            color.a *= 0.85f;
        } else {
            // Hover brightens only while the button is not pressed; a pressed one is darkened by
            // 12% instead.
            color = lighten(color, 0.10f * state.hover * (1 - state.press));
            color = shade(color, 1 - 0.12f * state.press);
            sink = state.ownLooks ? 9 * state.press : 0;
        }
    }
    // The button's face goes down through `sink`, in window direction. Things on the button move
    // in canvas units, where down is negative, by the same 9 units, so both stay together.
    if (state.button != nullptr && !state.ownLooks && state.press > 0 && !state.disabled) {
        // Looks below the button follow its face down.
        r.center.y -= 9;
    }
    const float s = canvasScale_;
    const Vec2 tl = Canvas::canvasToWindowPoint({r.xMin(), r.yMax()}, target_);
    float x = tl.x, y = tl.y + sink * s, w = r.size.x * s, h = r.size.y * s;

    if (!sprite.image.empty()) {
        const float size = std::min(w, h);
        // When no picture is drawn, the sprite falls through to its plain shape.
        if (IconPainter::draw(painter_, &text_, sprite.image, {x + w / 2, y + h / 2}, size, color)) return;
    }

    const float radius = sprite.shape == Sprite::Shape::RoundedRect ? sprite.cornerRadius * s
                         : sprite.shape == Sprite::Shape::Circle    ? std::min(w, h) / 2
                                                                    : 0;
    // Draws the bare shape. A circle uses just the top colour, and with a single colour corners of
    // half a pixel or less are drawn square.
    auto face = [&](float fx, float fy, float fw, float fh, Color top, Color bottom) {
        if (sprite.shape == Sprite::Shape::Circle) {
            painter_.fillEllipse({fx + fw / 2, fy + fh / 2}, fw / 2, fh / 2, top);
        } else if (top == bottom) {
            if (radius > 0.5f) painter_.fillRoundedRect(fx, fy, fw, fh, radius, top);
            else painter_.fillRect(fx, fy, fw, fh, top);
        } else {
            painter_.fillRoundedRect(fx, fy, fw, fh, radius, top, bottom);
        }
    };

    const Sprite::FillMethod method = sprite.fillMethod;
    const float fill = sprite.shownFill();
    // A full bar takes the same path as a sprite without a fill method, so it can be kept as a
    // texture; partly filled ones are painted anew each time.
    if (method == Sprite::FillMethod::None || fill >= 1) {
        const bool raised = state.ownLooks && color.a > 0.5f && h > 12 && sprite.shape != Sprite::Shape::Circle;
        const bool round = !raised && state.ownLooks && sprite.shape == Sprite::Shape::Circle && color.a > 0.5f;
        // Pressing squeezes the edge while the face sinks. At scale 1 the edge shrinks from 12 to
        // 2.4 pixels and the face drops 9, so the bottom moves only from 12 to 11.4 and the base
        // seems to stand still.
        const float depth = raised ? std::max(3.0f, 12 * s) * (1 - state.press * 0.8f)
                            : round ? std::max(2.0f, 6 * s) * (1 - state.press * 0.85f)
                                    : 0.0f;
        // The whole look with its top left at (px, py).
        auto paint = [&](float px, float py) {
            if (raised) {
                // The edge under the face that makes it look pressable.
                face(px, py + depth, w, h, shade(color, 0.58f), shade(color, 0.58f));
                face(px, py, w, h, lighten(color, 0.12f), shade(color, 0.92f));
                // A soft gloss over the upper half.
                painter_.fillRoundedRect(px + w * 0.04f, py + h * 0.06f, w * 0.92f, h * 0.38f, std::max(0.0f, radius - 2),
                                         Color{1, 1, 1, 0.14f * color.a}, Color{1, 1, 1, 0.03f * color.a});
            } else if (round) {
                painter_.fillEllipse({px + w / 2, py + h / 2 + depth}, w / 2, h / 2, shade(color, 0.62f));
                face(px, py, w, h, color, color);
                painter_.fillEllipse({px + w / 2, py + h * 0.34f}, w * 0.36f, h * 0.2f, Color{1, 1, 1, 0.16f * color.a});
            } else {
                face(px, py, w, h, color, color);
            }
        };
        std::string key;
        key.reserve(48);
        // Every value that changes what paint() draws must be in this key. One left out would show
        // an old texture after it changed.
        addKey(key, static_cast<int>(sprite.shape)), addKey(key, raised), addKey(key, round);
        addKey(key, w), addKey(key, h), addKey(key, radius), addKey(key, depth);
        addKey(key, color.r), addKey(key, color.g), addKey(key, color.b), addKey(key, color.a);
        // The height includes the edge below the face, which would otherwise be cut off in the
        // texture.
        if (!drawKept(key, x, y, w, h + depth, paint)) paint(x, y);
        return;
    }
    if (fill <= 0) return;
    switch (method) {
        case Sprite::FillMethod::Horizontal: {
            // The full face is drawn and the clip uncovers its left part, so corners and colours
            // are not squeezed: at w = 200 and a fill of 0.25, 50 pixels show.
            const SDL_Rect clip{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)) - 1,
                                static_cast<int>(std::ceil(w * fill)), static_cast<int>(std::ceil(h)) + 2};
            const std::optional<SDL_Rect> outer = painter_.clip();
            SDL_Rect both = clip;
            // Stays within the mask already set, and returns before touching the clip if the two
            // have nothing in common.
            if (outer && !SDL_IntersectRect(&clip, &*outer, &both)) return;
            painter_.setClip(both);
            face(x, y, w, h, lighten(color, 0.15f), shade(color, 0.9f));
            // The outer clip has to come back, as draw() resets it only after a masked widget.
            painter_.setClip(outer);
            break;
        }
        case Sprite::FillMethod::Vertical: {
            const float fh = h * fill;
            // Fills from the bottom up: with h = 100 and a fill of 0.3 the clip starts 70 pixels
            // below the top.
            const SDL_Rect clip{static_cast<int>(std::floor(x)) - 1, static_cast<int>(std::floor(y + h - fh)),
                                static_cast<int>(std::ceil(w)) + 2, static_cast<int>(std::ceil(fh)) + 1};
            const std::optional<SDL_Rect> outer = painter_.clip();
            SDL_Rect both = clip;
            if (outer && !SDL_IntersectRect(&clip, &*outer, &both)) return;
            painter_.setClip(both);
            face(x, y, w, h, lighten(color, 0.15f), shade(color, 0.9f));
            painter_.setClip(outer);
            break;
        }
        case Sprite::FillMethod::Radial: {
            if (sprite.shape == Sprite::Shape::Circle) {
                painter_.fillPie({x + w / 2, y + h / 2}, w / 2, h / 2, 0, 360 * fill, color);
                break;
            }
            // A pie cut to the rectangle: rays from the centre to the edge.
            const Vec2 c{x + w / 2, y + h / 2};
            std::vector<Vec2> pts{c};
            // A full turn takes 48 steps of 7.5 degrees, and small fills still get two.
            const int steps = std::max(2, static_cast<int>(48 * fill));
            for (int i = 0; i <= steps; ++i) {
                // The -90 starts the sweep at the top. With y pointing down, growing angles run
                // clockwise, so a fill of 0.25 ends at the right.
                const float a = (360 * fill * static_cast<float>(i) / static_cast<float>(steps) - 90) * kPi / 180;
                const Vec2 d{std::cos(a), std::sin(a)};
                // Distances along the ray to the vertical and the horizontal sides; the nearer one
                // is where it leaves the rectangle. A ray parallel to a side gets a huge distance,
                // which avoids dividing by zero.
                const float tx = std::fabs(d.x) > 1e-5f ? (w / 2) / std::fabs(d.x) : 1e9f;
                const float ty = std::fabs(d.y) > 1e-5f ? (h / 2) / std::fabs(d.y) : 1e9f;
                pts.push_back(c + d * std::min(tx, ty));
            }
            painter_.fillPolygon(pts, color);
            break;
        }
        // Already drawn whole and returned from above.
        case Sprite::FillMethod::None:
            break;
    }
}

void UiRenderer::drawLabel(const Label& label, const State& state, Vec2 scale) {
    if (label.text.empty() || label.color.a <= 0.002f || !text_.available()) return;
    Rect r = label.canvasRect();
    Color color = label.color;
    float press = 1;
    if (state.button != nullptr) {
        if (state.disabled) color = Color::lerp(color, Color{0.85f, 0.85f, 0.88f, color.a * 0.8f}, 0.5f);
        if (state.press > 0 && !state.disabled) {
            // Text on a pressed button sinks by the same 9 units as the sprites there and also
            // shrinks to 97%.
            r.center.y -= 9;
            press = 0.97f;
        }
    }
    // Laid out with the same cache that draws the text, so line widths agree with the glyphs.
    const TextLayout::Block block =
        TextLayout::layOut(label, r, scale.y * press, target_,
                           [this](std::string_view line, int px, bool bold) { return text_.measure(line, px, bold); });
    // Light text alone gets the dark shadow: white has a luminance of 1, pure red stays below the
    // limit.
    const bool shadow = luminance(color) > 0.55f;
    for (const TextLayout::Line& line : block.lines) {
        // The pointer is valid only until the next get(), so the line is drawn at once. Lines
        // without a texture, such as empty ones, are skipped but keep their slot.
        if (const TextCache::Line* t = text_.get(line.text, block.pixelSize, label.bold)) {
            const float lh = static_cast<float>(t->height) * block.scale;
            // Centres the text in its slot: 30 pixels of text in a line height of 40 start 5
            // pixels down.
            const float ty = line.slotY + (block.lineHeight - lh) / 2;
            if (shadow) {
                // The offset is 5% of the text size, 2 pixels at size 40, and at least one pixel
                // so that small text keeps a visible shadow.
                const float d = std::max(1.0f, static_cast<float>(block.pixelSize) * 0.05f);
                text_.draw(*t, line.x, ty + d, block.scale, Color{0.02f, 0.04f, 0.12f, 0.45f * color.a});
            }
            text_.draw(*t, line.x, ty, block.scale, color);
        }
    }
}
