/*
 * Reads the particle presets from looks.json and hands out copies of them by style or by the
 * wording of a kind. The loader is given readPresets, which builds each style through readPreset
 * and derives the sooty variant from smoke. forKind reduces free text to a style and takes its
 * settings from preset, except for sooty smoke, which has no style of its own.
 */
#include "platform/engine/VisualParticles.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "platform/engine/AssetLoader.hpp"

namespace {

struct Presets {
    VisualParticles::Settings smoke, fire, confetti, sparkle, sooty;
};

// One preset of assets/looks.json ("particles.NAME").
VisualParticles::Settings readPreset(const AssetFile& f, const std::string& name, VisualParticles::Style style) {
    const std::string k = "particles." + name + ".";
    VisualParticles::Settings s;
    s.style = style;
    for (auto [key, value] : {std::pair{"rate", &s.rate}, std::pair{"lifetime", &s.lifetime}}) {
        *value = f.positive(k + key);
    }
    for (auto [key, value] : {std::pair{"startSize", &s.startSize}, std::pair{"endSize", &s.endSize},
                              std::pair{"spread", &s.spread}, std::pair{"speedJitter", &s.speedJitter}}) {
        *value = f.nonNegative(k + key);
    }
    s.startColor = f.color(k + "startColor");
    s.endColor = f.color(k + "endColor");
    s.velocity = f.vec2(k + "velocity");
    s.gravity = f.vec2(k + "gravity");
    s.emitBox = f.vec2(k + "emitBox");
    s.worldSpace = f.boolean(k + "worldSpace");
    s.maxParticles = f.integer(k + "maxParticles");
    if (s.maxParticles < 1 || s.maxParticles > 10000) f.fail(k + "maxParticles", "a whole number from 1 to 10000");
    return s;
}

Presets readPresets(const AssetFile& f) {
    using Style = VisualParticles::Style;
    Presets p{readPreset(f, "smoke", Style::Smoke), readPreset(f, "fire", Style::Fire),
              readPreset(f, "confetti", Style::Confetti), readPreset(f, "sparkle", Style::Sparkle), {}};
    // Sooty starts as a full copy of smoke, so its rate, lifetime, sizes and limits follow smoke;
    // just the four values below are its own. Smoke must therefore be read first.
    p.sooty = p.smoke;
    p.sooty.startColor = f.color("particles.sootySmoke.startColor");
    p.sooty.endColor = f.color("particles.sootySmoke.endColor");
    p.sooty.velocity = f.vec2("particles.sootySmoke.velocity");
    p.sooty.gravity = f.vec2("particles.sootySmoke.gravity");
    return p;
}

const Presets& presets() { return AssetLoader::current().view<Presets>("looks.json", readPresets); }

}  // namespace

// Also the initialiser of `settings`, so constructing a VisualParticles already reads through the
// current AssetLoader.
VisualParticles::Settings VisualParticles::preset(Style style) {
    const Presets& p = presets();
    switch (style) {
        case Style::Fire:
            return p.fire;
        case Style::Confetti:
            return p.confetti;
        case Style::Sparkle:
            return p.sparkle;
        case Style::Smoke:
            break;
    }
    // Reached by Smoke and by a value outside the enum.
    return p.smoke;
}

VisualParticles::Settings VisualParticles::forKind(std::string_view kind) {
    std::string k(kind);
    // tolower takes the value of an unsigned char; passing a negative char would be undefined
    // behaviour.
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&](const char* word) { return k.find(word) != std::string::npos; };
    // The first match wins, so the order matters: "Black exhaust" is fire, because exhaust is
    // tested before black, while "black smoke" gets the sooty settings.
    if (has("confetti") || has("celebrat")) return preset(Style::Confetti);
    if (has("fire") || has("flame") || has("thrust") || has("exhaust")) return preset(Style::Fire);
    if (has("sparkle") || has("spark") || has("glow") || has("shine")) return preset(Style::Sparkle);
    if (has("black") || has("dark") || has("broken")) return presets().sooty;
    return preset(Style::Smoke);
}
