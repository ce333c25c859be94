#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/engine/Vec.hpp"
#include "platform/engine/VisualParticles.hpp"

class Component;
class Painter;
class Scene;
class WorldView;

// The live particles of every particle effect of a scene (VisualParticles, and
// Effects drawn by their kind). Advanced with the game's frames; an emitter
// whose component is gone or hidden loses its particles.
class ParticleField {
public:
    // One frame of dt seconds: emits from every playing emitter and moves,
    // ages and removes particles.
    void advance(const Scene& scene, float dt);
    // Draws the particles of one emitter (a VisualParticles or an Effect).
    void draw(const Component* emitter, Painter& painter, const WorldView& view) const;
    bool has(const Component* emitter) const { return emitters_.count(emitter) != 0; }

    size_t particleCount() const;
    void clear() { emitters_.clear(); }

private:
    struct Particle {
        Vec2 position;  // world units (or local, for an emitter that is not in world space)
        Vec2 velocity;
        float age = 0;
        float life = 1;
        float spin = 0;
        float spinSpeed = 0;
        float sizeJitter = 1;
        Color color;  // confetti colour
    };
    struct Emitter {
        VisualParticles::Settings settings;
        std::vector<Particle> particles;
        float carry = 0;  // fractional particles owed
        Vec2 lastOrigin;
        bool hasLast = false;
        // World placement of the emitter's local frame at the last frame.
        Vec3 origin3;
        Vec3 axisX{1, 0, 0};
        Vec3 axisY{0, 1, 0};
        float localScale = 1;
        Color tint;
        uint64_t frame = 0;
    };

    void step(Emitter& e, bool emitting, float dt);
    float random01();

    std::unordered_map<const Component*, Emitter> emitters_;
    uint64_t frame_ = 0;
    uint32_t rng_ = 0x9E3779B9u;
};
