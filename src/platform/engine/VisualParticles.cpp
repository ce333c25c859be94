#include "platform/engine/VisualParticles.hpp"

#include <algorithm>
#include <cctype>
#include <string>

VisualParticles::Settings VisualParticles::preset(Style style) {
    Settings s;
    s.style = style;
    switch (style) {
        case Style::Smoke:
            s.rate = 16;
            s.lifetime = 1.8f;
            s.startSize = 0.35f;
            s.endSize = 1.15f;
            s.startColor = {0.97f, 0.96f, 0.94f, 0.85f};
            s.endColor = {0.78f, 0.79f, 0.83f, 0};
            s.velocity = {0, -1.4f};
            s.spread = 60;
            s.speedJitter = 0.5f;
            s.gravity = {0, 0.35f};
            s.emitBox = {0.4f, 0};
            s.worldSpace = true;
            s.maxParticles = 60;
            break;
        case Style::Fire:
            s.rate = 45;
            s.lifetime = 0.3f;
            s.startSize = 0.26f;
            s.endSize = 0.08f;
            s.startColor = {1.0f, 0.92f, 0.55f, 1};
            s.endColor = {1.0f, 0.35f, 0.08f, 0};
            s.velocity = {0, -4.5f};
            s.spread = 10;
            s.speedJitter = 0.3f;
            s.gravity = {0, 0};
            s.emitBox = {0.18f, 0};
            s.worldSpace = false;
            s.maxParticles = 40;
            break;
        case Style::Confetti:
            s.rate = 60;
            s.lifetime = 2.4f;
            s.startSize = 0.14f;
            s.endSize = 0.14f;
            s.startColor = {1, 1, 1, 1};
            s.endColor = {1, 1, 1, 0.2f};
            s.velocity = {0, 6};
            s.spread = 40;
            s.speedJitter = 0.45f;
            s.gravity = {0, -6};
            s.emitBox = {1.5f, 0};
            s.worldSpace = true;
            s.maxParticles = 160;
            break;
        case Style::Sparkle:
            s.rate = 20;
            s.lifetime = 0.8f;
            s.startSize = 0.18f;
            s.endSize = 0.02f;
            s.startColor = {1.0f, 0.95f, 0.6f, 1};
            s.endColor = {1.0f, 0.8f, 0.3f, 0};
            s.velocity = {0, 1.2f};
            s.spread = 180;
            s.speedJitter = 0.6f;
            s.gravity = {0, 0};
            s.emitBox = {0.6f, 0.6f};
            s.worldSpace = true;
            s.maxParticles = 60;
            break;
    }
    return s;
}

VisualParticles::Settings VisualParticles::forKind(std::string_view kind) {
    std::string k(kind);
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&](const char* word) { return k.find(word) != std::string::npos; };
    if (has("confetti") || has("celebrat")) return preset(Style::Confetti);
    if (has("fire") || has("flame") || has("thrust") || has("exhaust")) return preset(Style::Fire);
    if (has("sparkle") || has("spark") || has("glow") || has("shine")) return preset(Style::Sparkle);
    Settings s = preset(Style::Smoke);
    if (has("black") || has("dark") || has("broken")) {
        s.startColor = {0.20f, 0.19f, 0.19f, 0.85f};
        s.endColor = {0.38f, 0.37f, 0.37f, 0};
        s.velocity = {0, 1.3f};
        s.gravity = {0, 0.3f};
    }
    return s;
}
