#include "platform/engine/VisualLaunchBase.hpp"

#include <algorithm>

void VisualLaunchBase::applySize(int baseSize) {
    size = std::clamp(baseSize, 1, 3);
    switch (size) {
        case 1:
            width = 3.6f;
            towerHeight = 2.8f;
            deck = {0.60f, 0.62f, 0.66f, 1};
            structure = {0.86f, 0.32f, 0.22f, 1};
            accent = {0.98f, 0.80f, 0.20f, 1};
            break;
        case 2:
            width = 5.4f;
            towerHeight = 4.2f;
            deck = {0.52f, 0.56f, 0.62f, 1};
            structure = {0.25f, 0.50f, 0.85f, 1};
            accent = {0.98f, 0.86f, 0.25f, 1};
            break;
        default:
            width = 7.6f;
            towerHeight = 5.6f;
            deck = {0.40f, 0.43f, 0.50f, 1};
            structure = {0.30f, 0.32f, 0.38f, 1};
            accent = {0.30f, 0.90f, 0.95f, 1};
            break;
    }
}
