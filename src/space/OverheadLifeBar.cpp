/*
 * Scales the bar's rectangle to the life fraction and, the first time that falls under one half,
 * recolours its shape once.
 */
#include "space/OverheadLifeBar.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/VisualShape.hpp"

void OverheadLifeBar::refreshLifeBar(float fraction) {
    if (lifeBarRect == nullptr) return;
    lifeBarRect->transform().localScale = Vec3{lifeBarFullLength * fraction, lifeBarY, 1};
    if (fraction < 0.5f && !red_) {
        red_ = true;
        if (auto* image = lifeBarRect->getComponent<VisualShape>()) image->color = lowColor;
    }
}
