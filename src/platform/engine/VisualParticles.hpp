#pragma once

#include <string_view>

#include "platform/engine/Visual.hpp"

// A particle effect (smoke, fire, confetti, sparkles) emitted from the visual's
// origin. With an Effect on the same object it emits while that effect plays;
// otherwise while `emitting` is set. An Effect without a VisualParticles is
// drawn with the settings of its kind (forKind).
class VisualParticles : public Visual {
public:
    enum class Style { Smoke, Fire, Confetti, Sparkle };

    struct Settings {
        Style style = Style::Smoke;
        float rate = 20;         // particles per second while emitting
        float lifetime = 1.5f;   // seconds
        float startSize = 0.3f;  // diameter, local units
        float endSize = 1.0f;
        Color startColor{0.95f, 0.95f, 0.95f, 0.8f};
        Color endColor{0.8f, 0.8f, 0.85f, 0};
        Vec2 velocity{0, -2};      // local units per second, along the object's axes
        float spread = 25;         // degrees either side of the velocity
        float speedJitter = 0.3f;  // share of the speed that varies
        Vec2 gravity{0, 0};        // world units per second squared
        Vec2 emitBox{0.2f, 0};     // particles start anywhere in this local box around the origin
        bool worldSpace = true;    // particles stay where they were emitted (trails); else they follow the object
        int maxParticles = 120;
    };

    Settings settings = preset(Style::Smoke);
    bool emitting = true;  // without an Effect on the object

    static Settings preset(Style style);
    // The settings for an Effect's kind: "fire"/"flame"/"exhaust", "confetti",
    // "sparkle"/"glow", anything else smoke; a kind naming "black", "dark" or
    // "broken" smoke gets sooty colours.
    static Settings forKind(std::string_view kind);
};
