/*
 * Paints small icons from filled shapes and, for money, a text glyph. iconFor() reduces a
 * free-form name to an icon word, and draw() uses that word to pick a shape function, handing it
 * an Icon that carries the painter, centre, size and tint. The shape functions work in units of
 * the icon's size, with the origin at its centre and y growing downwards, so shapes span roughly
 * -0.5 to 0.5. Later shapes cover earlier ones, so the order of calls is the layering.
 */
#include "platform/desktop/IconPainter.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/desktop/Painter.hpp"
#include "platform/desktop/TextCache.hpp"

namespace {

constexpr float kPi = 3.14159265358979f;

// Multiplies channel by channel: a white, opaque tint leaves a colour as it is, and a tint alpha
// of 0.5 halves the opacity.
Color mul(Color a, Color t) { return {a.r * t.r, a.g * t.g, a.b * t.b, a.a * t.a}; }

// Scales unit coordinates to the canvas for the shape functions. It holds the painter by
// reference, so it must not outlive the draw() call that makes it.
struct Icon {
    Painter& p;
    Vec2 c;
    float s;
    Color tint;

    // With centre (200, 300) and size 100, at(-0.25, 0.5) is (175, 350).
    Vec2 at(float x, float y) const { return {c.x + x * s, c.y + y * s}; }
    std::vector<Vec2> pts(std::initializer_list<Vec2> unit) const {
        std::vector<Vec2> out;
        for (Vec2 u : unit) out.push_back(at(u.x, u.y));
        return out;
    }
    Color col(float r, float g, float b, float a = 1) const { return mul({r, g, b, a}, tint); }
    void poly(std::initializer_list<Vec2> unit, Color color) const { p.fillPolygon(pts(unit), color); }
    void circle(float x, float y, float r, Color color) const { p.fillCircle(at(x, y), r * s, color); }
    // x and y are the top left corner relative to the centre, so a centred box needs x = -w / 2,
    // as with -0.48 and 0.96 in cash().
    void rrect(float x, float y, float w, float h, float r, Color color) const {
        p.fillRoundedRect(c.x + x * s, c.y + y * s, w * s, h * s, r * s, color);
    }
    void line(float x1, float y1, float x2, float y2, float w, Color color) const {
        p.line(at(x1, y1), at(x2, y2), w * s, color);
        // Discs as wide as the line round off its ends and fill the corner where two strokes meet.
        p.fillCircle(at(x1, y1), w * s / 2, color);
        p.fillCircle(at(x2, y2), w * s / 2, color);
    }
};

// Alternates outer and inner radius over tips * 2 points, starting at -90 degrees so that the
// first tip points up. Five tips give ten points, 36 degrees apart.
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int tips) {
    std::vector<Vec2> out;
    for (int i = 0; i < tips * 2; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(tips);
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return out;
}

void glyph(TextCache* text, Icon& i, const char* g, float size, Color color) {
    // Without a text cache the icon is still drawn, just without its sign.
    if (text == nullptr) return;
    // The glyph scales with the icon but not below 6 pixels: 0.42 at size 40 is 16.8, so 17, while
    // at size 10 it is 4.2, raised to 6.
    const int px = std::max(6, static_cast<int>(std::lround(size * i.s)));
    if (const TextCache::Line* line = text->get(g, px, true)) {
        text->draw(*line, i.c.x - static_cast<float>(line->width) / 2, i.c.y - static_cast<float>(line->height) / 2, 1,
                   color);
    }
}

void cash(Icon& i, TextCache* text) {
    // The dark box sits 0.04 lower than the lighter one drawn over it, so a strip of it shows as a
    // lower edge. coin() does the same with circles.
    i.rrect(-0.48f, -0.27f, 0.96f, 0.58f, 0.08f, i.col(0.10f, 0.45f, 0.22f));
    i.rrect(-0.48f, -0.31f, 0.96f, 0.58f, 0.08f, i.col(0.30f, 0.78f, 0.40f));
    i.rrect(-0.40f, -0.24f, 0.80f, 0.44f, 0.05f, i.col(0.52f, 0.90f, 0.55f));
    i.circle(0, -0.02f, 0.17f, i.col(0.22f, 0.62f, 0.30f));
    glyph(text, i, "$", 0.28f, i.col(0.95f, 1.0f, 0.92f));
}

void coin(Icon& i, TextCache* text) {
    i.circle(0, 0.04f, 0.46f, i.col(0.75f, 0.48f, 0.05f));
    i.circle(0, 0, 0.46f, i.col(1.0f, 0.78f, 0.15f));
    i.circle(0, 0, 0.34f, i.col(1.0f, 0.88f, 0.35f));
    glyph(text, i, "$", 0.42f, i.col(0.80f, 0.50f, 0.05f));
}

void gem(Icon& i) {
    const Color dark = i.col(0.60f, 0.12f, 0.55f), mid = i.col(0.92f, 0.35f, 0.80f), light = i.col(1.0f, 0.70f, 0.95f);
    // The smaller middle shape leaves a dark border of this one, and the light facets go on last.
    i.poly({{-0.45f, -0.12f}, {-0.25f, -0.38f}, {0.25f, -0.38f}, {0.45f, -0.12f}, {0, 0.45f}}, dark);
    i.poly({{-0.36f, -0.12f}, {-0.20f, -0.32f}, {0.20f, -0.32f}, {0.36f, -0.12f}, {0, 0.36f}}, mid);
    i.poly({{-0.20f, -0.32f}, {0.20f, -0.32f}, {0.12f, -0.12f}, {-0.12f, -0.12f}}, light);
    i.poly({{-0.12f, -0.12f}, {0.12f, -0.12f}, {0, 0.36f}}, light);
}

void fuel(Icon& i) {
    // A circle and a triangle of one colour merge into a drop; a smaller, lighter drop goes
    // inside.
    i.circle(0, 0.14f, 0.30f, i.col(0.95f, 0.45f, 0.08f));
    i.poly({{-0.28f, 0.06f}, {0, -0.46f}, {0.28f, 0.06f}}, i.col(0.95f, 0.45f, 0.08f));
    i.circle(0, 0.16f, 0.22f, i.col(1.0f, 0.70f, 0.20f));
    i.poly({{-0.20f, 0.08f}, {0, -0.32f}, {0.20f, 0.08f}}, i.col(1.0f, 0.70f, 0.20f));
    i.circle(-0.09f, 0.20f, 0.07f, i.col(1, 0.95f, 0.8f, 0.8f));
}

void star(Icon& i) {
    // Slightly larger and lower than the main star, so it shows as a rim around it.
    i.p.fillPolygon(starPoints(i.at(0, 0.04f), 0.48f * i.s, 0.21f * i.s, 5), i.col(0.85f, 0.55f, 0.05f));
    i.p.fillPolygon(starPoints(i.c, 0.46f * i.s, 0.20f * i.s, 5), i.col(1.0f, 0.84f, 0.20f));
    i.p.fillPolygon(starPoints(i.at(0, 0.02f), 0.26f * i.s, 0.11f * i.s, 5), i.col(1.0f, 0.95f, 0.55f));
}

void heart(Icon& i) {
    const Color c = i.col(0.95f, 0.25f, 0.35f);
    // Two circles make the lobes and the triangle below fills the space between them down to the
    // point.
    i.circle(-0.2f, -0.12f, 0.24f, c);
    i.circle(0.2f, -0.12f, 0.24f, c);
    i.poly({{-0.43f, -0.04f}, {0.43f, -0.04f}, {0, 0.42f}}, c);
    i.circle(-0.22f, -0.18f, 0.08f, i.col(1, 0.7f, 0.75f));
}

void lock(Icon& i) {
    // Drawn before the body, which covers the ring from y = -0.10 down and leaves the upper arc as
    // the shackle.
    i.p.fillRing(i.at(0, -0.12f), 0.26f * i.s, 0.15f * i.s, i.col(0.70f, 0.72f, 0.78f));
    i.rrect(-0.36f, -0.10f, 0.72f, 0.52f, 0.08f, i.col(0.95f, 0.72f, 0.18f));
    i.circle(0, 0.10f, 0.08f, i.col(0.45f, 0.30f, 0.05f));
    i.poly({{-0.04f, 0.12f}, {0.04f, 0.12f}, {0.05f, 0.28f}, {-0.05f, 0.28f}}, i.col(0.45f, 0.30f, 0.05f));
}

void gear(Icon& i) {
    std::vector<Vec2> teeth;
    const int n = 8;
    // Each tooth takes four points, two on the outer radius and two on the inner: 32 points, 11.25
    // degrees apart. The half-step shift puts the first two at -5.6 and +5.6 degrees, which
    // centres a tooth on the axis.
    for (int k = 0; k < n * 4; ++k) {
        const float a = 2 * kPi * (static_cast<float>(k) - 0.5f) / static_cast<float>(n * 4);
        const float r = (k % 4 < 2 ? 0.47f : 0.36f) * i.s;
        teeth.push_back({i.c.x + std::cos(a) * r, i.c.y + std::sin(a) * r});
    }
    i.p.fillPolygon(teeth, i.col(0.85f, 0.88f, 0.95f));
    i.p.fillRing(i.c, 0.30f * i.s, 0.14f * i.s, i.col(0.65f, 0.70f, 0.82f));
}

void closeX(Icon& i) {
    i.line(-0.26f, -0.26f, 0.26f, 0.26f, 0.14f, i.col(1, 1, 1));
    i.line(0.26f, -0.26f, -0.26f, 0.26f, 0.14f, i.col(1, 1, 1));
}

void play(Icon& i) {
    i.poly({{-0.22f, -0.32f}, {0.34f, 0}, {-0.22f, 0.32f}}, i.col(1, 1, 1));
}

void rocket(Icon& i) {
    const Color body = i.col(0.95f, 0.95f, 0.97f), red = i.col(0.92f, 0.25f, 0.22f);
    // The fins reach in to 0.13 and the body out to 0.14, so drawing the body afterwards hides the
    // seam.
    i.poly({{-0.34f, 0.36f}, {-0.13f, 0.05f}, {-0.13f, 0.30f}}, red);
    i.poly({{0.34f, 0.36f}, {0.13f, 0.05f}, {0.13f, 0.30f}}, red);
    i.poly({{-0.14f, 0.32f}, {-0.14f, -0.15f}, {0, -0.47f}, {0.14f, -0.15f}, {0.14f, 0.32f}}, body);
    // Reuses the body's top three points so that the nose fits its outline exactly.
    i.poly({{-0.14f, -0.15f}, {0, -0.47f}, {0.14f, -0.15f}}, red);
    i.circle(0, 0, 0.07f, i.col(0.4f, 0.75f, 1));
    i.poly({{-0.09f, 0.32f}, {0.09f, 0.32f}, {0, 0.50f}}, i.col(1, 0.65f, 0.15f));
}

void check(Icon& i) {
    // Both strokes share the point (-0.08, 0.24), where their round ends form the joint.
    i.line(-0.30f, 0.02f, -0.08f, 0.24f, 0.15f, i.col(1, 1, 1));
    i.line(-0.08f, 0.24f, 0.32f, -0.24f, 0.15f, i.col(1, 1, 1));
}

void plus(Icon& i) {
    i.line(-0.30f, 0, 0.30f, 0, 0.16f, i.col(1, 1, 1));
    i.line(0, -0.30f, 0, 0.30f, 0.16f, i.col(1, 1, 1));
}

void arrow(Icon& i) {
    i.line(-0.32f, 0, 0.18f, 0, 0.15f, i.col(1, 1, 1));
    i.poly({{0.05f, -0.26f}, {0.38f, 0}, {0.05f, 0.26f}}, i.col(1, 1, 1));
}

void sound(Icon& i) {
    i.poly({{-0.38f, -0.12f}, {-0.20f, -0.12f}, {0.02f, -0.34f}, {0.02f, 0.34f}, {-0.20f, 0.12f}, {-0.38f, 0.12f}},
           i.col(1, 1, 1));
    for (float r : {0.20f, 0.34f}) {
        std::vector<Vec2> arc;
        // Seven points in steps of 15 degrees, from -45 to 45, make each sound wave.
        for (int k = -3; k <= 3; ++k) {
            const float a = static_cast<float>(k) * kPi / 12;
            arc.push_back(i.at(0.06f + std::cos(a) * r, std::sin(a) * r));
        }
        i.p.outline(arc, 0.07f * i.s, i.col(1, 1, 1), false);
    }
}

void trophy(Icon& i) {
    const Color gold = i.col(1.0f, 0.78f, 0.18f), dark = i.col(0.80f, 0.52f, 0.06f);
    // The handles come first so that the cup covers their inner sides.
    i.p.fillRing(i.at(-0.26f, -0.12f), 0.15f * i.s, 0.08f * i.s, dark);
    i.p.fillRing(i.at(0.26f, -0.12f), 0.15f * i.s, 0.08f * i.s, dark);
    i.poly({{-0.30f, -0.36f}, {0.30f, -0.36f}, {0.22f, -0.02f}, {0.08f, 0.12f}, {-0.08f, 0.12f}, {-0.22f, -0.02f}}, gold);
    i.poly({{-0.06f, 0.10f}, {0.06f, 0.10f}, {0.08f, 0.28f}, {-0.08f, 0.28f}}, dark);
    i.rrect(-0.24f, 0.26f, 0.48f, 0.14f, 0.03f, dark);
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return out;
}

}  // namespace

std::string IconPainter::iconFor(std::string_view name) {
    const std::string n = lower(name);
    struct Alias {
        const char* word;
        const char* icon;
    };
    // Order matters, as the first word found anywhere in the lowercased name wins: "SettingSound"
    // gives "gear" because "setting" stands before "sound". Each icon word here needs a branch in
    // draw().
    static constexpr std::array<Alias, 24> aliases{{
        {"cash", "cash"},     {"money", "cash"},     {"dollar", "cash"},  {"coin", "coin"},   {"gem", "gem"},
        {"treat", "gem"},     {"diamond", "gem"},    {"fuel", "fuel"},    {"star", "star"},   {"heart", "heart"},
        {"lock", "lock"},     {"gear", "gear"},      {"setting", "gear"}, {"close", "close"}, {"video", "play"},
        {"play", "play"},     {"rocket", "rocket"},  {"check", "check"},  {"tick", "check"},  {"plus", "plus"},
        {"arrow", "arrow"},   {"sound", "sound"},    {"trophy", "trophy"}, {"cup", "trophy"},
    }};
    for (const Alias& a : aliases) {
        if (n.find(a.word) != std::string::npos) return a.icon;
    }
    // These must be the whole name, since as parts they would also match words such as "load" or
    // "box".
    if (n == "ad" || n == "x") return n == "ad" ? "play" : "close";
    return "";
}

bool IconPainter::draw(Painter& painter, TextCache* text, std::string_view name, Vec2 centre, float size, Color tint) {
    const std::string icon = iconFor(name);
    // False means nothing was drawn, either because the name has no icon or because the size is
    // under one unit.
    if (icon.empty() || size < 1) return false;
    Icon i{painter, centre, size, tint};
    if (icon == "cash") cash(i, text);
    else if (icon == "coin") coin(i, text);
    else if (icon == "gem") gem(i);
    else if (icon == "fuel") fuel(i);
    else if (icon == "star") star(i);
    else if (icon == "heart") heart(i);
    else if (icon == "lock") lock(i);
    else if (icon == "gear") gear(i);
    else if (icon == "close") closeX(i);
    else if (icon == "play") play(i);
    else if (icon == "rocket") rocket(i);
    else if (icon == "check") check(i);
    else if (icon == "plus") plus(i);
    else if (icon == "arrow") arrow(i);
    else if (icon == "sound") sound(i);
    else if (icon == "trophy") trophy(i);
    return true;
}
