/*
 * Each override returns its public field as it stands at the moment of the call, so a test can
 * change an answer midway; untouched, the answers are false and level 0.
 */
#pragma once

#include "ui/GameQueries.hpp"

// Answers the UI behaviours' questions with whatever a test sets.
struct FakeGameQueries : GameQueries {
    bool tutorialOn = false;
    bool hideUpgrade = false;
    bool rewardAdReady = false;
    bool launched = false;
    int systemLevel = 0;

    bool isTutorialScreenOn() const override { return tutorialOn; }
    bool shouldHideUpgrade() const override { return hideUpgrade; }
    bool isRewardAdReady() const override { return rewardAdReady; }
    bool rocketHasLaunched() const override { return launched; }
    int colonySystemLevel() const override { return systemLevel; }
};
