/*
 * Works the settings screen through the driver's commands and checks three things after each
 * press: what the screen shows, what is saved, and what a reloaded launch scene makes of it. The
 * tests cover the interface size, the list of keys, sound and vibration, and the consent button. A
 * second, table-driven suite sets saved progress, reloads the launch scene and reads the goal it
 * displays. State set by command is followed by a load and a few frames before the screen is read,
 * so that the new scene starts from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/demo/DemoAdNetwork.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "platform/store/Stores.hpp"
#include "services/GDPRController.hpp"
#include "support/DriverFixture.hpp"

namespace {

using SettingsScreenTest = DriverFixture;

// The interface size goes a step at a time from 75 % to 150 % and is kept in the plain store,
// where the window reads it; by keyboard alone, as a player without a mouse would.
TEST_F(SettingsScreenTest, TheInterfaceSizeStepsWithinItsRangeAndIsKept) {
    ASSERT_EQ(run("click showSettingsUI"), "ok");
    EXPECT_EQ(run("label uiScaleLabel"), "SIZE 100%");
    struct Step {
        const char* button;
        const char* shows;
    };
    // Steps are 25 points wide. The third and the last row press once more at a limit, where the
    // size has to stay at 150 % and 75 %.
    const Step steps[] = {{"uiScaleUpOnClick", "SIZE 125%"},   {"uiScaleUpOnClick", "SIZE 150%"},
                          {"uiScaleUpOnClick", "SIZE 150%"},   {"uiScaleDownOnClick", "SIZE 125%"},
                          {"uiScaleDownOnClick", "SIZE 100%"}, {"uiScaleDownOnClick", "SIZE 75%"},
                          {"uiScaleDownOnClick", "SIZE 75%"}};
    for (const Step& st : steps) {
        std::string at;
        // `at` starts empty for each step, so Tab is pressed at least once and the focus travels
        // round to the button even if it was there already. The limit of 30 ends the search when
        // the button cannot be reached.
        for (int i = 0; i < 30 && at != st.button; ++i) at = run("key Tab");
        ASSERT_EQ(at, st.button);
        ASSERT_EQ(run("key Enter"), "ok");
        EXPECT_EQ(run("label uiScaleLabel"), st.shows) << st.button;
    }
    // Stored as a whole number of percent, the value of the last step.
    EXPECT_EQ(Stores::plain().getInt("uiScale"), 75);
    // The next launch scene shows the kept size; a kept value out of range reads as the nearest.
    Stores::plain().setInt("uiScale", 400);
    // The 400 was written straight to the store, past the buttons and their limits, so it is the
    // reading side that must bring it down to 150.
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_EQ(run("frames 30"), "ok");
    ASSERT_EQ(run("click showSettingsUI"), "ok");
    EXPECT_EQ(run("label uiScaleLabel"), "SIZE 150%");
}

// The settings list every key and controller button, and the list's own back goes to the settings.
TEST_F(SettingsScreenTest, TheKeysAreListedAndEscapeGoesBackToTheSettings) {
    ASSERT_EQ(run("click showSettingsUI"), "ok");
    ASSERT_EQ(run("click showKeysUI"), "ok");
    ASSERT_EQ(run("active keysUI"), "true");
    std::string keys;
    // Rows are numbered from 0 without gaps, and the first inactive one ends the list. The rows
    // are joined as "Enter=Press the focused button;" and so on, to be searched as one string.
    for (int i = 0; run("active keysRowKey_" + std::to_string(i)) == "true"; ++i)
        keys += run("label keysRowKey_" + std::to_string(i)) + "=" + run("label keysRowAction_" + std::to_string(i)) + ";";
    // Each entry is looked for anywhere in the joined text, so the order of the rows is free and
    // further rows do no harm.
    for (const char* line : {"Enter=Press the focused button", "Escape=Close or go back", "U=Upgrades", "R=Rockets",
                             "S=Store", "D=Daily rewards", "C=Collect", "Pad: A / B=Press / go back"}) {
        EXPECT_NE(keys.find(line), std::string::npos) << line << " in " << keys;
    }
    EXPECT_EQ(run("key Tab"), "keysBackButton") << "the list's back is all the focus can go to";
    // Escape closes one layer: the list goes and the settings under it stay open.
    ASSERT_EQ(run("key Escape"), "ok");
    EXPECT_EQ(run("active keysUI"), "false");
    EXPECT_EQ(run("active settingsUI"), "true");
}

// Each button is named after the state it shows. `onButton` is visible while the sound is on and
// clicking it turns the sound off, after which `offButton` takes its place.
TEST_F(SettingsScreenTest, TheSwitchesFlipTheSavedSettingsAndTheSound) {
    ASSERT_EQ(run("click showSettingsUI"), "ok");
    EXPECT_EQ(run("active onButton"), "true");
    EXPECT_EQ(run("active offButton"), "false");
    EXPECT_EQ(run("active BGM"), "true");

    ASSERT_EQ(run("click onButton"), "ok");
    EXPECT_EQ(run("get soundOn"), "False");
    EXPECT_EQ(run("active offButton"), "true");
    EXPECT_EQ(run("active onButton"), "false");
    EXPECT_EQ(run("active BGM"), "false");

    ASSERT_EQ(run("click vOnButton"), "ok");
    EXPECT_EQ(run("get vibrateOn"), "False");
    EXPECT_EQ(run("active vOffButton"), "true");

    // Both stay off in the next launch scene.
    ASSERT_EQ(run("load Earth"), "ok");
    // The new scene has to apply the saved choice by itself, as no switch has been touched since
    // the load.
    ASSERT_EQ(run("frames 2"), "ok");
    EXPECT_EQ(run("active BGM"), "false");
    ASSERT_EQ(run("click showSettingsUI"), "ok");
    EXPECT_EQ(run("active vOffButton"), "true");
    ASSERT_EQ(run("click offButton"), "ok");
    ASSERT_EQ(run("click vOffButton"), "ok");
    EXPECT_EQ(run("get soundOn"), "True");
    EXPECT_EQ(run("get vibrateOn"), "True");
    EXPECT_EQ(run("active BGM"), "true");
    ASSERT_EQ(run("click showInGameUI"), "ok");
    EXPECT_EQ(run("active settingsUI"), "false");
}

// The device adds up all vibration, so the test compares totals around the clicks instead of
// looking at one click.
TEST_F(SettingsScreenTest, WithVibrationOffTheButtonsDoNotVibrate) {
    auto* device = dynamic_cast<SimulatedDevice*>(&Device::current());
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(run("click showSettingsUI"), "ok");
    ASSERT_EQ(run("click vOnButton"), "ok");
    ASSERT_EQ(run("click showInGameUI"), "ok");
    // Taken with vibration already off, after the settings are closed.
    const long long before = device->vibratedMilliseconds();
    ASSERT_EQ(run("click upgradeButton"), "ok");
    EXPECT_EQ(device->vibratedMilliseconds(), before);

    ASSERT_EQ(run("click backToLaunchOnClick"), "ok");
    ASSERT_EQ(run("frames 30"), "ok");
    ASSERT_EQ(run("click showSettingsUI"), "ok");
    ASSERT_EQ(run("click vOffButton"), "ok");
    ASSERT_EQ(run("click showInGameUI"), "ok");
    ASSERT_EQ(run("click upgradeButton"), "ok");
    // The total covers every click since `before`: turning vibration on, closing the settings and
    // opening the upgrades add 50 ms together.
    EXPECT_EQ(device->vibratedMilliseconds(), before + 50);
}

TEST_F(SettingsScreenTest, TheConsentButtonShowsOnlyWhereConsentIsAsked) {
    ASSERT_EQ(run("click showSettingsUI"), "ok");
    EXPECT_EQ(run("active GDPRButton"), "false") << "consent not required: " << run("get GDPR_Required_Type");
}

// Consent is set up as required and already given, then the scene is loaded again, because the
// button must show for a player who has answered before.
TEST_F(SettingsScreenTest, TheConsentButtonAsksTheQuestionsAgain) {
    ASSERT_EQ(run("ads consent applies"), "ok");
    ASSERT_EQ(run("set GDPR_Required_Type 1"), "ok");
    ASSERT_EQ(run("set GDPR_Consent_Done_At 3/14/2026 9:00:00 AM"), "ok");
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    ASSERT_EQ(run("click showSettingsUI"), "ok");
    ASSERT_EQ(run("active GDPRButton"), "true");
    ASSERT_EQ(run("click GDPRButton"), "ok");
    // The click wipes the time of the earlier answer. One frame later the game is on the loading
    // scene, where the questions are asked.
    EXPECT_EQ(run("get GDPR_Consent_Done_At"), "");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("scene"), "Loading");
    // Waits up to 300 frames for the questions to appear; the ASSERT below tells a timeout from
    // success.
    for (int i = 0; i < 300 && run("active GDPR_UI") != "true"; ++i) run("frames 1");
    ASSERT_EQ(run("active GDPR_UI"), "true");
    ASSERT_NE(GDPRController::Instance, nullptr);
    // Answers by calling the controller directly, not by a click command. The game then goes on to
    // the launch scene with a new time recorded.
    GDPRController::Instance->UI_1_Yes();
    EXPECT_TRUE(waitForScene("Earth"));
    EXPECT_NE(run("get GDPR_Consent_Done_At"), "");
}

struct ObjectiveCase {
    const char* name;
    // Pairs of name and value separated by semicolons, each run as one "set" command; empty leaves
    // the new game as it is.
    const char* settings;
    // Empty means that no goal is left and the whole group must be hidden.
    const char* objective;
};

class ObjectiveLabelTest : public DriverFixture, public ::testing::WithParamInterface<ObjectiveCase> {};

TEST_P(ObjectiveLabelTest, NamesTheNextGoal) {
    std::string settings = GetParam().settings;
    // With "reachedSpace true;spaceStationLevel 3", the first turn cuts characters 0 to 16 and
    // continues at 18. The second finds no semicolon, takes the rest up to 37, and sets `at` to
    // 38, which ends the loop. An empty text never enters it.
    for (size_t at = 0; at < settings.size();) {
        size_t end = settings.find(';', at);
        if (end == std::string::npos) end = settings.size();
        ASSERT_EQ(run("set " + settings.substr(at, end - at)), "ok");
        at = end + 1;
    }
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    const std::string expected = GetParam().objective;
    if (expected.empty()) {
        EXPECT_EQ(run("active objectiveGroup"), "false");
    } else {
        EXPECT_EQ(run("label objectiveLabel"), expected);
        EXPECT_EQ(run("active objectiveGroup"), "true");
    }
}

// Rows on either side of a limit pin it down: the station counts as built at level 4 but not 3,
// the Moon colony at 6 but not 5. Later rows keep the earlier goals met, so only the next open one
// can show.
INSTANTIATE_TEST_SUITE_P(
    Progress, ObjectiveLabelTest,
    ::testing::Values(
        ObjectiveCase{"NewGame", "", "Reach Space"},
        ObjectiveCase{"SpaceReached", "reachedSpace true;spaceStationLevel 3", "Build Space Station"},
        ObjectiveCase{"StationBuilt", "reachedSpace true;spaceStationLevel 4", "Reach The Moon"},
        ObjectiveCase{"MoonLanded", "reachedSpace true;landedMoon true;moonColonyLevel 5", "Build Moon Colony"},
        ObjectiveCase{"MoonColonyBuilt", "reachedSpace true;landedMoon true;moonColonyLevel 6", "Reach Mars"},
        ObjectiveCase{"MarsLanded", "reachedSpace true;landedMoon true;moonColonyLevel 6;landedMars true", "Reach Pluto"},
        ObjectiveCase{"PlutoLanded",
                      "reachedSpace true;landedMoon true;moonColonyLevel 6;landedMars true;landedPluto true",
                      "Reach Alpha"},
        ObjectiveCase{"Everything",
                      "reachedSpace true;landedMoon true;moonColonyLevel 6;landedMars true;landedPluto true;"
                      "landedAlpha true",
                      ""}),
    [](const ::testing::TestParamInfo<ObjectiveCase>& info) { return std::string(info.param.name); });

}  // namespace
