/*
 * Each frame copies the bar's fraction into the sprite's fill, held to 0..1.
 */
#include "ui/BarFill.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/Sprite.hpp"
#include "ui/Bar.hpp"

void BarFill::update(float) {
    if (!bar || !fill) return;
    const float f = bar->currentPercentage;
    // std::clamp would let NaN through, so anything not finite becomes 0 first; even plus infinity
    // shows empty, not full.
    fill->fillAmount = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}
