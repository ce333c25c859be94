/*
 * Makes sprites clickable by default and limits the fill share for drawing.
 */
#include "platform/ui/Sprite.hpp"

#include <cmath>

Sprite::Sprite() { raycastTarget = true; }

float Sprite::shownFill() const {
    if (fillMethod == FillMethod::None) return 1;
    // NaN fails both comparisons, so without its own test it would be returned.
    if (std::isnan(fillAmount) || fillAmount <= 0) return 0;
    return fillAmount >= 1 ? 1 : fillAmount;
}
