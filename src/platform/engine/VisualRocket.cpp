#include "platform/engine/VisualRocket.hpp"

#include <algorithm>
#include <array>

namespace {

// Ten colour schemes: body, nose/fins, stripe. Cycled through the levels so
// that neighbouring levels never share one.
struct Scheme {
    Color body, accent, stripe;
};

constexpr std::array<Scheme, 10> kSchemes{{
    {{0.95f, 0.95f, 0.97f, 1}, {0.90f, 0.22f, 0.20f, 1}, {0.20f, 0.35f, 0.75f, 1}},  // white / red
    {{0.98f, 0.80f, 0.25f, 1}, {0.20f, 0.30f, 0.55f, 1}, {0.95f, 0.95f, 0.95f, 1}},  // yellow / navy
    {{0.35f, 0.70f, 0.95f, 1}, {0.98f, 0.98f, 1.00f, 1}, {0.12f, 0.25f, 0.50f, 1}},  // sky blue / white
    {{0.96f, 0.50f, 0.18f, 1}, {0.25f, 0.25f, 0.28f, 1}, {0.98f, 0.90f, 0.70f, 1}},  // orange / graphite
    {{0.40f, 0.80f, 0.45f, 1}, {0.98f, 0.85f, 0.20f, 1}, {0.15f, 0.40f, 0.20f, 1}},  // green / gold
    {{0.62f, 0.40f, 0.90f, 1}, {0.98f, 0.70f, 0.90f, 1}, {0.30f, 0.15f, 0.50f, 1}},  // purple / pink
    {{0.85f, 0.87f, 0.90f, 1}, {0.10f, 0.12f, 0.15f, 1}, {0.90f, 0.70f, 0.15f, 1}},  // silver / black
    {{0.92f, 0.25f, 0.30f, 1}, {0.98f, 0.98f, 0.98f, 1}, {0.98f, 0.80f, 0.20f, 1}},  // red / white
    {{0.18f, 0.22f, 0.35f, 1}, {0.30f, 0.85f, 0.95f, 1}, {0.95f, 0.40f, 0.60f, 1}},  // midnight / cyan
    {{0.98f, 0.92f, 0.80f, 1}, {0.15f, 0.55f, 0.55f, 1}, {0.85f, 0.35f, 0.20f, 1}},  // cream / teal
}};

}  // namespace

VisualRocket::Look VisualRocket::modelForLevel(int level) {
    const int l = std::clamp(level, 1, 30);
    const int band = (l - 1) / 10;    // 0 small, 1 medium, 2 heavy
    const int inBand = (l - 1) % 10;  // 0..9
    const Scheme& s = kSchemes[static_cast<size_t>((l - 1) * 3 % 10)];

    Look look;
    look.body = s.body;
    look.nose = s.accent;
    look.fins = s.accent;
    look.stripe = s.stripe;
    look.stages = band + 1;
    look.bodyWidth = 0.48f + 0.08f * static_cast<float>(band) + 0.006f * static_cast<float>(inBand);
    look.bodyHeight = 1.5f + 0.55f * static_cast<float>(band) + 0.05f * static_cast<float>(inBand);
    look.noseHeight = 0.45f + 0.1f * static_cast<float>(band) + 0.02f * static_cast<float>(inBand % 4);
    look.boosters = (band == 1 && inBand >= 5) || band == 2 ? 2 : 0;
    look.windows = 1 + inBand % 3;
    look.finShape = static_cast<FinShape>(inBand % 4);
    look.finSize = 0.32f + 0.05f * static_cast<float>(inBand % 3) + 0.06f * static_cast<float>(band);
    look.centreFin = band == 2 || inBand % 2 == 1;
    return look;
}
