/*
 * Draws a scene's world in pixels: the sky and stars, shapes, rockets, launch bases, silos, icons,
 * text, particles and, on top, emote bubbles. The caller steps the clock, particles and emote
 * timers with advance, then draw sorts the visuals and paints them back to front. Two caches save
 * work: one backdrop texture for the leading run of still things, and small kept pictures for
 * shapes and rocket bodies. Both are keyed by a hash of what they show and are built once that
 * hash has been seen before. Whatever moves with the clock stays outside both and is painted over
 * them.
 */
#include "platform/desktop/WorldRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

#include "platform/desktop/AnimatedPose.hpp"
#include "platform/desktop/IconPainter.hpp"
#include "platform/desktop/Painter.hpp"
#include "platform/desktop/TextCache.hpp"
#include "platform/desktop/WorldView.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/VisualIcon.hpp"
#include "platform/engine/VisualLaunchBase.hpp"
#include "platform/engine/VisualParticles.hpp"
#include "platform/engine/VisualRocket.hpp"
#include "platform/engine/VisualShape.hpp"
#include "platform/engine/VisualSilo.hpp"
#include "platform/engine/VisualSky.hpp"
#include "platform/engine/VisualStars.hpp"
#include "platform/engine/VisualText.hpp"
#include "platform/sdk/EmotePopup.hpp"
#include "platform/sdk/Highlight.hpp"
#include "platform/ui/Canvas.hpp"

namespace {

constexpr float kPi = 3.14159265358979f;

// Multiplies channel by channel, alpha too, so a white opaque tint leaves a colour as it is and a
// tint with alpha 0.5 halves its opacity.
Color mul(Color a, Color t) { return {a.r * t.r, a.g * t.g, a.b * t.b, a.a * t.a}; }
// Scales the three colour channels and keeps alpha. Nothing is clamped, so a factor above 1 can
// push a channel past 1.
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Blends toward white that has the colour's own alpha, so the opacity does not change; f = 0 gives
// the colour back.
Color lighten(Color c, float f) { return Color::lerp(c, Color{1, 1, 1, c.a}, f); }
Color alpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// An empty or reversed range becomes a hard step at b, which also keeps the division below from
// dividing by zero. Otherwise the ramp eases at both ends: for the range 12 to 90, x = 51 gives t
// = 0.5 and the result 0.5.
float smoothstep(float a, float b, float x) {
    if (b <= a) return x >= b ? 1.0f : 0.0f;
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Turns two integers into a repeatable number from 0 up to, but not including, 1. The unsigned
// arithmetic wraps by definition. Only the upper 24 bits are kept, which a float holds exactly, so
// the largest result is 16777215 / 16777216 and never rounds up to 1.
float hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// Draws local shapes (y up, local units) through an affine map to pixels.
struct Pen {
    // The painter and the map are held by reference, so a pen must not outlive the map it was made
    // with. The tint is multiplied into the colours passed to the methods; callers hand over
    // untinted ones.
    Painter& p;
    const Affine2& a;
    Color tint;

    // Maps points in their given order, so the outline keeps its sequence of corners in pixels.
    std::vector<Vec2> map(const std::vector<Vec2>& local) const {
        std::vector<Vec2> out;
        out.reserve(local.size());
        for (Vec2 v : local) out.push_back(a.apply(v));
        return out;
    }
    void poly(const std::vector<Vec2>& local, Color c) const { p.fillPolygon(map(local), mul(c, tint)); }
    void poly(const std::vector<Vec2>& local, Painter::Shade shade) const {
        // The shade is a copy, so tinting its two ends does not touch the caller's.
        shade.from = mul(shade.from, tint);
        shade.to = mul(shade.to, tint);
        p.fillPolygon(map(local), shade);
    }
    // Lit from the left.
    void polyLit(const std::vector<Vec2>& local, Color light, Color dark) const {
        poly(local, Painter::Shade::horizontal(light, dark));
    }
    void rect(float x0, float y0, float x1, float y1, Color c) const { poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c); }
    // A cylinder seen from the side: lit from the upper left.
    void cylinder(float x0, float y0, float x1, float y1, Color c) const {
        // The brightest column lies at 32% of the width, so a cylinder from x = 0 to 1 is split at
        // 0.32. Both halves use the same highlight colour on that shared edge, which hides the
        // seam between them.
        const float xm = x0 + (x1 - x0) * 0.32f;
        const Color edge = shade(c, 0.80f), hi = lighten(c, 0.28f), dark = shade(c, 0.62f);
        polyLit({{x0, y0}, {xm, y0}, {xm, y1}, {x0, y1}}, edge, hi);
        polyLit({{xm, y0}, {x1, y0}, {x1, y1}, {xm, y1}}, hi, dark);
    }
    void ellipse(float cx, float cy, float rx, float ry, Color c) const {
        // The larger radius in pixels decides the detail: under 0.6 pixels nothing is drawn, and
        // otherwise there are 0.8 corners per pixel of radius, held between 10 and 72. A radius of
        // 50 pixels gives 40 corners.
        const float px = std::max(rx, ry) * a.scale();
        if (px < 0.6f) return;
        const int seg = std::clamp(static_cast<int>(px * 0.8f), 10, 72);
        poly(Painter::ellipsePoints({cx, cy}, rx, ry, seg), c);
    }
    void line(Vec2 from, Vec2 to, float width, Color c) const {
        // The width is given in local units but is kept to at least one pixel, so thin struts stay
        // visible when the view is far out.
        p.line(a.apply(from), a.apply(to), std::max(1.0f, width * a.scale()), mul(c, tint));
    }
};

// The pixel box of a local box.
SDL_FRect pixelBox(const Affine2& a, float x0, float y0, float x1, float y1) {
    // All four corners are mapped because the object may be turned and because y runs the other
    // way in pixels; the smallest upright box around them is the result. Two pixels are added on
    // each side for soft edges, so the box comes out 4 wider and 4 higher.
    const Vec2 c[4] = {a.apply({x0, y0}), a.apply({x1, y0}), a.apply({x1, y1}), a.apply({x0, y1})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& v : c) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return {minX - 2, minY - 2, maxX - minX + 4, maxY - minY + 4};
}

// Whether a local box lands on the target (its pixel box, with the same margin).
bool onScreen(const Affine2& a, float x0, float y0, float x1, float y1, Vec2 target) {
    // A cheap early test that can say yes for a turned object whose box touches the target while
    // the object itself does not. It errs toward drawing.
    const SDL_FRect b = pixelBox(a, x0, y0, x1, y1);
    return b.x + b.w >= 0 && b.y + b.h >= 0 && b.x <= target.x && b.y <= target.y;
}

std::string lower(std::string s) {
    // The character goes through unsigned char because tolower is undefined for negative values
    // other than EOF, which plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

// The box a visual draws in, local units around its origin.
bool localBounds(const Visual& v, float& x0, float& y0, float& x1, float& y1) {
    // Returns false, with the outputs untouched, for visuals without a box here, such as text, and
    // for a polygon without points. Callers must check the result before using the numbers. draw
    // uses the box for the glow and for testing visuals against silo gauges; a shape's outline
    // width is not part of it.
    if (const auto* shape = dynamic_cast<const VisualShape*>(&v)) {
        if (shape->kind == VisualShape::Kind::Polygon) {
            if (shape->points.empty()) return false;
            x0 = x1 = shape->points[0].x;
            y0 = y1 = shape->points[0].y;
            for (const Vec2& p : shape->points) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
        } else {
            x0 = -shape->size.x / 2, x1 = shape->size.x / 2, y0 = -shape->size.y / 2, y1 = shape->size.y / 2;
        }
        return true;
    }
    if (const auto* rocket = dynamic_cast<const VisualRocket*>(&v)) {
        // Half the body plus most of a fin on each side: a body width of 1 and a fin size of 0.5
        // reach 0.9 from the middle. Flames and boosters are not counted.
        const float reach = rocket->look.bodyWidth / 2 + rocket->look.finSize * 0.8f;
        x0 = -reach, x1 = reach, y0 = -rocket->look.bodyWidth * 0.25f, y1 = rocket->look.totalHeight();
        return true;
    }
    if (const auto* base = dynamic_cast<const VisualLaunchBase*>(&v)) {
        x0 = -base->width / 2, x1 = base->width / 2, y0 = -0.6f, y1 = base->towerHeight + 0.3f;
        return true;
    }
    if (const auto* silo = dynamic_cast<const VisualSilo*>(&v)) {
        x0 = -silo->size.x / 2, x1 = silo->size.x / 2, y0 = 0, y1 = silo->size.y;
        return true;
    }
    if (const auto* icon = dynamic_cast<const VisualIcon*>(&v)) {
        x0 = y0 = -icon->size / 2;
        x1 = y1 = icon->size / 2;
        return true;
    }
    return false;
}

// The glowing Highlight on the object or above it, if any.
const Highlight* highlightOf(const GameObject& object) {
    // Walks from the object up through its parents and stops at the nearest highlight that glows.
    // One that is not glowing does not end the search, so a glowing parent still counts.
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (const Highlight* h = o->getComponent<Highlight>(); h != nullptr && h->isGlowing()) return h;
    }
    return nullptr;
}

// FNV-1a over the bytes of plain values.
struct KeyHash {
    // A reference to the caller's hash: each add changes that variable at once, so the caller
    // reads the finished key from its own variable. The generic add hashes raw bytes, while
    // colours, vectors and maps go field by field. The order of the adds is part of the result.
    uint64_t& h;
    template <class T>
    void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void add(Color c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    void add(Vec2 v) { add(v.x), add(v.y); }
    void add(const Affine2& a) { add(a.origin), add(a.ax), add(a.ay); }
};

void hashLook(KeyHash& k, const VisualShape& s) {
    // Has to cover each field that drawShape's painting reads. A field left out would let a kept
    // picture or the backdrop go on showing the old value after a change.
    k.add(static_cast<int>(s.kind)), k.add(s.size), k.add(s.cornerRadius), k.add(s.color), k.add(s.color2);
    k.add(static_cast<int>(s.gradient)), k.add(s.outlineColor), k.add(s.outlineWidth), k.add(s.tint);
    // The number of points goes in ahead of the points, so a list's length counts as well as its
    // coordinates.
    k.add(s.points.size());
    for (const Vec2& p : s.points) k.add(p);
}

// The fuel level is not part of it: the gauge's fill is drawn over the backdrop.
void hashLook(KeyHash& k, const VisualSilo& s) {
    k.add(s.size), k.add(s.shell), k.add(s.band), k.add(s.fuel), k.add(s.tint);
}

bool overlaps(const SDL_FRect& a, const SDL_FRect& b) {
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Where a silo's gauge window is, local units: x from -gx to gx, y from g0 to g1.
struct SiloGauge {
    // The members are initialised in the order they are declared, and later ones are computed from
    // earlier ones, so this order must stay. A silo 2 wide and 4 high gives legTop 0.72, domeY 3,
    // gx 0.3, g0 about 1.22 and g1 about 2.68. Both the drawing and the backdrop's overlap test
    // take the window from here, so they agree on where it is.
    float w, h, legTop, domeY, gx, g0, g1;
    explicit SiloGauge(const VisualSilo& silo)
        : w(std::max(0.1f, silo.size.x)),
          h(std::max(0.2f, silo.size.y)),
          legTop(h * 0.18f),
          domeY(h - w / 2),
          gx(w * 0.15f),
          g0(legTop + (domeY - legTop) * 0.22f),
          g1(domeY - (domeY - legTop) * 0.14f) {}
};

void hashLook(KeyHash& k, const VisualLaunchBase& b) {
    // The blinking lamps and the swinging dish depend on the clock and are left out; draw paints
    // them over the backdrop.
    k.add(b.size), k.add(b.width), k.add(b.towerHeight), k.add(b.deck), k.add(b.structure), k.add(b.accent), k.add(b.tint);
}

struct Item {
    // One entry of the draw list. Layer, z and order are the sort keys, copied here so the
    // comparison does not look them up again. The component is borrowed from the scene for the
    // length of one draw.
    int layer;
    float z;
    unsigned long long order;
    const Component* component;
};

}  // namespace

// Both are kept as references, so the painter and the text cache must outlive this object.
WorldRenderer::WorldRenderer(Painter& painter, TextCache& text) : painter_(painter), text_(text) {}

WorldRenderer::~WorldRenderer() {
    // The textures are raw SDL handles owned here. This has to run while the SDL renderer that
    // made them still exists.
    if (backdrop_ != nullptr) SDL_DestroyTexture(backdrop_);
    for (auto& [key, picture] : kept_) {
        if (picture.texture != nullptr) SDL_DestroyTexture(picture.texture);
    }
}

void WorldRenderer::advance(const Scene& scene, float dt) {
    // The clock behind the flicker, blinking, twinkling and emote ages. It moves only here, so
    // drawing twice without a step in between gives the same poses for them.
    time_ += dt;
    particles_.advance(scene, dt);
    // Each emote pops in from the frame it was shown.
    const std::vector<EmotePopup*> live = scene.findComponents<EmotePopup>();
    for (const EmotePopup* emote : live) {
        // Creates the entry when a popup is first met. The count, not the emote's name, tells a
        // new showing from the old one, so showing the same emote again restarts its pop.
        EmoteAnim& anim = emotes_[emote];
        if (anim.showCount != emote->showCount()) {
            anim.showCount = emote->showCount();
            // Counted from the start of this step, so the first draw already sees an age of dt. At
            // age 0 the bubble would have size 0 and be skipped for a frame.
            anim.shownAt = time_ - dt;
        }
    }
    // Entries of popups that have left the scene go away. The map is keyed by address, and a later
    // popup at the same address would otherwise inherit an old start time.
    for (auto it = emotes_.begin(); it != emotes_.end();) {
        if (std::find(live.begin(), live.end(), it->first) == live.end()) it = emotes_.erase(it);
        else ++it;
    }
}

void WorldRenderer::draw(const Scene& scene) {
    // Counted before anything is drawn, because kept pictures are stamped with this number and
    // compared with it.
    ++frame_;
    dropUnusedPictures();
    const Vec2 target = painter_.targetSize();
    const Camera* camera = Camera::main(scene);
    if (camera == nullptr) {
        // Without a camera the stored view is 0. The view counts as moved in the first such frame
        // only, and again when a camera returns, since a real view's hash is never 0.
        viewMoved_ = lastView_ != 0;
        lastView_ = 0;
        painter_.fillVerticalGradient(0, 0, target.x, target.y, {0.06f, 0.08f, 0.16f, 1}, {0.12f, 0.16f, 0.30f, 1});
        return;
    }
    WorldView view(*camera, target);
    // The shake moves the view itself, before it is hashed and before anything is placed, so a
    // shaking camera counts as a moving one.
    view.shift(shake_ * view.canvasScale());
    {
        uint64_t where = 1469598103934665603ull;
        KeyHash w{where};
        w.add(target);
        // The pixel position of the world's origin and the pixel vectors of the three axes stand
        // for the whole view. Together with the target size they change when the camera pans,
        // zooms, turns or shakes.
        w.add(view.toPixels({0, 0, 0}));
        w.add(view.vectorToPixels({1, 0, 0}));
        w.add(view.vectorToPixels({0, 1, 0}));
        w.add(view.vectorToPixels({0, 0, 1}));
        where |= 1;  // never 0, the key of no camera
        // drawShape reads this to decide between kept pictures and direct drawing, so it must be
        // set before any item is drawn.
        viewMoved_ = where != lastView_;
        lastView_ = where;
    }

    std::vector<Item> items;
    for (const Visual* v : scene.findComponents<Visual>()) {
        items.push_back({v->layer, v->gameObject().transform().position().z, v->serial(), v});
    }
    for (const Effect* fx : scene.findComponents<Effect>()) {
        // An effect with live particles but no particle visual of its own still needs a place in
        // the order. It takes layer 0 and the highest order number, so it comes after visuals of
        // the same layer and z.
        if (fx->getComponent<VisualParticles>() == nullptr && particles_.has(fx)) {
            items.push_back({0, fx->gameObject().transform().position().z, ~0ull, fx});
        }
    }
    // Lower layers come first, then larger z, then the lower serial number. Later items cover
    // earlier ones, so the backdrop can only take an unbroken run from the front of this list.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });

    // The backdrop: the sky and the leading shapes, silos and bases that do not glow.
    // A base on screen ends it, as its lamps are drawn over it every frame; a
    // silo's gauge fill is drawn over it too, so nothing after the silo that
    // would cover the gauge joins it.
    uint64_t key = 1469598103934665603ull;
    // Bound to the variable above it: each add below changes key itself, and so does drawSky
    // through the pointer.
    KeyHash k{key};
    k.add(target);
    size_t still = 0;
    std::vector<SDL_FRect> gauges;  // pixels drawn over the backdrop so far
    // Given a key, drawSky paints nothing; it mixes in the sky's look and says whether the sky
    // stands still. With visible stars it returns false, nothing is collected and the whole frame
    // is drawn directly.
    if (drawSky(scene, *camera, view, &key)) {
        for (; still < items.size(); ++still) {
            const Component* c = items[still].component;
            const auto* shape = dynamic_cast<const VisualShape*>(c);
            const auto* silo = shape ? nullptr : dynamic_cast<const VisualSilo*>(c);
            const auto* base = shape || silo ? nullptr : dynamic_cast<const VisualLaunchBase*>(c);
            // The first visual of another kind ends the run. Skipping it and going on would put
            // later visuals beneath it.
            if (shape == nullptr && silo == nullptr && base == nullptr) break;
            const auto* visual = static_cast<const Visual*>(c);
            // A glow pulses with the clock, so a highlighted visual cannot be part of a still
            // picture.
            if (highlightOf(visual->gameObject()) != nullptr) break;
            const Affine2 a = AnimatedPose::place(view, *visual);
            // Gauge fills are painted after the backdrop is copied, so a visual that should cover
            // one would end up under it. Such a visual ends the run and is drawn in its normal
            // turn. One without known bounds ends it too, as it cannot be tested.
            if (!gauges.empty()) {
                float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                if (!localBounds(*visual, x0, y0, x1, y1)) break;
                const SDL_FRect box = pixelBox(a, x0, y0, x1, y1);
                if (std::any_of(gauges.begin(), gauges.end(), [&](const SDL_FRect& g) { return overlaps(g, box); })) break;
            }
            // The address goes in as well as the place and look, so the key follows which visuals
            // make up the run and in what order.
            k.add(visual);
            k.add(a);
            if (shape != nullptr) {
                hashLook(k, *shape);
                continue;
            }
            if (silo != nullptr) {
                hashLook(k, *silo);
                const SiloGauge g(*silo);
                // Noted after the silo has passed its own test, so it limits only the visuals that
                // follow.
                gauges.push_back(pixelBox(a, -g.gx, g.g0, g.gx, g.g1));
                continue;
            }
            hashLook(k, *base);
            // The same box drawBase tests before it draws. A base outside the target has no lamps
            // to paint, so it does not end the run; keep the two boxes alike.
            const float w = std::max(0.5f, base->width) / 2 + 0.2f;
            if (onScreen(a, -w, -0.7f, w, std::max(0.3f, base->towerHeight) + 0.6f, target)) {
                // The base itself still belongs to the backdrop, so it is counted before the loop
                // ends.
                ++still;
                break;
            }
        }
    }
    if (still == 0) key = 0;  // nothing stands still (twinkling stars, say)
    // Made once the same backdrop is seen in two frames running, so a camera
    // that moves every frame costs no texture.
    const bool stable = key != 0 && key == lastKey_;
    // Remembered for the next frame whatever happens below. With a new key in frame 1, the scene
    // is drawn directly; in frame 2 the same key makes the texture, which is copied in that same
    // frame.
    lastKey_ = key;
    if (stable && key != backdropKey_) {
        const int w = static_cast<int>(target.x), h = static_cast<int>(target.y);
        // The texture is reused for a new key and only made again when the target size changes.
        if (backdrop_ == nullptr || backdropW_ != w || backdropH_ != h) {
            if (backdrop_ != nullptr) SDL_DestroyTexture(backdrop_);
            // In the window's own pixel format, so that copying it is a plain copy.
            Uint32 format = SDL_PIXELFORMAT_ARGB8888;
            if (SDL_Window* window = SDL_RenderGetWindow(painter_.renderer())) {
                const Uint32 shown = SDL_GetWindowPixelFormat(window);
                // Only formats of four bytes per pixel without a palette are taken, because the
                // pixels are read back below into one 32-bit value per pixel with rows of w * 4
                // bytes.
                if (shown != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(shown) && SDL_BYTESPERPIXEL(shown) == 4) {
                    format = shown;
                }
            }
            backdrop_ = SDL_CreateTexture(painter_.renderer(), format, SDL_TEXTUREACCESS_TARGET, w, h);
            backdropW_ = w, backdropH_ = h;
        }
        // Marks the backdrop as unusable while it is being redrawn. If the texture cannot be made
        // or set as target, the key stays 0 and the frame falls through to direct drawing.
        backdropKey_ = 0;
        Painter::Offscreen own(painter_);
        if (backdrop_ != nullptr && SDL_SetRenderTarget(painter_.renderer(), backdrop_) == 0) {
            SDL_SetRenderDrawBlendMode(painter_.renderer(), SDL_BLENDMODE_BLEND);
            drawSky(scene, *camera, view);
            // The same items in the same order as the collecting loop, without their moving parts:
            // silos leave out the fuel level, bases the lamp glow and the dish.
            for (size_t i = 0; i < still; ++i) {
                const auto* visual = static_cast<const Visual*>(items[i].component);
                const Affine2 a = AnimatedPose::place(view, *visual);
                if (const auto* shape = dynamic_cast<const VisualShape*>(visual)) {
                    drawShape(*shape, a);
                } else if (const auto* silo = dynamic_cast<const VisualSilo*>(visual)) {
                    drawSilo(*silo, a, Parts::Still);
                } else {
                    // The cast needs no check because the collecting loop lets in shapes, silos
                    // and bases only. Another kind added there needs its own branch here.
                    drawBase(static_cast<const VisualLaunchBase&>(*visual), a, Parts::Still);
                }
            }
            // Its pixels too, so that the painter can copy it itself.
            Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
            SDL_QueryTexture(backdrop_, &format, nullptr, nullptr, nullptr);
            backdropPixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            backdropFormat_ = format;
            // SDL reads from the current render target, so this must come before the target is set
            // back to the window. If the read fails, the empty buffer tells the copy below that
            // there is only the texture.
            if (SDL_RenderReadPixels(painter_.renderer(), nullptr, format, backdropPixels_.data(), w * 4) != 0) {
                backdropPixels_.clear();
            }
            SDL_SetRenderTarget(painter_.renderer(), nullptr);
            // The sky covers the whole target, so the copy replaces the pixels without blending.
            SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
            // Set last, once the texture holds the full picture.
            backdropKey_ = key;
            ++backdropsMade_;
        }
    }
    size_t first = 0;  // the first item drawn this frame
    // Also true in later frames with the same key, when nothing had to be made above. If the view
    // changes, the old texture stays and is used again should its key come back before another is
    // made.
    if (key != 0 && key == backdropKey_) {
        ++backdropHits_;
        Painter::Image pixels;
        if (!backdropPixels_.empty())
            pixels = {backdropPixels_.data(), backdropW_, backdropH_, backdropW_, backdropFormat_};
        painter_.copy(backdrop_, nullptr, nullptr, key, pixels);
        SDL_SetRenderDrawBlendMode(painter_.renderer(), SDL_BLENDMODE_BLEND);
        // Adds the parts that the backdrop left out, in item order. Shapes have none and are
        // passed over.
        for (size_t i = 0; i < still; ++i) {
            if (const auto* base = dynamic_cast<const VisualLaunchBase*>(items[i].component)) {
                drawBase(*base, view.objectToPixels(base->gameObject().transform(), base->offset), Parts::Moving);
            } else if (const auto* silo = dynamic_cast<const VisualSilo*>(items[i].component)) {
                drawSilo(*silo, view.objectToPixels(silo->gameObject().transform(), silo->offset), Parts::Moving);
            }
        }
        // The items before this one are already on screen through the backdrop. In the other
        // branch it stays 0 and the whole list is drawn.
        first = still;
    } else {
        drawSky(scene, *camera, view);
    }

    for (size_t index = first; index < items.size(); ++index) {
        const Item& item = items[index];
        const Component* c = item.component;
        // Particles and effects must be handled before the cast below, which holds only for
        // visuals.
        if (dynamic_cast<const Effect*>(c) != nullptr || dynamic_cast<const VisualParticles*>(c) != nullptr) {
            particles_.draw(c, painter_, view);
            continue;
        }
        const auto* visual = static_cast<const Visual*>(c);
        const Affine2 a = AnimatedPose::place(view, *visual);
        if (const Highlight* glow = highlightOf(visual->gameObject())) {
            float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // A highlighted visual without a known box, such as text, is drawn without a glow. The
            // rings go down before the visual, so they show around it and not over it.
            if (localBounds(*visual, x0, y0, x1, y1)) {
                const Vec2 corners[4] = {a.apply({x0, y0}), a.apply({x1, y0}), a.apply({x1, y1}), a.apply({x0, y1})};
                float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
                for (const Vec2& p : corners) {
                    minX = std::min(minX, p.x);
                    maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y);
                    maxY = std::max(maxY, p.y);
                }
                const float pad = std::max(2.0f, glow->width * view.pixelsPerUnit());
                // Swings between 0.5 and 1, so the glow dims but never goes out.
                const float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(time_) * 4);
                // The wide faint ring comes first and the narrow stronger one over it, so the
                // light falls off outward. With a pad of 6 pixels they reach 12 and 6 pixels
                // beyond the box.
                for (int ring = 2; ring >= 1; --ring) {
                    const float g = pad * static_cast<float>(ring);
                    painter_.fillRoundedRect(minX - g, minY - g, maxX - minX + 2 * g, maxY - minY + 2 * g, g * 1.5f,
                                             alpha(glow->color, (ring == 2 ? 0.22f : 0.4f) * pulse));
                }
            }
        }
        if (const auto* shape = dynamic_cast<const VisualShape*>(visual)) {
            drawShape(*shape, a);
        } else if (const auto* rocket = dynamic_cast<const VisualRocket*>(visual)) {
            drawRocket(*rocket, a);
        } else if (const auto* base = dynamic_cast<const VisualLaunchBase*>(visual)) {
            drawBase(*base, a);
        } else if (const auto* silo = dynamic_cast<const VisualSilo*>(visual)) {
            drawSilo(*silo, a);
        } else if (const auto* icon = dynamic_cast<const VisualIcon*>(visual)) {
            const float size = icon->size * a.scale();
            // Tests a box twice the icon's size, which leaves room for pictures that reach past
            // their nominal square.
            if (onScreen(a, -icon->size, -icon->size, icon->size, icon->size, target)) {
                IconPainter::draw(painter_, &text_, icon->icon, a.origin, size, icon->tint);
            }
        } else if (const auto* label = dynamic_cast<const VisualText*>(visual)) {
            // The font size is in canvas units and is kept to at least 6 pixels. At size 40 and a
            // canvas scale of 0.5 the text is 20 pixels high with an outline of 1; at 48 pixels
            // the outline is 3.
            const int px = std::max(6, static_cast<int>(std::lround(label->fontSize * view.canvasScale())));
            const int outline = std::max(1, px / 16);
            std::istringstream lines(label->text);
            std::vector<std::string> rows;
            // Splits at line breaks. A blank line in the middle keeps its row, a single break at
            // the very end adds none, and an empty text has no rows and draws nothing.
            for (std::string row; std::getline(lines, row);) rows.push_back(row);
            const float lineH = static_cast<float>(px) * 1.2f;
            // Centres the block on the visual's origin: two rows of 20 pixel text are 24 pixels
            // apart, so the first starts 24 pixels above it.
            float y = a.origin.y - lineH * static_cast<float>(rows.size()) / 2;
            const Color color = mul(label->color, label->tint);
            // The outline takes only the alpha of the tint and of the text colour, so it keeps its
            // own hue but fades out together with the text.
            const Color edge = mul(label->outlineColor, Color{1, 1, 1, label->tint.a * label->color.a});
            for (const std::string& row : rows) {
                // The outline lies under the letters. Its picture starts higher by the outline's
                // width so that the two line up, and each is centred by its own width. With an
                // invisible edge it is not even asked for.
                if (const TextCache::Line* o = edge.a > 0 ? text_.get(row, px, label->bold, outline) : nullptr) {
                    text_.draw(*o, a.origin.x - static_cast<float>(o->width) / 2, y - static_cast<float>(outline), 1, edge);
                }
                if (const TextCache::Line* t = text_.get(row, px, label->bold)) {
                    text_.draw(*t, a.origin.x - static_cast<float>(t->width) / 2, y, 1, color);
                }
                y += lineH;
            }
        }
    }

    // After the whole list, so bubbles lie over the world whatever its layers are.
    for (const EmotePopup* emote : scene.findComponents<EmotePopup>()) drawEmote(*emote, view);
}

bool WorldRenderer::drawSky(const Scene& scene, const Camera& camera, const WorldView& view, uint64_t* key) {
    const Vec2 target = view.target();
    // A sky or star field on the camera itself wins over one found elsewhere in the scene.
    const VisualSky* sky = camera.getComponent<VisualSky>();
    if (sky == nullptr) sky = scene.findComponent<VisualSky>();
    const VisualStars* stars = camera.getComponent<VisualStars>();
    if (stars == nullptr) stars = scene.findComponent<VisualStars>();

    const SkyKind kind = camera.shownSky();
    if (kind == SkyKind::None) {
        // The background colour and the kind are all that a flat sky shows, so they are its whole
        // key, and it always stands still.
        if (key != nullptr) {
            KeyHash k{*key};
            k.add(static_cast<int>(kind));
            k.add(camera.backgroundColor);
            return true;
        }
        painter_.clear(camera.backgroundColor);
        return true;
    }
    VisualSky fallback;
    Color groundHorizon, groundZenith, spaceHorizon, spaceZenith;
    float fadeStart = 12, fadeEnd = 90;
    bool sun = false;  // only a scene that describes its sky gets a sun
    if (sky != nullptr) {
        groundHorizon = sky->groundHorizon;
        groundZenith = sky->groundZenith;
        spaceHorizon = sky->spaceHorizon;
        spaceZenith = sky->spaceZenith;
        fadeStart = sky->fadeStartHeight;
        fadeEnd = sky->fadeEndHeight;
        sun = sky->sun;
    } else {
        const Color bg = camera.backgroundColor;
        // Without a described sky, the ground colours come from the camera's background: paler at
        // the horizon, slightly darker overhead.
        groundHorizon = lighten(Color{bg.r, bg.g, bg.b, 1}, 0.45f);
        groundZenith = shade(Color{bg.r, bg.g, bg.b, 1}, 0.85f);
        spaceHorizon = {0.07f, 0.06f, 0.20f, 1};
        spaceZenith = {0.01f, 0.01f, 0.05f, 1};
    }
    const float height = camera.transform().position().y;
    // How far the colours have moved from ground to space. On the ground it follows the camera's
    // height and stops at 0.85: with the default fade from 12 to 90, a height of 51 gives 0.5 *
    // 0.85 = 0.425.
    const float spaceness = kind == SkyKind::Space ? 1.0f : smoothstep(fadeStart, fadeEnd, height) * 0.85f;
    const Color horizon = Color::lerp(groundHorizon, spaceHorizon, spaceness);
    const Color zenith = Color::lerp(groundZenith, spaceZenith, spaceness);
    float starVisibility = kind == SkyKind::Space ? 1.0f : 0.0f;
    if (kind == SkyKind::Ground && (stars == nullptr || !stars->onlyInSpace)) {
        // Stars come out as the sky darkens and are full at 0.85, the most a ground sky reaches.
        // At 0.425 they are still faint, about 0.06.
        starVisibility = smoothstep(0.35f, 0.85f, spaceness);
    }
    if (stars != nullptr && stars->onlyInSpace && kind != SkyKind::Space) starVisibility = 0;
    if (key != nullptr) {
        // The key must hold what the painting below uses: the blended colours, the sun and its
        // fade, and the scale of its circles. The stars need not be in it, since visible stars
        // make the result false and rule a backdrop out.
        KeyHash k{*key};
        k.add(static_cast<int>(kind));
        k.add(zenith);
        k.add(horizon);
        k.add(sun);
        k.add(spaceness);
        k.add(view.canvasScale());
        return starVisibility <= 0;
    }
    painter_.fillVerticalGradient(0, 0, target.x, target.y, zenith, horizon);

    if (kind == SkyKind::Ground && sun && spaceness < 0.95f) {
        const float s = view.canvasScale();
        const Vec2 c{target.x * 0.80f, target.y * 0.34f};
        const float fade = 1 - spaceness;
        // Two faint wide circles under a bright disc make the halo. They fade together as the sky
        // turns to space.
        painter_.fillCircle(c, 210 * s, {1.0f, 0.98f, 0.85f, 0.10f * fade});
        painter_.fillCircle(c, 140 * s, {1.0f, 0.97f, 0.80f, 0.16f * fade});
        painter_.fillCircle(c, 80 * s, {1.0f, 0.96f, 0.75f, 0.85f * fade});
    }
    if (starVisibility > 0) drawStars(stars, starVisibility, camera, view);
    return starVisibility <= 0;
}

void WorldRenderer::drawStars(const VisualStars* stars, float visibility, const Camera& camera, const WorldView& view) {
    // Without a star component a default field of 180 is drawn. The count is limited to 2000 to
    // bound the work, and a negative one means none.
    const int count = stars ? std::clamp(stars->count, 0, 2000) : 180;
    const uint32_t seed = stars ? stars->seed : 7u;
    const Color color = stars ? stars->color : Color{1, 1, 1, 1};
    const float minSize = stars ? stars->minSize : 2.0f, maxSize = stars ? stars->maxSize : 6.0f;
    const float parallax = stars ? stars->parallax : 0.02f;
    const float twinkle = stars ? std::clamp(stars->twinkle, 0.0f, 1.0f) : 0.35f;
    const Vec2 target = view.target();
    const Vec3 cam = camera.transform().position();
    const float s = view.canvasScale();
    for (int i = 0; i < count; ++i) {
        const uint32_t k = static_cast<uint32_t>(i);
        // Nothing is stored per star. Each one takes four consecutive hash inputs, for x, y,
        // brightness and twinkle phase, so a seed gives the same field in each frame.
        const float x = hash01(seed, k * 4) * target.x;
        float y = hash01(seed, k * 4 + 1) + cam.y * parallax;
        // Keeps only the fraction, so stars that drift off the bottom return at the top. With a
        // parallax of 0.02, a camera height of 100 shifts them by 2 whole screens, which changes
        // nothing, and 110 shifts them a further fifth of the height.
        y = (y - std::floor(y)) * target.y;
        const float xs = x - cam.x * parallax * target.y * 0.5f;
        // Wraps into the target's width for negative values too: on a width of 540, xs = -30 has
        // the floor -1 and lands at 510.
        const float px = xs - std::floor(xs / target.x) * target.x;
        const float r = hash01(seed, k * 4 + 2);
        // The cube makes large stars rare: between sizes 2 and 6, a middling r of 0.5 gives only
        // 2.5.
        const float size = (minSize + (maxSize - minSize) * r * r * r) * s;
        const float phase = hash01(seed, k * 4 + 3) * 6.2831f;
        // Runs between 1 - twinkle and 1, so 0.35 dims a star to 0.65 at most. Brighter stars
        // twinkle faster, and the phase keeps the field from pulsing as one.
        const float tw = 1 - twinkle * (0.5f + 0.5f * std::sin(static_cast<float>(time_) * (1.5f + 2 * r) + phase));
        const Color c = alpha(color, visibility * tw * (0.55f + 0.45f * r));
        // Tiny stars are plain squares, as a circle would not be told apart at that size. Of the
        // larger ones, those with r above 0.8 also get a thin cross of light.
        if (size < 2.5f) {
            painter_.fillRect(px - size / 2, y - size / 2, size, size, c);
        } else {
            painter_.fillCircle({px, y}, size / 2, c);
            if (r > 0.8f) {
                painter_.fillRect(px - size * 1.6f, y - 0.5f, size * 3.2f, 1, alpha(c, 0.6f));
                painter_.fillRect(px - 0.5f, y - size * 1.6f, 1, size * 3.2f, alpha(c, 0.6f));
            }
        }
    }
}

void WorldRenderer::drawShape(const VisualShape& shape, const Affine2& a) {
    const Vec2 target = painter_.targetSize();
    std::vector<Vec2> local;
    const float w = shape.size.x, h = shape.size.y;
    switch (shape.kind) {
        case VisualShape::Kind::Rect:
            local = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
            break;
        case VisualShape::Kind::RoundedRect:
            local = Painter::roundedRectPoints(-w / 2, -h / 2, w, h, shape.cornerRadius);
            break;
        case VisualShape::Kind::Ellipse: {
            // Enough corners for the size on screen, from 10 to 96, so circles stay round when
            // near and cheap when far.
            const float px = std::max(w, h) / 2 * a.scale();
            local = Painter::ellipsePoints({0, 0}, w / 2, h / 2, std::clamp(static_cast<int>(px * 0.8f), 10, 96));
            break;
        }
        case VisualShape::Kind::Polygon:
            local = shape.points;
            break;
    }
    // Fewer than three points enclose no area. This also guards the access to the first point
    // below when a polygon is empty.
    if (local.size() < 3) return;
    float minX = local[0].x, maxX = local[0].x, minY = local[0].y, maxY = local[0].y;
    for (const Vec2& v : local) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    if (!onScreen(a, minX, minY, maxX, maxY, target)) return;
    const bool outlined = shape.outlineWidth > 0 && shape.outlineColor.a > 0;
    // The outline follows the window's scale and not the camera's, so zooming does not make it
    // thicker.
    const float outlineWidth = outlined ? shape.outlineWidth * Canvas::windowScale(target) : 0;
    // Takes the map as an argument so that the same painting serves the screen and, with a shifted
    // map, a kept picture's own texture.
    auto paint = [&](const Affine2& to) {
        const Pen pen{painter_, to, shape.tint};
        switch (shape.gradient) {
            case VisualShape::Gradient::None:
                pen.poly(local, shape.color);
                break;
            case VisualShape::Gradient::Vertical:  // colour at the bottom, color2 at the top
                pen.poly(local, Painter::Shade::vertical(shape.color2, shape.color));
                break;
            case VisualShape::Gradient::Horizontal:
                pen.poly(local, Painter::Shade::horizontal(shape.color, shape.color2));
                break;
        }
        if (outlined) painter_.outline(pen.map(local), outlineWidth, mul(shape.outlineColor, shape.tint));
    };
    // A shape that stays where it is (a colony's modules, buildings and ground
    // under a still camera) is copied from a kept picture of it, placed where it
    // was drawn; while the view moves every frame it is drawn directly.
    if (!viewMoved_) {
        uint64_t look = 1469598103934665603ull;
        KeyHash k{look};
        hashLook(k, shape);
        // The target size is part of the look because the outline's width depends on it.
        k.add(target);
        SDL_FRect box = pixelBox(a, minX, minY, maxX, maxY);
        // Widens the box by half the outline, rounded up, as the stroke reaches past the shape's
        // edge: a width of 5 pixels adds 3 on each side.
        const float grow = std::ceil(outlineWidth / 2);
        box = {box.x - grow, box.y - grow, box.w + 2 * grow, box.h + 2 * grow};
        if (drawKept(look, a, box, paint, Placement::Exact)) {
            ++shapeHits_;
            return;
        }
    }
    // Reached while the view moves, and when no kept picture can serve yet: a first sighting, a
    // box too large, or a texture that could not be made.
    paint(a);
}

void WorldRenderer::drawRocket(const VisualRocket& rocket, const Affine2& a) {
    const VisualRocket::Look& k = rocket.look;
    // The minimums keep a rocket with zero or negative measures drawable; a nose height of 0
    // simply leaves the cone out.
    const float W = std::max(0.05f, k.bodyWidth), H = std::max(0.1f, k.bodyHeight), N = std::max(0.0f, k.noseHeight);
    // Full thrust on a body 1 wide gives a flame 3.2 long, and the limit of 1.5 gives 4.8. A flame
    // of 0 has no length and is skipped further down.
    const float flameLen = std::clamp(rocket.flame, 0.0f, 1.5f) * W * 3.2f;
    const float reach = W / 2 + k.finSize + (k.boosters > 0 ? W * 0.5f : 0);
    if (!onScreen(a, -reach, -W * 0.5f - flameLen, reach, H + N, painter_.targetSize())) return;
    Pen pen{painter_, a, rocket.tint};
    const float t = static_cast<float>(time_);
    const int stages = std::clamp(k.stages, 1, 3);

    // The stages from the bottom: heights and widths.
    static constexpr float kShares[3][3] = {{1, 0, 0}, {0.56f, 0.44f, 0}, {0.42f, 0.32f, 0.26f}};
    float stageY[4] = {0, 0, 0, 0};
    float stageW[3] = {W, W, W};
    // Each row of shares adds up to 1, so the last stage ends at H. With H = 10 and three stages
    // the joints lie at 4.2, 7.4 and 10, and the widths are 1, 0.9 and 0.8 times W.
    for (int i = 0; i < stages; ++i) {
        stageY[i + 1] = stageY[i] + H * kShares[stages - 1][i];
        stageW[i] = W * (1 - 0.1f * static_cast<float>(i));
    }
    const float topW = stageW[stages - 1];
    const float e = W / 2;

    auto flame = [&](float cx, float y, float width, float length) {
        if (length <= 0) return;
        // Two waves of different speed keep the length between 0.70 and 1.02 of the nominal one.
        // The term with cx puts flames side by side out of step.
        const float f = 0.86f + 0.10f * std::sin(t * 41 + cx * 7) + 0.06f * std::sin(t * 23);
        const float L = length * f;
        auto drop = [&](float scaleW, float scaleL, Color c) {
            const float hw = width / 2 * scaleW;
            std::vector<Vec2> pts{{cx - hw, y}, {cx + hw, y}};
            // Goes down the right side to the tip, where the width reaches 0, then back up the
            // left. The second loop starts at 5 so that the tip is not added twice.
            for (int i = 1; i <= 6; ++i) {
                const float u = static_cast<float>(i) / 6;
                pts.push_back({cx + hw * (1 - u) * (1 - u * 0.3f), y - L * scaleL * u});
            }
            for (int i = 5; i >= 1; --i) {
                const float u = static_cast<float>(i) / 6;
                pts.push_back({cx - hw * (1 - u) * (1 - u * 0.3f), y - L * scaleL * u});
            }
            pen.poly(pts, c);
        };
        // Largest first: each smaller, paler flame lies on the one before and makes the hot core.
        drop(1.25f, 1.0f, {1.0f, 0.45f, 0.10f, 0.85f});
        drop(0.9f, 0.72f, {1.0f, 0.80f, 0.25f, 0.95f});
        drop(0.5f, 0.42f, {1.0f, 0.98f, 0.85f, 1});
    };

    // The flames flicker from frame to frame and come first: nothing of the
    // rocket drawn before them in its own order lies where they burn.
    const float bw = W * 0.36f, bh = stageY[1] * 0.62f + H * 0.12f;
    if (k.boosters > 0) {
        for (int side = -1; side <= 1; side += 2) {
            flame(static_cast<float>(side) * (e + bw / 2 - W * 0.04f), -W * 0.14f, bw * 0.7f, flameLen * 0.6f);
        }
    }
    flame(0, -W * 0.2f, W * 0.62f, flameLen);

    // The rest moves only with the rocket: drawn once into a kept picture while
    // it keeps its size, turn and colours, and copied from then on.
    auto body = [&](const Pen& pen) {
        // Side boosters, behind the body.
        if (k.boosters > 0) {
            // The boosters overlap the body by a small part of its width and are drawn first, so
            // the body hides the inner edge.
            for (int side = -1; side <= 1; side += 2) {
                const float cx = static_cast<float>(side) * (e + bw / 2 - W * 0.04f);
                pen.poly({{cx - bw * 0.32f, 0},
                          {cx + bw * 0.32f, 0},
                          {cx + bw * 0.42f, -W * 0.14f},
                          {cx - bw * 0.42f, -W * 0.14f}},
                         k.nozzle);
                pen.cylinder(cx - bw / 2, 0, cx + bw / 2, bh, shade(k.body, 0.93f));
                pen.rect(cx - bw / 2, bh * 0.18f, cx + bw / 2, bh * 0.26f, k.stripe);
                pen.polyLit({{cx - bw / 2, bh},
                             {cx + bw / 2, bh},
                             {cx + bw * 0.12f, bh + bw * 1.1f},
                             {cx - bw * 0.12f, bh + bw * 1.1f}},
                            lighten(k.nose, 0.2f), shade(k.nose, 0.7f));
            }
        }

        // The main nozzle.
        pen.polyLit({{-W * 0.26f, 0.01f}, {W * 0.26f, 0.01f}, {W * 0.34f, -W * 0.22f}, {-W * 0.34f, -W * 0.22f}},
                    lighten(k.nozzle, 0.2f), shade(k.nozzle, 0.6f));

        // Side fins, behind the body.
        const float f = k.finSize;
        for (int side = -1; side <= 1; side += 2) {
            const float s = static_cast<float>(side);
            std::vector<Vec2> fin;
            switch (k.finShape) {
                case VisualRocket::FinShape::Swept:
                    fin = {{e, f * 1.6f}, {e + f, -f * 0.35f}, {e + f * 0.68f, -f * 0.35f}, {e, f * 0.05f}};
                    break;
                case VisualRocket::FinShape::Delta:
                    fin = {{e, f * 1.9f}, {e + f, -f * 0.12f}, {e, -f * 0.12f}};
                    break;
                case VisualRocket::FinShape::Square:
                    fin = {{e, f * 1.25f}, {e + f * 0.8f, f * 0.95f}, {e + f * 0.8f, -f * 0.3f}, {e, -f * 0.05f}};
                    break;
                case VisualRocket::FinShape::Round:
                    fin = {{e, f * 1.7f}};
                    for (int i = 1; i <= 6; ++i) {
                        // A quarter turn in six steps: it bulges from the root at 1.7 f out to x =
                        // e + f, where it ends 0.3 f below the base line. The two points after the
                        // loop close the underside.
                        const float u = static_cast<float>(i) / 6 * kPi / 2;
                        fin.push_back({e + f * std::sin(u), f * 1.7f * std::cos(u) - f * 0.3f * std::sin(u)});
                    }
                    fin.push_back({e + f * 0.55f, -f * 0.32f});
                    fin.push_back({e, f * 0.02f});
                    break;
            }
            // The fins are laid out for the right side, and this mirrors them for the left. It
            // also reverses the order in which the corners run.
            for (Vec2& v : fin) v.x *= s;
            pen.poly(fin, side < 0 ? lighten(k.fins, 0.08f) : shade(k.fins, 0.78f));
        }

        // The body, stage by stage, with the adapters between them.
        for (int i = 0; i < stages; ++i) {
            const float hw = stageW[i] / 2;
            pen.cylinder(-hw, stageY[i], hw, stageY[i + 1], k.body);
            if (i + 1 < stages) {
                // A collar that starts just under the joint at this stage's width and ends just
                // above it at the next one's, covering the step between the two cylinders.
                const float nw = stageW[i + 1] / 2, y = stageY[i + 1];
                pen.polyLit({{-hw, y - H * 0.035f}, {hw, y - H * 0.035f}, {nw, y + H * 0.02f}, {-nw, y + H * 0.02f}},
                            shade(k.stripe, 0.95f), shade(k.stripe, 0.6f));
            }
        }
        const float h0 = stageY[1];
        pen.cylinder(-e, h0 * 0.26f, e, h0 * 0.26f + H * 0.07f, k.stripe);
        pen.cylinder(-topW / 2, stageY[stages] - H * 0.05f, topW / 2, stageY[stages] - H * 0.015f, k.stripe);

        // Portholes on the top stage.
        const int windows = std::clamp(k.windows, 0, 3);
        const float r = topW * 0.17f;
        for (int i = 0; i < windows; ++i) {
            // The first porthole sits below the top and each further one 2.9 radii lower. The loop
            // stops before one would touch the lower end of the top stage, so a short stage shows
            // fewer than asked for.
            const float cy = stageY[stages] - H * 0.12f - static_cast<float>(i) * r * 2.9f;
            if (cy - r < stageY[stages - 1] + H * 0.04f) break;
            pen.ellipse(0, cy, r * 1.3f, r * 1.3f, {0.55f, 0.58f, 0.64f, 1});
            pen.ellipse(0, cy, r, r, k.window);
            pen.ellipse(-r * 0.3f, cy + r * 0.3f, r * 0.35f, r * 0.35f, {1, 1, 1, 0.75f});
        }

        // Nose cone: an ogive, lit from the left.
        if (N > 0) {
            // The half width is hw * (1 - u * u) to the power 0.6: full at the base, about 0.84 of
            // it halfway up and 0 at the tip. The way back starts one step below the tip so that
            // it occurs once.
            std::vector<Vec2> cone;
            const float y0 = stageY[stages], hw = topW / 2;
            const int steps = 8;
            for (int i = 0; i <= steps; ++i) {
                const float u = static_cast<float>(i) / steps;
                cone.push_back({hw * std::pow(1 - u * u, 0.6f), y0 + N * u});
            }
            for (int i = steps - 1; i >= 0; --i) {
                const float u = static_cast<float>(i) / steps;
                cone.push_back({-hw * std::pow(1 - u * u, 0.6f), y0 + N * u});
            }
            pen.polyLit(cone, lighten(k.nose, 0.28f), shade(k.nose, 0.66f));
        }

        // A third fin seen face on.
        if (k.centreFin) {
            const float fw = W * 0.08f;
            pen.polyLit({{-fw, f * 1.35f}, {fw, f * 1.35f}, {fw * 1.2f, -f * 0.3f}, {-fw * 1.2f, -f * 0.3f}},
                        lighten(k.fins, 0.2f), shade(k.fins, 0.72f));
        }
    };
    // Covers the values the body's painting reads, with sizes after their limits are applied. The
    // flame is left out because it is drawn separately; a new field used in the body must be added
    // here.
    uint64_t look = 1469598103934665603ull;
    KeyHash key{look};
    key.add(W), key.add(H), key.add(N), key.add(stages), key.add(k.boosters), key.add(k.windows);
    key.add(static_cast<int>(k.finShape)), key.add(k.finSize), key.add(k.centreFin);
    key.add(k.body), key.add(k.nose), key.add(k.fins), key.add(k.stripe), key.add(k.window), key.add(k.nozzle);
    key.add(rocket.tint);
    // Must enclose what the body paints, or the kept picture would cut it off: the nozzle and fin
    // tips below, and above either the nose or the fins, as a Delta fin rises 1.9 fin sizes.
    const SDL_FRect box = pixelBox(a, -reach, -W * 0.25f - k.finSize * 0.4f, reach, std::max(H + N, k.finSize * 1.9f));
    // The painting gets a pen with the moved map, since it draws into the picture's own texture.
    // On false nothing was drawn, and the body goes straight to the screen.
    if (drawKept(look, a, box, [&](const Affine2& moved) { body(Pen{painter_, moved, rocket.tint}); }))
        ++pictureHits_;
    else
        body(pen);
}

bool WorldRenderer::drawKept(uint64_t look, const Affine2& a, const SDL_FRect& box,
                             const std::function<void(const Affine2&)>& paint, Placement placement) {
    constexpr float kSteps = 16;  // the picture's places within a pixel, each way
    // Infinite or NaN sizes must be turned away before the conversions to int below, which are
    // undefined for them.
    if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.w) || !std::isfinite(box.h)) return false;
    // Large boxes are refused to limit the memory of one picture; at 1024 x 1024 it takes 4 MB in
    // the texture and as much again in the pixel copy.
    if (box.w <= 0 || box.h <= 0 || box.w > 1024 || box.h > 1024) return false;
    const bool exact = placement == Placement::Exact;
    // Snapping to sixteenths lets a slowly drifting object reuse its pictures: 100.37 becomes
    // 100.375. At most 16 x 16 places within a pixel can occur for one look and size. Exact
    // placement skips this.
    const Vec2 at =
        exact ? a.origin : Vec2{std::round(a.origin.x * kSteps) / kSteps, std::round(a.origin.y * kSteps) / kSteps};
    // The picture starts on a whole pixel with one to spare around the box. For box.x = 10.3 and a
    // width of 20.5, x0 is 9 and w is 31 + 1 - 9 = 23.
    const int x0 = static_cast<int>(std::floor(box.x)) - 1, y0 = static_cast<int>(std::floor(box.y)) - 1;
    const int w = static_cast<int>(std::ceil(box.x + box.w)) + 1 - x0,
              h = static_cast<int>(std::ceil(box.y + box.h)) + 1 - y0;
    // The turn and scale to 1/256 of a pixel per unit: the camera's own rounding
    // far above the ground does not make a new picture each frame.
    auto held = [exact](Vec2 v) { return exact ? v : Vec2{std::round(v.x * 256) / 256, std::round(v.y * 256) / 256}; };
    // The map relative to the picture's corner. Whole pixels drop out of it, so equal objects that
    // differ by whole pixels share one picture.
    const Affine2 moved{at - Vec2{static_cast<float>(x0), static_cast<float>(y0)}, held(a.ax), held(a.ay)};
    uint64_t key = look;
    KeyHash k{key};
    k.add(moved), k.add(w), k.add(h);
    // The entry is made even when nothing can be drawn from it yet; it records that this key was
    // seen in this frame.
    auto [it, fresh] = kept_.try_emplace(key);
    KeptPicture& picture = it->second;
    // Has to be worked out before the stamp below is renewed. In frame 42 a stamp of 41 counts and
    // one of 40 does not. A stamp of 42 counts too, so a second equal object in the same frame
    // already makes the picture.
    const bool seenLastFrame = !fresh && picture.lastUsed + 1 >= frame_;
    picture.lastUsed = frame_;
    if (picture.texture == nullptr) {
        // Made from the second frame running that draws it: a rocket that turns or grows costs no picture.
        if (!seenLastFrame) return false;
        SDL_Renderer* r = painter_.renderer();
        SDL_Texture* texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (texture == nullptr) return false;
        bool made = false;
        {
            Painter::Offscreen own(painter_);
            // The target and the clip area are remembered and put back afterwards, so the drawing
            // in progress goes on where it was.
            SDL_Texture* screen = SDL_GetRenderTarget(r);
            SDL_Rect clip;
            SDL_RenderGetClipRect(r, &clip);
            if (SDL_SetRenderTarget(r, texture) == 0) {
                // Starts from full transparency, so what the painting does not cover lets the
                // world show through.
                SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_RenderClear(r);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                paint(moved);
                picture.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
                // Read while the texture is still the target, as SDL reads from the current one.
                made = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(), w * 4) == 0;
                SDL_SetRenderTarget(r, screen);
            }
            // An empty rectangle is what SDL reports when no clipping was set, so it is turned
            // back into none.
            SDL_RenderSetClipRect(r, SDL_RectEmpty(&clip) ? nullptr : &clip);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        }
        if (made) {
            // Blending onto a transparent texture leaves colours already multiplied by their
            // alpha: half transparent white is stored as 0.5 grey with alpha 0.5. The copy
            // multiplies by alpha again, which would darken soft edges, so the colours are divided
            // out and written back.
            Painter::unpremultiply(picture.pixels);
            made = SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), w * 4) == 0;
        }
        // The entry stays without a texture, so the caller draws directly and the next frame tries
        // again.
        if (!made) {
            SDL_DestroyTexture(texture);
            picture.pixels.clear();
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        picture.texture = texture;
        picture.w = w, picture.h = h;
    }
    // The destination has the picture's own size, so the copy is not scaled. The place comes from
    // this call's box, not from the one the picture was made with.
    const SDL_Rect dst{x0, y0, picture.w, picture.h};
    painter_.copy(picture.texture, nullptr, &dst, key,
                  {picture.pixels.data(), picture.w, picture.h, picture.w, SDL_PIXELFORMAT_ARGB8888});
    return true;
}

void WorldRenderer::dropUnusedPictures() {
    constexpr uint64_t kKeepFrames = 60;
    // Looks through the pictures only every 30 frames. With the limit of 60, an unused picture
    // goes after 61 to 90 frames, so one that leaves the view briefly need not be made again.
    if (frame_ % 30 != 0) return;
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            // An entry that was seen only once has no texture. Where there is one it must be
            // destroyed here, as erasing the entry does not free it.
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
}

void WorldRenderer::drawBase(const VisualLaunchBase& base, const Affine2& a, Parts parts) {
    // Sizes outside 1 to 3 are treated as the nearest of them. The size picks the buildings: 2
    // adds the fuel sphere and blockhouse, 3 the hangar, radar and a second tower.
    const int size = std::clamp(base.size, 1, 3);
    const float Wd = std::max(0.5f, base.width), Ht = std::max(0.3f, base.towerHeight);
    if (!onScreen(a, -Wd / 2 - 0.2f, -0.7f, Wd / 2 + 0.2f, Ht + 0.6f, painter_.targetSize())) return;
    Pen pen{painter_, a, base.tint};
    const float t = static_cast<float>(time_);
    const Color dark{0.16f, 0.17f, 0.20f, 1};
    const Color steel = base.structure;
    // What stands still and what moves (lamps, the radar dish) can be drawn
    // apart: the moving parts lie over the rest.
    const bool still = parts != Parts::Moving, moving = parts != Parts::Still;

    auto tower = [&](float x, float width, float height, bool armLeft) {
        const float blink = 0.5f + 0.5f * std::sin(t * 4 + x);
        // In the moving pass only the lamp's pulsing halo is painted; mast and lamp are already in
        // the backdrop. The x in the blink puts two towers out of step.
        if (!still) {
            pen.ellipse(x, height + 0.16f, 0.2f, 0.2f, {1.0f, 0.3f, 0.2f, 0.25f * blink});
            return;
        }
        const float rail = 0.065f;
        pen.rect(x - width / 2, 0, x - width / 2 + rail, height, shade(steel, 0.9f));
        pen.rect(x + width / 2 - rail, 0, x + width / 2, height, shade(steel, 0.75f));
        // Picks panels that are nearly square: a tower 4 high and 0.5 wide gives 4 / 0.45, so 8
        // panels of 0.5. At least 2 also keeps the division below valid.
        const int braces = std::max(2, static_cast<int>(height / (width * 0.9f)));
        const float step = height / static_cast<float>(braces);
        for (int i = 0; i < braces; ++i) {
            const float y0 = step * static_cast<float>(i), y1 = y0 + step;
            // Every second brace leans the other way, so together they form a zigzag.
            const bool flip = i % 2 == 1;
            pen.line({x - width / 2 + rail / 2, flip ? y1 : y0}, {x + width / 2 - rail / 2, flip ? y0 : y1}, 0.035f,
                     shade(steel, 0.8f));
            pen.rect(x - width / 2, y1 - 0.03f, x + width / 2, y1, shade(steel, 0.7f));
        }
        pen.rect(x - width / 2 - 0.08f, height, x + width / 2 + 0.08f, height + 0.08f, shade(steel, 0.6f));
        // Crane arm toward the rocket, with its hook.
        const float armY = height * 0.82f;
        // The rocket stands at x = 0, and the arm ends 0.42 short of it on the tower's side. Since
        // it may run either way, the smaller and larger x are sorted out for the rectangle.
        const float end = armLeft ? 0.42f : -0.42f;
        const float from = armLeft ? x - width / 2 : x + width / 2;
        pen.rect(std::min(from, end), armY, std::max(from, end), armY + 0.09f, shade(steel, 0.85f));
        pen.line({end, armY}, {end, armY - 0.35f}, 0.025f, dark);
        // Warning lamp.
        pen.ellipse(x, height + 0.16f, 0.07f, 0.07f, {1.0f, 0.25f, 0.2f, 1});
        if (moving) pen.ellipse(x, height + 0.16f, 0.2f, 0.2f, {1.0f, 0.3f, 0.2f, 0.25f * blink});
    };

    // Behind the deck: the bigger bases' buildings.
    if (size >= 3 && still) {
        // Hangar dome with a door, and a radar dish on its mast.
        const float hx = Wd / 2 - 1.0f;
        std::vector<Vec2> dome;
        for (int i = 0; i <= 16; ++i) {
            const float u = kPi * static_cast<float>(i) / 16;
            dome.push_back({hx + std::cos(u) * 0.95f, std::sin(u) * 1.15f});
        }
        pen.poly(dome, {0.80f, 0.84f, 0.90f, 1});
        pen.rect(hx - 0.35f, 0, hx + 0.35f, 0.7f, {0.20f, 0.24f, 0.32f, 1});
        for (int i = 0; i < 4; ++i) {
            const float y = 0.12f + 0.15f * static_cast<float>(i);
            pen.rect(hx - 0.35f, y, hx + 0.35f, y + 0.03f, {0.32f, 0.37f, 0.46f, 1});
        }
        // The mast's place is worked out again for the dish in the moving pass; both must use the
        // same offset or the dish leaves its mast.
        const float dx = -Wd / 2 + 0.55f;
        pen.rect(dx - 0.04f, 0, dx + 0.04f, 1.6f, shade(steel, 0.8f));
    }
    if (size >= 3 && moving) {
        const float dx = -Wd / 2 + 0.55f;
        // One end of the dish rises by the swing while the other sinks, so it rocks by up to 0.25
        // in place of moving up and down.
        const float swing = std::sin(t * 0.6f) * 0.25f;
        pen.poly({{dx - 0.5f, 1.95f + swing}, {dx + 0.5f, 1.55f - swing}, {dx + 0.38f, 1.45f - swing}, {dx - 0.45f, 1.8f + swing}},
                 {0.90f, 0.92f, 0.95f, 1});
        pen.line({dx, 1.65f}, {dx + 0.1f, 2.0f}, 0.03f, dark);
    }
    // Called in both passes, as the tower itself sorts out its still and moving parts.
    if (size >= 3) tower(-1.25f, 0.5f, Ht * 0.82f, false);
    if (size == 2 && still) {
        // A fuel sphere on legs and a blockhouse with lit windows.
        const float cx = Wd / 2 - 0.5f, cy = 0.55f;
        pen.rect(cx - 0.32f, 0, cx - 0.26f, cy, shade(steel, 0.7f));
        pen.rect(cx + 0.26f, 0, cx + 0.32f, cy, shade(steel, 0.7f));
        pen.ellipse(cx, cy + 0.05f, 0.42f, 0.42f, {0.93f, 0.94f, 0.96f, 1});
        pen.ellipse(cx - 0.12f, cy + 0.17f, 0.14f, 0.14f, {1, 1, 1, 0.8f});
        pen.rect(cx - 0.42f, cy - 0.02f, cx + 0.42f, cy + 0.06f, base.accent);
        const float bx = -Wd / 2 + 0.25f;
        pen.rect(bx, 0, bx + 0.85f, 0.62f, {0.78f, 0.80f, 0.84f, 1});
        pen.rect(bx - 0.04f, 0.62f, bx + 0.89f, 0.7f, shade(steel, 0.8f));
        for (int i = 0; i < 3; ++i) {
            const float wx = bx + 0.1f + 0.26f * static_cast<float>(i);
            pen.rect(wx, 0.32f, wx + 0.16f, 0.48f, {0.55f, 0.85f, 1.0f, 1});
        }
    }
    // The main tower grows with the size: widths 0.42, 0.50 and 0.58 for sizes 1, 2 and 3.
    tower(size == 1 ? 1.1f : 1.25f, 0.34f + 0.08f * static_cast<float>(size), Ht, true);

    if (still) {
    // The deck: concrete slab, hazard stripes along its top, the pad plate and
    // the flame trench.
    std::vector<Vec2> slab{{-Wd / 2, -0.6f}, {Wd / 2, -0.6f}, {Wd / 2, 0}, {-Wd / 2, 0}};
    pen.poly(slab, Painter::Shade::vertical(lighten(base.deck, 0.1f), shade(base.deck, 0.7f)));
    pen.rect(-Wd / 2, -0.6f, Wd / 2, -0.52f, shade(base.deck, 0.55f));
    const float stripeW = 0.22f;
    // Counts slots, of which every second one is painted: a deck 4 wide has 18 slots and 9
    // stripes. The limit of 60 bounds the work for very wide decks.
    const int stripes = std::min(60, static_cast<int>(Wd / stripeW));
    pen.rect(-Wd / 2, -0.1f, Wd / 2, 0, dark);
    for (int i = 0; i < stripes; i += 2) {
        const float x0 = -Wd / 2 + stripeW * static_cast<float>(i);
        const float x1 = std::min(Wd / 2, x0 + stripeW);
        // The top edge is shifted by 0.08 to slant the stripe, and is cut at the deck's right end
        // so that the last one does not stick out.
        pen.poly({{x0, -0.1f}, {x1, -0.1f}, {std::min(Wd / 2, x1 + 0.08f), 0}, {std::min(Wd / 2, x0 + 0.08f), 0}}, base.accent);
    }
    pen.rect(-0.42f, -0.5f, 0.42f, -0.14f, {0.08f, 0.08f, 0.10f, 1});
    pen.rect(-0.78f, 0, 0.78f, 0.07f, shade(base.deck, 0.6f));
    }
    if (!moving) return;
    // Lamps along the front that light up in a running wave.
    const int lamps = std::max(2, static_cast<int>(Wd / 0.6f));
    for (int i = 0; i < lamps; ++i) {
        const float x = -Wd / 2 + 0.3f + (Wd - 0.6f) * static_cast<float>(i) / static_cast<float>(lamps - 1);
        // Leaves the flame trench in the middle free. A deck 4 wide has 6 lamps from -1.7 to 1.7,
        // and the two at -0.34 and 0.34 are passed over.
        if (std::fabs(x) < 0.5f) continue;
        // Each lamp lags the one to its left by 0.6 in phase, so the light runs to the right. The
        // negative half of the wave is cut to 0, which leaves a lamp dark for half of its cycle.
        const float glow = std::max(0.0f, std::sin(t * 3 - static_cast<float>(i) * 0.6f));
        pen.ellipse(x, -0.32f, 0.05f, 0.05f, lighten(base.accent, 0.3f * glow));
        pen.ellipse(x, -0.32f, 0.12f, 0.12f, alpha(base.accent, 0.35f * glow));
    }
}

void WorldRenderer::drawSilo(const VisualSilo& silo, const Affine2& a, Parts parts) {
    const SiloGauge g(silo);
    const float w = g.w, h = g.h;
    if (!onScreen(a, -w / 2, 0, w / 2, h, painter_.targetSize())) return;
    Pen pen{painter_, a, silo.tint};
    const float legTop = g.legTop, domeY = g.domeY;
    // The still parts, including the empty gauge window. The moving pass skips them because the
    // backdrop already shows them.
    if (parts != Parts::Moving) {
        const Color legs = shade(silo.band, 0.6f);
        pen.poly({{-w * 0.42f, 0}, {-w * 0.30f, 0}, {-w * 0.22f, legTop}, {-w * 0.36f, legTop}}, legs);
        pen.poly({{w * 0.42f, 0}, {w * 0.30f, 0}, {w * 0.22f, legTop}, {w * 0.36f, legTop}}, legs);
        pen.rect(-w * 0.4f, legTop * 0.45f, w * 0.4f, legTop * 0.45f + 0.04f, legs);
        pen.cylinder(-w / 2, legTop, w / 2, domeY, silo.shell);
        // Dome, lit from the left.
        std::vector<Vec2> dome;
        for (int i = 0; i <= 12; ++i) {
            // A half circle with the tank's own radius, so its ends meet the tank's sides at
            // domeY. The silo's total height therefore includes half its width.
            const float u = kPi * static_cast<float>(i) / 12;
            dome.push_back({std::cos(u) * w / 2, domeY + std::sin(u) * w / 2});
        }
        pen.polyLit(dome, lighten(silo.shell, 0.3f), shade(silo.shell, 0.65f));
        pen.cylinder(-w / 2, legTop + (domeY - legTop) * 0.1f, w / 2, legTop + (domeY - legTop) * 0.16f, silo.band);
        pen.cylinder(-w / 2, domeY - (domeY - legTop) * 0.08f, w / 2, domeY - (domeY - legTop) * 0.02f, silo.band);
        // The gauge window.
        pen.rect(-g.gx - 0.03f, g.g0 - 0.03f, g.gx + 0.03f, g.g1 + 0.03f, shade(silo.band, 0.5f));
        pen.rect(-g.gx, g.g0, g.gx, g.g1, {0.10f, 0.12f, 0.18f, 1});
    }
    if (parts == Parts::Still) return;
    // The fuel level and the marks over it.
    const float gx = g.gx, g0 = g.g0, g1 = g.g1;
    // NaN is turned into an empty gauge first, as clamp would let it through. Other values are
    // held between 0 and 1, so the fuel never leaves the window.
    const float fill = std::clamp(std::isnan(silo.fill) ? 0.0f : silo.fill, 0.0f, 1.0f);
    if (fill > 0) {
        // For a silo 2 wide and 4 high, a fill of 0.5 puts the surface at about 1.95, halfway
        // between 1.22 and 2.68.
        const float top = g0 + (g1 - g0) * fill;
        pen.poly({{-gx, g0}, {gx, g0}, {gx, top}, {-gx, top}},
                 Painter::Shade::vertical(lighten(silo.fuel, 0.2f), shade(silo.fuel, 0.75f)));
        // The bright surface line hangs below the level and is cut at the window's bottom when the
        // tank is nearly empty.
        pen.rect(-gx, std::max(g0, top - 0.025f), gx, top, lighten(silo.fuel, 0.6f));
    }
    // Marks at a quarter, half and three quarters, painted after the fuel so that they show at any
    // level.
    for (int i = 1; i < 4; ++i) {
        const float y = g0 + (g1 - g0) * static_cast<float>(i) / 4;
        pen.rect(gx - 0.06f, y - 0.008f, gx, y + 0.008f, {1, 1, 1, 0.6f});
    }
}

void WorldRenderer::drawEmote(const EmotePopup& emote, const WorldView& view) {
    if (!emote.isShowing()) return;
    // An emote shown since the last game frame has not started to pop in yet: it shows whole.
    const auto it = emotes_.find(&emote);
    const bool known = it != emotes_.end() && it->second.showCount == emote.showCount();
    const float age = known ? static_cast<float>(time_ - it->second.shownAt) : 1.0f;
    // Pop in with a little overshoot.
    const float u = std::clamp(age / 0.25f, 0.0f, 1.0f);
    // Grows from 0 at u = 0, is exactly 1 at the halfway point, goes to about 1.11 near u = 0.7
    // and settles at 1. The whole pop lasts 0.25 on the clock.
    const float pop = u < 1 ? 1 + 0.25f * std::sin(u * kPi) - (1 - u) * (1 - u) : 1;
    if (pop <= 0.02f) return;
    const float s = view.canvasScale();
    const Vec2 anchor = view.toPixels(emote.gameObject().transform().position());
    const float R = 78 * s * pop;
    // Up and to the right of the object, as y runs downward in pixels. The radius already includes
    // the pop, so the bubble grows out of the object's position.
    const Vec2 c = anchor + Vec2{R * 0.55f, -R * 1.45f};
    Painter& p = painter_;
    // Bubble with a tail pointing at the object.
    p.fillCircle(c + Vec2{0, 5 * s}, R * 1.02f, {0, 0, 0, 0.18f});
    // The tail goes down before the bubble, whose circle then covers the tail's inner edge.
    p.fillPolygon({c + Vec2{-R * 0.55f, R * 0.55f}, c + Vec2{-R * 0.05f, R * 0.85f}, anchor}, {1, 1, 1, 1});
    p.fillCircle(c, R, {1, 1, 1, 1});
    // The face.
    const float f = R * 0.74f;
    p.fillCircle(c + Vec2{0, f * 0.06f}, f, {0.92f, 0.62f, 0.10f, 1});
    p.fillCircle(c, f, {1.0f, 0.83f, 0.25f, 1});
    p.fillCircle(c + Vec2{-f * 0.3f, -f * 0.35f}, f * 0.28f, {1, 0.95f, 0.7f, 0.5f});
    // The face is chosen by words found in the lower-case name. A name without a known word gets
    // open eyes and a smile; if both a pout and a sad word occur, the pout decides.
    const std::string name = lower(emote.currentEmote());
    const Color ink{0.30f, 0.18f, 0.08f, 1};
    const bool sad = name.find("sad") != std::string::npos || name.find("cry") != std::string::npos;
    const bool pout = name.find("pout") != std::string::npos || name.find("angry") != std::string::npos;
    const bool blink = name.find("blink") != std::string::npos;
    // The eyes stay open for 0.9 and shut for the last 0.4 of each 1.3 on the clock.
    const bool eyesClosed = blink && std::fmod(age, 1.3f) > 0.9f;
    auto arc = [&](Vec2 centre, float radius, float fromDeg, float toDeg, float width) {
        std::vector<Vec2> pts;
        for (int i = 0; i <= 10; ++i) {
            // With y running down, 90 degrees points to the bottom. An arc from 30 to 150 is
            // therefore a smile, and one from 235 to 305, taken from the top of its circle, a
            // frown.
            const float d = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / 10) * kPi / 180;
            pts.push_back(centre + Vec2{std::cos(d) * radius, std::sin(d) * radius});
        }
        p.outline(pts, width, ink, false);
    };
    const float eyeY = -f * 0.12f, eyeX = f * 0.34f;
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 eye = c + Vec2{static_cast<float>(side) * eyeX, eyeY};
        if (eyesClosed) {
            arc(eye + Vec2{0, -f * 0.06f}, f * 0.13f, 20, 160, f * 0.07f);
        } else {
            p.fillEllipse(eye, f * 0.1f, f * 0.14f, ink);
            p.fillCircle(eye + Vec2{-f * 0.03f, -f * 0.05f}, f * 0.04f, {1, 1, 1, 1});
        }
        // Brows: raised inward when sad, pulled down inward when pouting.
        const float inner = pout ? f * 0.04f : -f * 0.06f;
        if (sad || pout) {
            p.line(eye + Vec2{-static_cast<float>(side) * f * 0.05f - static_cast<float>(side) * f * 0.1f, -f * 0.28f + inner},
                   eye + Vec2{static_cast<float>(side) * f * 0.16f, -f * 0.3f - inner}, f * 0.07f, ink);
        }
    }
    if (pout) {
        // Pursed lips and red cheeks.
        p.fillEllipse(c + Vec2{0, f * 0.45f}, f * 0.16f, f * 0.1f, {0.75f, 0.25f, 0.20f, 1});
        p.fillEllipse(c + Vec2{0, f * 0.45f}, f * 0.08f, f * 0.04f, {0.45f, 0.12f, 0.10f, 1});
        p.fillCircle(c + Vec2{-f * 0.6f, f * 0.2f}, f * 0.14f, {1.0f, 0.45f, 0.35f, 0.45f});
        p.fillCircle(c + Vec2{f * 0.6f, f * 0.2f}, f * 0.14f, {1.0f, 0.45f, 0.35f, 0.45f});
    } else if (sad) {
        arc(c + Vec2{0, f * 0.72f}, f * 0.36f, 235, 305, f * 0.08f);
        // A tear that slides down.
        const float drop = std::fmod(age * 0.6f, 1.0f);
        const Vec2 tear = c + Vec2{eyeX + f * 0.02f, eyeY + f * 0.18f + drop * f * 0.45f};
        p.fillCircle(tear, f * 0.09f, {0.35f, 0.70f, 1.0f, 1 - drop * 0.6f});
        p.fillPolygon({tear + Vec2{-f * 0.085f, 0}, tear + Vec2{0, -f * 0.18f}, tear + Vec2{f * 0.085f, 0}},
                      {0.35f, 0.70f, 1.0f, 1 - drop * 0.6f});
    } else {
        arc(c + Vec2{0, f * 0.1f}, f * 0.42f, 30, 150, f * 0.08f);
    }
}
