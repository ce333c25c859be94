#include "platform/ui/LayoutCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectPath.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Touchable.hpp"
#include "platform/ui/UIInput.hpp"

namespace {

constexpr float kSlack = 1.0f;        // pixels a text may pass an edge by (rounding)
constexpr float kOpaque = 0.99f;      // alpha from which a panel shows nothing of what is under it
constexpr float kHides = 0.5f;        // alpha from which a shape drawn over a text hides it
constexpr float kDims = 0.25f;        // alpha from which a backdrop dims what is under it
constexpr float kGap = 8.0f;          // pixels that keep two texts on a line apart
constexpr float kGlyphInset = 0.12f;  // share of a line's height above and below the glyphs

// A canvas rectangle in window pixels (centre and size, y down).
Rect toWindow(Rect r, Vec2 window) {
    const float s = Canvas::windowScale(window);
    const Vec2 c = Canvas::canvasToWindowPoint(r.center, window);
    return {c, {r.size.x * s, r.size.y * s}};
}

std::optional<Rect> intersect(Rect a, Rect b) {
    const float x0 = std::max(a.xMin(), b.xMin()), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.yMin(), b.yMin()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return std::nullopt;
    return Rect{{(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}};
}

bool overlaps(Rect a, Rect b) {
    const std::optional<Rect> both = intersect(a, b);
    return both && both->size.x > kSlack && both->size.y > kSlack;
}

bool inside(Rect inner, Rect outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

std::string describe(Rect r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f, %.0f, %.0f, %.0f]", r.xMin(), r.yMin(), r.size.x, r.size.y);
    return buf;
}

bool isAncestorOrSelf(const GameObject& ancestor, const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

bool shows(const Sprite& s) { return s.color.a > 0.02f || !s.image.empty(); }

// Two texts made to read as one ("480L" right-aligned against "/500L" left-aligned).
bool joined(const Label& a, Rect boxA, const Label& b, Rect boxB) {
    const bool aFirst = boxA.center.x < boxB.center.x;
    const Label& left = aFirst ? a : b;
    const Label& right = aFirst ? b : a;
    return left.align == Label::Align::Right && right.align == Label::Align::Left;
}

struct Entry {
    const Widget* widget = nullptr;
    Rect box;           // window pixels, as drawn (clipped)
    bool seen = false;  // drawn and visible at all
};

}  // namespace

LayoutCheck::LayoutCheck(const Scene& scene, TextLayout::Measure measure, const Button* focus, Vec2 window) {
    const Rect windowRect{window / 2, window};
    const float canvasScale = Canvas::windowScale(window);
    const std::vector<Widget*> order = UIInput::drawOrder(scene);
    std::vector<Entry> entries(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const Widget& w = *order[i];
        Entry& e = entries[i];
        e.widget = &w;
        const Vec2 scale = TextLayout::scaleOf(w);
        if (scale.x < 1e-4f || scale.y < 1e-4f) continue;
        Rect box = toWindow(w.canvasRect(), window);
        if (const auto* label = dynamic_cast<const Label*>(&w)) {
            if (label->text.empty() || label->color.a <= 0.002f) continue;
            box = TextLayout::layOut(*label, label->canvasRect(), scale.y, window, measure).windowBox();
        } else if (const auto* sprite = dynamic_cast<const Sprite*>(&w)) {
            if (!shows(*sprite)) continue;
        } else if (dynamic_cast<const Button*>(&w) == nullptr) {
            continue;
        }
        if (!box.hasArea()) continue;
        if (const std::optional<Rect> clip = TextLayout::clipOf(w)) {
            const std::optional<Rect> cut = intersect(box, toWindow(*clip, window));
            if (!cut) continue;
            box = *cut;
        }
        e.box = box;
        e.seen = true;
    }

    // The last shape over the whole window that hides or dims what lies under it.
    size_t from = 0;
    std::optional<size_t> backdrop;  // the last one that takes every click
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto* sprite = dynamic_cast<const Sprite*>(entries[i].widget);
        if (!entries[i].seen || sprite == nullptr || !inside(windowRect, entries[i].box)) continue;
        if (sprite->color.a >= kDims || !sprite->image.empty()) from = i;
        if (sprite->raycastTarget) backdrop = i;
    }
    // A click-taking backdrop that does not dim: the buttons under it look pressable.
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto* sprite = dynamic_cast<const Sprite*>(entries[i].widget);
        if (!entries[i].seen || sprite == nullptr || !sprite->raycastTarget || i < from) continue;
        if (!inside(windowRect, entries[i].box) || sprite->color.a >= kDims || !sprite->image.empty()) continue;
        for (size_t j = from; j < i; ++j) {
            if (entries[j].seen && dynamic_cast<const Button*>(entries[j].widget) != nullptr) {
                problems_.push_back({"undimmed", ObjectPath::of(sprite->gameObject()),
                                     "takes every click but lets " + ObjectPath::of(entries[j].widget->gameObject()) +
                                         " show through undimmed"});
                break;
            }
        }
    }

    for (size_t i = from; i < entries.size(); ++i) {
        const auto* label = dynamic_cast<const Label*>(entries[i].widget);
        if (label == nullptr || !entries[i].seen) continue;
        const std::string path = ObjectPath::of(label->gameObject());
        const Vec2 scale = TextLayout::scaleOf(*label);
        const TextLayout::Block block = TextLayout::layOut(*label, label->canvasRect(), scale.y, window, measure);
        const Rect full = block.windowBox();
        const Rect drawn = entries[i].box;
        texts_.push_back({path, label->text, drawn, block.drawnSize()});
        // The glyphs themselves, without the room a font keeps above and below them.
        Rect glyphs = drawn;
        glyphs.size.y = std::max(0.0f, glyphs.size.y - 2 * kGlyphInset * block.drawnSize() * 1.18f);

        const float smallest = TextLayout::kSmallestCanvasSize * canvasScale;
        if (block.drawnSize() < smallest - 0.05f) {
            char buf[128];
            std::snprintf(buf, sizeof buf, "drawn at %.1f px, below the smallest %.0f px", block.drawnSize(), smallest);
            problems_.push_back({"small", path, buf});
        }
        if (label->text.find("Infinity") != std::string::npos || label->text.find("NaN") != std::string::npos)
            problems_.push_back({"number", path, "reads " + label->text});
        if (!inside(drawn, windowRect))
            problems_.push_back({"offscreen", path, "text at " + describe(drawn) + " leaves the window"});

        // The panel or button that holds it: the nearest one on its object or above.
        std::optional<size_t> holder;
        for (const GameObject* o = &label->gameObject(); o != nullptr && !holder; o = o->parent()) {
            for (size_t j = i; j-- > 0;) {
                if (&entries[j].widget->gameObject() != o) continue;
                const auto* s = dynamic_cast<const Sprite*>(entries[j].widget);
                if (dynamic_cast<const Button*>(entries[j].widget) != nullptr || (s != nullptr && shows(*s))) {
                    holder = j;
                    break;
                }
            }
            if (o->getComponent<Canvas>() != nullptr) break;
        }
        // Else the panel it is drawn on: the last shape under its middle, short of the whole window.
        for (size_t j = i; !holder && j-- > from;) {
            const auto* s = dynamic_cast<const Sprite*>(entries[j].widget);
            if (s == nullptr || !entries[j].seen || !shows(*s) || inside(windowRect, entries[j].box)) continue;
            if (toWindow(s->canvasRect(), window).contains(drawn.center)) holder = j;
        }
        if (holder) {
            const Widget& room = *entries[*holder].widget;
            const Rect roomBox = toWindow(room.canvasRect(), window);
            Rect body = full;
            body.size.y = glyphs.size.y;
            if (!inside(body, roomBox))
                problems_.push_back({"outside", path,
                                     "text at " + describe(body) + " leaves " + ObjectPath::of(room.gameObject()) +
                                         " at " + describe(roomBox)});
            // A panel meant to be solid that is not, or a tint that lets an earlier text show through.
            const auto* panel = dynamic_cast<const Sprite*>(&room);
            if (panel != nullptr && panel->image.empty() && panel->color.a < kOpaque) {
                bool seeThrough = panel->color.a >= kHides;
                for (size_t j = from; j < *holder && !seeThrough; ++j) {
                    seeThrough = entries[j].seen && dynamic_cast<const Label*>(entries[j].widget) != nullptr &&
                                 overlaps(entries[j].box, roomBox);
                }
                if (seeThrough) {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, " is see-through (alpha %.2f)", panel->color.a);
                    problems_.push_back({"seeThrough", path, ObjectPath::of(panel->gameObject()) + buf});
                }
            }
        }

        // Shapes drawn between its panel and it that lie behind part of it (a shape wholly under
        // it is a panel of its own: a badge, a button's face).
        for (size_t j = holder ? *holder + 1 : from; j < i; ++j) {
            const auto* shape = dynamic_cast<const Sprite*>(entries[j].widget);
            if (shape == nullptr || !entries[j].seen || (shape->color.a < kHides && shape->image.empty())) continue;
            if (inside(entries[j].box, windowRect) && inside(windowRect, entries[j].box)) continue;
            if (overlaps(glyphs, entries[j].box) && !inside(glyphs, entries[j].box))
                problems_.push_back({"behind", path, ObjectPath::of(shape->gameObject()) + " lies behind part of it"});
        }

        // What is drawn after it on top of it.
        for (size_t j = i + 1; j < entries.size(); ++j) {
            if (!entries[j].seen) continue;
            const Widget& over = *entries[j].widget;
            if (const auto* text = dynamic_cast<const Label*>(&over)) {
                Rect other = entries[j].box;
                const float px =
                    TextLayout::layOut(*text, text->canvasRect(), TextLayout::scaleOf(*text).y, window, measure)
                        .drawnSize();
                other.size.y = std::max(0.0f, other.size.y - 2 * kGlyphInset * px * 1.18f);
                if (overlaps(glyphs, other)) {
                    problems_.push_back({"covered", path, "under the text " + ObjectPath::of(over.gameObject())});
                } else if (!joined(*label, glyphs, *text, other) &&
                           std::max(other.xMin() - glyphs.xMax(), glyphs.xMin() - other.xMax()) < kGap &&
                           std::min(glyphs.yMax(), other.yMax()) - std::max(glyphs.yMin(), other.yMin()) > kSlack) {
                    problems_.push_back({"touching", path, "runs into the text " + ObjectPath::of(over.gameObject())});
                }
            } else if (const auto* shape = dynamic_cast<const Sprite*>(&over)) {
                if (shape->color.a < kHides && shape->image.empty()) continue;
                if (isAncestorOrSelf(over.gameObject(), label->gameObject())) continue;
                const Rect box = entries[j].box;
                if (overlaps(glyphs, box)) {
                    problems_.push_back({"covered", path, "under " + ObjectPath::of(over.gameObject())});
                } else if (std::max(box.xMin() - glyphs.xMax(), glyphs.xMin() - box.xMax()) < kGap / 2 &&
                           std::min(glyphs.yMax(), box.yMax()) - std::max(glyphs.yMin(), box.yMin()) > kSlack) {
                    problems_.push_back({"touching", path, "runs into " + ObjectPath::of(over.gameObject())});
                }
            }
        }
    }

    // World objects to tap, clear of every button on top.
    for (const Touchable* t : scene.findComponents<Touchable>()) {
        Vec2 at;
        float radius = 0;
        if (!t->isActiveAndEnabled() || !t->onCanvas(scene, at, radius) || !Canvas::referenceRect().contains(at))
            continue;
        for (size_t j = from; j < entries.size(); ++j) {
            const auto* b = dynamic_cast<const Button*>(entries[j].widget);
            if (b == nullptr || !entries[j].seen || !b->raycastTarget) continue;
            const Rect r = b->canvasRect();
            const float dx = std::max({r.xMin() - at.x, 0.0f, at.x - r.xMax()});
            const float dy = std::max({r.yMin() - at.y, 0.0f, at.y - r.yMax()});
            if (dx * dx + dy * dy < radius * radius) {
                problems_.push_back({"tappable", ObjectPath::of(t->gameObject()),
                                     "lies under the button " + ObjectPath::of(b->gameObject())});
                break;
            }
        }
    }

    // A screen that takes every click opens with the focus on one of its buttons.
    if (backdrop && *backdrop >= from) {
        const std::vector<Button*> pressable = UIInput::pressableButtons(scene);
        const bool focused =
            focus != nullptr && std::find(pressable.begin(), pressable.end(), focus) != pressable.end();
        if (!pressable.empty() && !focused)
            problems_.push_back({"focus", ObjectPath::of(entries[*backdrop].widget->gameObject()),
                                 "none of its buttons has the focus (" +
                                     ObjectPath::of(pressable.back()->gameObject()) + " and others can be pressed)"});
    }
}
