/*
 * Simulates and draws the particles of a scene's effects. advance() walks the components the scene
 * returns, refreshes the settings and placement of their entries in emitters_ and calls step() on
 * each; an entry whose frame stamp was not renewed is dropped. step() moves and ages the old
 * particles before it adds new ones, carrying fractions of a particle over to the next frame.
 * draw() changes nothing and shows what the last advance() left, so a component that has not been
 * advanced draws nothing.
 */
#include "platform/desktop/ParticleField.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/desktop/Painter.hpp"
#include "platform/desktop/WorldView.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"

namespace {

constexpr float kPi = 3.14159265358979f;

// step() picks an entry with a factor just under six, so the factor must change along with the
// number of colours.
constexpr std::array<Color, 6> kConfetti{{{1.0f, 0.30f, 0.35f, 1},
                                          {1.0f, 0.80f, 0.20f, 1},
                                          {0.30f, 0.80f, 1.0f, 1},
                                          {0.45f, 0.90f, 0.45f, 1},
                                          {0.85f, 0.45f, 1.0f, 1},
                                          {1.0f, 0.55f, 0.15f, 1}}};

// Particles move in x and y alone; draw() puts the depth back from the emitter.
Vec2 xy(Vec3 v) { return {v.x, v.y}; }

Color mul(Color a, Color t) { return {a.r * t.r, a.g * t.g, a.b * t.b, a.a * t.a}; }

}  // namespace

// A xorshift generator whose state must never be zero, since zero would only yield zero again. The
// top 24 bits over 2^24 fit a float exactly, so the result can be 0 but stays below 1.
float ParticleField::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleField::advance(const Scene& scene, float dt) {
    ++frame_;
    auto place = [&](Emitter& e, const Component& c, Vec2 offset, Color tint) {
        const Transform& t = c.gameObject().transform();
        e.origin3 = t.transformPoint({offset.x, offset.y, 0});
        // The axes are the images of the local unit vectors, so they carry the object's rotation
        // and scale together.
        e.axisX = t.transformPoint({offset.x + 1, offset.y, 0}) - e.origin3;
        e.axisY = t.transformPoint({offset.x, offset.y + 1, 0}) - e.origin3;
        // The square root of the area a unit square covers after the transform: axes scaled 2 and
        // 8 give sqrt(16) = 4. Particle sizes use this single factor.
        e.localScale = std::sqrt(std::fabs(e.axisX.x * e.axisY.y - e.axisX.y * e.axisY.x));
        e.tint = tint;
        e.frame = frame_;
    };
    for (VisualParticles* v : scene.findComponents<VisualParticles>()) {
        // An entry from an earlier frame is found again here with its particles; only a new
        // component gets an empty one.
        auto [it, fresh] = emitters_.try_emplace(v);
        Emitter& e = it->second;
        e.settings = v->settings;
        place(e, *v, v->offset, v->tint);
        const Effect* effect = v->getComponent<Effect>();
        // An Effect on the same object decides about emitting, and the component's own flag counts
        // only without one.
        const bool emitting = effect != nullptr ? effect->isPlaying() : v->emitting;
        step(e, emitting, dt);
    }
    for (Effect* fx : scene.findComponents<Effect>()) {
        // Those with a VisualParticles were stepped in the loop above; a second step would age
        // them twice in one frame.
        if (fx->getComponent<VisualParticles>() != nullptr) continue;
        auto it = emitters_.find(fx);
        if (!fx->isPlaying() && it == emitters_.end()) continue;
        if (it == emitters_.end()) it = emitters_.try_emplace(fx).first;
        Emitter& e = it->second;
        e.settings = VisualParticles::forKind(fx->kind);
        place(e, *fx, {0, 0}, Color{});
        step(e, fx->isPlaying(), dt);
        // A stopped effect keeps its entry until its last particle has died, so the particles
        // already out finish their lives.
        if (!fx->isPlaying() && e.particles.empty()) emitters_.erase(it);
    }
    for (auto it = emitters_.begin(); it != emitters_.end();) {
        // The key is not dereferenced here, so a component that no longer exists does no harm.
        if (it->second.frame != frame_) it = emitters_.erase(it);
        else ++it;
    }
}

void ParticleField::step(Emitter& e, bool emitting, float dt) {
    const VisualParticles::Settings& s = e.settings;
    // Local particles stay in the emitter's frame and follow it when drawn, so they have no path
    // to be spread along. Gravity acts in that frame too and turns with the object.
    const Vec2 origin = s.worldSpace ? xy(e.origin3) : Vec2{0, 0};
    // Without this the first particles would be strewn between (0, 0) and the emitter.
    if (!e.hasLast) {
        e.lastOrigin = origin;
        e.hasLast = true;
    }
    // Move and age.
    for (Particle& p : e.particles) {
        p.age += dt;
        // Velocity changes before position, so the new speed already counts for this frame.
        p.velocity += s.gravity * dt;
        // Drag on both axes; at 1/30 s the factor is 0.97. The floor of 0 keeps a long frame from
        // turning the velocity round.
        if (s.style == VisualParticles::Style::Smoke) p.velocity *= std::max(0.0f, 1 - 0.9f * dt);
        if (s.style == VisualParticles::Style::Confetti) p.velocity.x *= std::max(0.0f, 1 - 1.5f * dt);
        p.position += p.velocity * dt;
        p.spin += p.spinSpeed * dt;
    }
    e.particles.erase(std::remove_if(e.particles.begin(), e.particles.end(),
                                     [](const Particle& p) { return p.age >= p.life; }),
                      e.particles.end());
    // Emit, spread along the path the emitter moved this frame.
    if (emitting && s.rate > 0 && s.lifetime > 0 && dt > 0) {
        e.carry += s.rate * dt;
        // At 50 particles a second and 1/30 s, 1.67 are owed: one is emitted and 0.67 carried,
        // which makes 2.33 and so two in the next frame. Particles refused by the cap below are
        // not owed later.
        const int count = static_cast<int>(e.carry);
        e.carry -= static_cast<float>(count);
        const Vec2 ax = xy(e.axisX), ay = xy(e.axisY);
        for (int i = 0; i < count && static_cast<int>(e.particles.size()) < std::max(1, s.maxParticles); ++i) {
            // One random point in each of `count` equal slices of the frame: with four particles,
            // the third lands between 0.5 and 0.75.
            const float along = (static_cast<float>(i) + random01()) / static_cast<float>(count);
            Particle p;
            const Vec2 box{(random01() - 0.5f) * s.emitBox.x, (random01() - 0.5f) * s.emitBox.y};
            // The spread is in degrees to either side of the set velocity, so 20 gives -20 to 20.
            const float angle = (random01() * 2 - 1) * s.spread * kPi / 180;
            const float speed = 1 + (random01() * 2 - 1) * s.speedJitter;
            const Vec2 v{(s.velocity.x * std::cos(angle) - s.velocity.y * std::sin(angle)) * speed,
                         (s.velocity.x * std::sin(angle) + s.velocity.y * std::cos(angle)) * speed};
            if (s.worldSpace) {
                // The axes turn and scale the start box and the velocity once, at birth; later
                // moves of the emitter leave the particle alone.
                p.position = Vec2::lerpUnclamped(e.lastOrigin, origin, along) + ax * box.x + ay * box.y;
                p.velocity = ax * v.x + ay * v.y;
            } else {
                p.position = box;
                p.velocity = v;
            }
            // Between 0.75 and 1.25 of the set lifetime. That is above 0 because of the test
            // above, so draw() can divide by it.
            p.life = s.lifetime * (0.75f + 0.5f * random01());
            // A particle from early in the frame starts out almost dt old, one from its end with
            // an age near 0.
            p.age = dt * (1 - along);
            p.spin = random01() * 2 * kPi;
            p.spinSpeed = (random01() * 2 - 1) * 9;
            p.sizeJitter = 0.75f + 0.5f * random01();
            p.color = kConfetti[static_cast<size_t>(random01() * 5.999f)];
            e.particles.push_back(p);
        }
    }
    // Also kept up while nothing is emitted, so that emission starting again does not fill the
    // path travelled meanwhile.
    e.lastOrigin = origin;
}

void ParticleField::draw(const Component* emitter, Painter& painter, const WorldView& view) const {
    auto it = emitters_.find(emitter);
    if (it == emitters_.end()) return;
    const Emitter& e = it->second;
    const VisualParticles::Settings& s = e.settings;
    const Vec2 target = view.target();
    const float unitPx = view.pixelsPerUnit();
    const bool additive = s.style == VisualParticles::Style::Fire || s.style == VisualParticles::Style::Sparkle;
    // This is the renderer's own state and outlasts the call, so it is put back to the usual
    // blending after the loop.
    if (additive) SDL_SetRenderDrawBlendMode(painter.renderer(), SDL_BLENDMODE_ADD);
    for (const Particle& p : e.particles) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        Vec2 px;
        if (s.worldSpace) {
            px = view.toPixels({p.position.x, p.position.y, e.origin3.z});
        } else {
            const Vec3 w = e.origin3 + e.axisX * p.position.x + e.axisY * p.position.y;
            px = view.toPixels(w);
        }
        // Halfway from 0.4 to 1.2 the size is 0.8 units, which at 100 pixels a unit, with jitter
        // and scale 1, is 80 pixels across.
        const float size = (s.startSize + (s.endSize - s.startSize) * t) * p.sizeJitter * e.localScale * unitPx;
        const float r = size / 2;
        if (px.x + r < 0 || px.y + r < 0 || px.x - r > target.x || px.y - r > target.y) continue;
        Color c = mul(Color::lerp(s.startColor, s.endColor, t), e.tint);
        switch (s.style) {
            // The alpha factor is 0.4 at a twentieth of the life and reaches 1 at an eighth.
            case VisualParticles::Style::Smoke:
                // Fade in quickly so new puffs do not pop.
                c.a *= std::min(1.0f, t * 8);
                painter.fillDisc(px, r, c);
                break;
            case VisualParticles::Style::Fire:
                painter.fillDisc(px, r, c);
                break;
            case VisualParticles::Style::Confetti: {
                Color cc = mul(p.color, c);
                // The half width swings with the spin as if the piece tumbled; the added 0.6 keeps
                // it 1.2 pixels wide when edge on.
                const float w = r * 1.2f * std::fabs(std::cos(p.spin * 0.7f)) + 0.6f, h = r * 0.7f;
                const float ca = std::cos(p.spin), sa = std::sin(p.spin);
                auto corner = [&](float x, float y) { return Vec2{px.x + x * ca - y * sa, px.y + x * sa + y * ca}; };
                painter.fillPolygon({corner(-w, -h), corner(w, -h), corner(w, h), corner(-w, h)}, cc);
                break;
            }
            case VisualParticles::Style::Sparkle: {
                // The four inner points of the star lie 0.28 of the radius out along both axes,
                // which makes narrow rays.
                const float in = r * 0.28f;
                painter.fillPolygon({{px.x, px.y - r}, {px.x + in, px.y - in}, {px.x + r, px.y}, {px.x + in, px.y + in},
                                     {px.x, px.y + r}, {px.x - in, px.y + in}, {px.x - r, px.y}, {px.x - in, px.y - in}},
                                    c);
                break;
            }
        }
    }
    if (additive) SDL_SetRenderDrawBlendMode(painter.renderer(), SDL_BLENDMODE_BLEND);
}

size_t ParticleField::particleCount() const {
    size_t n = 0;
    for (const auto& [k, e] : emitters_) n += e.particles.size();
    return n;
}
