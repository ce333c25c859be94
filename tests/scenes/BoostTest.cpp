/*
 * Buys the two-hour income and tank boosts by driver commands and checks their price, end time,
 * stacking, indicators and effect on play. The fixture supplies the shared steps: opening the
 * store, measuring the time left on a boost, and playing one launch through to collection.
 * Purchases need the store open, and the tests close it again before they launch or look at the
 * indicators. Currency is set by command, so a case can sit exactly on a price or one below it.
 */
#include <gtest/gtest.h>

#include "platform/engine/AssetFile.hpp"

#include <string>

#include "launch/GameController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/values/DateTime.hpp"
#include "state/DataController.hpp"
#include "support/DriverFixture.hpp"

namespace {

// Boosts bought with treats on the store screen, as a player does.
class BoostScreenTest : public DriverFixture {
protected:
    void openStore() { ASSERT_EQ(run("click openUI"), "ok"); }
    // Subtracts the driver's own clock from the stored end time, so real time plays no part. The
    // key must already hold a date: before the first purchase it reads as empty text and there is
    // nothing to parse.
    double hoursLeft(const std::string& key) {
        return (*DateTime::parse(run("get " + key)) - *DateTime::parse(run("clock"))).totalHours();
    }
    // One launch to the first level-up, optionally doubled by a watched video, then collected.
    double collectOneLaunch(bool watchVideo) {
        EXPECT_EQ(run("gauge 1.0"), "ok");
        EXPECT_EQ(run("click launchButton"), "ok");
        EXPECT_EQ(run("advance 9"), "ok");
        EXPECT_EQ(run("active levelUpUI"), "true");
        // Read while the level-up panel is open and before any video. It holds neither the boost
        // nor the video, since the caller expects two or four times this amount.
        const double earned = GameController::Instance->calculateCashEarn();
        if (watchVideo) {
            EXPECT_EQ(run("click watchAdOnClick"), "ok");
            EXPECT_EQ(run("ads watch"), "ok");
        }
        EXPECT_EQ(run("click restartStageOnClick"), "ok");
        EXPECT_EQ(run("frames 2"), "ok");
        return earned;
    }
};

TEST_F(BoostScreenTest, TheTwoHourIncomeBoostNeedsItsFullPriceAndThenRunsDown) {
    // One below the price of 125. The click still answers "ok", which only says that the button
    // was pressed, so the untouched currency and the empty end time are what prove the refusal.
    ASSERT_EQ(run("set hardCurrency 124"), "ok");
    openStore();
    ASSERT_EQ(run("click incomeBoost_2hr_OnClick"), "ok");
    EXPECT_EQ(run("get hardCurrency"), "124");
    EXPECT_EQ(run("get incomeBoostEnd"), "");

    ASSERT_EQ(run("set hardCurrency 125"), "ok");
    ASSERT_EQ(run("click incomeBoost_2hr_OnClick"), "ok");
    EXPECT_EQ(run("get hardCurrency"), "0");
    EXPECT_DOUBLE_EQ(hoursLeft("incomeBoostEnd"), 2.0);

    ASSERT_EQ(run("click closeUI"), "ok");
    // One second into the boost 1:59:59 is left, and the label drops the seconds.
    ASSERT_EQ(run("advance 1"), "ok");
    EXPECT_EQ(run("active incomeBoostButton"), "true");
    EXPECT_EQ(run("label incomeBoostRemainingTime"), "1:59h");
    EXPECT_EQ(run("active tankBoostButton"), "false");
}

// Without a video the boost doubles the launch cash; a watched video doubles it again.
class IncomeBoostPayTest : public BoostScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(IncomeBoostPayTest, ALaunchCollectedDuringTheIncomeBoostPaysDouble) {
    const bool watchVideo = GetParam();
    ASSERT_EQ(run("frames 150"), "ok");  // a video is ready
    ASSERT_EQ(run("set hardCurrency 400"), "ok");
    openStore();
    ASSERT_EQ(run("click incomeBoost_2hr_OnClick"), "ok");
    ASSERT_EQ(run("click closeUI"), "ok");

    const double before = DataController::cash;
    const double earned = collectOneLaunch(watchVideo);
    // If the launch earned 100, cash rises by 200 with the boost alone and by 400 with the video
    // as well.
    EXPECT_EQ(DataController::cash.get(), before + (watchVideo ? 4 : 2) * earned);
}

INSTANTIATE_TEST_SUITE_P(Videos, IncomeBoostPayTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterAWatchedVideo" : "WithoutAVideo"; });

TEST_F(BoostScreenTest, TwoTankBoostsStackAndTheSiloShrinksBackWhenTheyEnd) {
    // Two boosts at 175 each, so a balance of 0 shows that both clicks were charged.
    ASSERT_EQ(run("set hardCurrency 350"), "ok");
    openStore();
    ASSERT_EQ(run("click tankBoost_2hr_OnClick"), "ok");
    ASSERT_EQ(run("click tankBoost_2hr_OnClick"), "ok");
    EXPECT_EQ(run("get hardCurrency"), "0");
    // The second purchase extends the end set by the first, 2 + 2 hours, instead of starting again
    // from now.
    EXPECT_DOUBLE_EQ(hoursLeft("fuelTankBoostEnd"), 4.0);

    ASSERT_EQ(run("click closeUI"), "ok");
    // Fits the boosted silo of 1000 but not the plain one of 500, so the end of the boost has
    // something to cut.
    ASSERT_EQ(run("set currentSilo 900"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    EXPECT_EQ(run("label maxSiloLabel"), "/1000L");
    EXPECT_EQ(run("label tankBoostRemainingTime"), "3:59h");

    // 14400 seconds are the full four hours. The two seconds after the jump let the scene notice
    // the end and reach a refill step.
    ASSERT_EQ(run("clock +14400"), "ok");
    ASSERT_EQ(run("advance 2"), "ok");
    EXPECT_EQ(run("label maxSiloLabel"), "/500L");
    EXPECT_EQ(run("active tankBoostButton"), "false");
    EXPECT_EQ(DataController::currentSilo.get(), 500.0f);  // cut down at a refill step
}

TEST_F(BoostScreenTest, APriceTagGreysOutWhileThePlayerCannotAffordIt) {
    ASSERT_EQ(run("set hardCurrency 549"), "ok");
    openStore();
    ASSERT_EQ(run("frames 5"), "ok");
    Scene& scene = Engine::current().scenes().activeScene();
    GameObject* tag = scene.find("HC background 550");
    ASSERT_NE(tag, nullptr);
    Sprite* sprite = tag->getComponent<Sprite>();
    // A grey dark enough for the tag's white amount to read on.
    const Color grey = AssetFile::load("store.json").color("screen.priceTagNoMoney");
    EXPECT_EQ(sprite->color, grey);
    // Not by colour alone: the amount says so too.
    EXPECT_EQ(run("label HC background 550 amount"), "NEED 550");

    ASSERT_EQ(run("set hardCurrency 550"), "ok");
    ASSERT_EQ(run("frames 5"), "ok");
    EXPECT_NE(sprite->color, grey);
    EXPECT_EQ(run("label HC background 550 amount"), "550");
    // Both tags are affordable at 550, so they must share one colour.
    EXPECT_EQ(sprite->color, scene.find("HC background 125")->getComponent<Sprite>()->color);
}

TEST_F(BoostScreenTest, TheIndicatorsHideAtLaunch) {
    ASSERT_EQ(run("set hardCurrency 200"), "ok");
    openStore();
    ASSERT_EQ(run("click tankBoost_2hr_OnClick"), "ok");
    ASSERT_EQ(run("click closeUI"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("active tankBoostButton"), "true");
    EXPECT_EQ(run("active openUI"), "true");
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    // No frames are run after the click, so the launch itself has to hide both buttons.
    EXPECT_EQ(run("active tankBoostButton"), "false");
    EXPECT_EQ(run("active openUI"), "false");
}

}  // namespace
