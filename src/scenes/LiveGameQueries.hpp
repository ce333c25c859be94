#pragma once

#include "ui/GameQueries.hpp"

// The game's answers: each question goes to its owner's class-wide Instance
// (false, or 0, while there is none), so it stays safe when a scene goes.
class LiveGameQueries : public GameQueries {
public:
    bool isTutorialScreenOn() const override;
    bool shouldHideUpgrade() const override;
    bool isRewardAdReady() const override;
    bool rocketHasLaunched() const override;
    int colonySystemLevel() const override;  // 0 outside a colony scene
};
