/*
 * Drives the launch scene and the colony scenes with text commands and checks what the player sees
 * of travelling: the distance panel in flight, the direct buttons on the pad and the destination
 * picker in a colony. Saved progress is written with "set" before a scene is loaded or entered, so
 * that the screens come up with it. The replies are plain texts, which is why flags are compared
 * with "true" and "false".
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/Sprite.hpp"
#include "support/ColonyFixture.hpp"

namespace {

class TravelTest : public ColonyFixture {
protected:
    // Past the welcome-back screen, if any, onto the pad.
    void toPad() {
        // The wait comes before the check because the welcome-back screen may need time to appear;
        // asking too early would miss it and leave it over the pad.
        run("frames 150");
        if (run("active offlineEarningUI") == "true") run("click collectOnClick");
        run("frames 2");
    }
};

TEST_F(TravelTest, DuringAFlightThePanelShowsDistanceNextDestinationAndTheBar) {
    toPad();
    EXPECT_EQ(run("active distancePanel"), "false");
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    EXPECT_EQ(run("active distancePanel"), "true");
    run("advance 1");
    const std::string travelled = run("label travelledDistanceLabel");
    EXPECT_NE(travelled.find(" metres"), std::string::npos) << travelled;
    EXPECT_EQ(run("label nextDestinationNameLabel"), "Space");
    EXPECT_NE(run("label nextDestinationDistanceLabel").find("Km to"), std::string::npos);
    EXPECT_EQ(run("active distanceBarIcon0"), "true");
    EXPECT_EQ(run("active distanceBarIcon1"), "false");

    // The line reads "17Km to", the icon, "Space": the distance first, clear of the icon and the name.
    Scene& scene = Engine::current().scenes().activeScene();
    // The three rectangles are all canvas rectangles, so their edges can be compared directly;
    // touching edges are still accepted.
    const Rect distance = scene.find("nextDestinationDistanceLabel")->getComponent<Label>()->canvasRect();
    const Rect name = scene.find("nextDestinationNameLabel")->getComponent<Label>()->canvasRect();
    const Rect icon = scene.find("destinationIcon0")->getComponent<Sprite>()->canvasRect();
    EXPECT_LE(distance.xMax(), icon.xMin()) << distance << " " << icon;
    EXPECT_LE(icon.xMax(), name.xMin()) << icon << " " << name;
}

TEST_F(TravelTest, ThePanelFollowsTheFlightAndHoldsTheDistanceOnceTheRocketStops) {
    toPad();
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    run("advance 1");
    const std::string first = run("label travelledDistanceLabel");
    const std::string firstToGo = run("label nextDestinationDistanceLabel");
    run("advance 1");
    // Only a change of text is required, so the test does not depend on the rocket's exact speed.
    EXPECT_NE(run("label travelledDistanceLabel"), first);
    EXPECT_NE(run("label nextDestinationDistanceLabel"), firstToGo);
    run("advance 8");  // the tank is empty: the rocket stopped
    const std::string last = run("label travelledDistanceLabel");
    EXPECT_NE(last.find(" metres"), std::string::npos) << last;
    // If the panel still counted after the stop, three more frames would give it the chance to
    // change the text.
    run("frames 3");
    EXPECT_EQ(run("label travelledDistanceLabel"), last);
    EXPECT_EQ(run("label nextDestinationNameLabel"), "Space");
}

TEST_F(TravelTest, DirectButtonsFollowTheDestinationsReachedAndHideInFlight) {
    run("set reachedSpace true");
    run("set landedMoon true");
    run("load Earth");
    toPad();
    EXPECT_EQ(run("active goSpaceStationDirect"), "true");
    // landedMoon is set, yet the Moon button stays hidden; the Mars test below adds landedMars and
    // then expects both the Moon and the Mars button.
    EXPECT_EQ(run("active goMoonDirect"), "false");
    EXPECT_EQ(run("active goMarsDirect"), "false");
    run("gauge 1.0");
    run("click launchButton");
    run("frames 2");
    EXPECT_EQ(run("active goSpaceStationDirect"), "false");
}

TEST_F(TravelTest, TheMarsButtonShowsOnceMarsIsReachedAndTakesThePlayerThere) {
    run("set reachedSpace true");
    run("set landedMoon true");
    run("set landedMars true");
    run("load Earth");
    toPad();
    EXPECT_EQ(run("active goMoonDirect"), "true");
    EXPECT_EQ(run("active goMarsDirect"), "true");
    ASSERT_EQ(run("click goMarsDirect"), "ok");
    EXPECT_TRUE(waitForScene("MarsColony"));
}

TEST_F(TravelTest, WithOnlyTheStationVisitedThePickerShowsItAlonePale) {
    ASSERT_TRUE(enter("SpaceStation"));
    EXPECT_EQ(run("label destinationNameLabel"), "Space Station");
    EXPECT_EQ(run("active previousOnClick"), "false");
    EXPECT_EQ(run("active nextOnClick"), "false");
    ASSERT_EQ(run("click gotoDestinationOnClick"), "ok");  // its own scene: nothing happens
    // The click itself answers "ok", so the 30 frames are needed to give an unwanted scene change
    // time to show.
    run("frames 30");
    EXPECT_EQ(run("scene"), "SpaceStation");
}

TEST_F(TravelTest, ThePickerStepsThroughTheVisitedDestinationsAndTravels) {
    run("set landedMars true");
    run("set landedPluto true");
    ASSERT_TRUE(enter("MoonColony"));
    // The picker opens on Pluto, not on the Moon where the player stands. Pluto is the last entry,
    // so there is no next button yet.
    EXPECT_EQ(run("label destinationNameLabel"), "Pluto");
    EXPECT_EQ(run("active previousOnClick"), "true");
    EXPECT_EQ(run("active nextOnClick"), "false");
    for (const char* name : {"Mars", "Moon", "Space Station"}) {
        ASSERT_EQ(run("click previousOnClick"), "ok");
        EXPECT_EQ(run("label destinationNameLabel"), name);
    }
    // Three presses lead from Pluto over Mars and Moon to Space Station, the first entry, so the
    // two arrows have now swapped their states.
    EXPECT_EQ(run("active previousOnClick"), "false");
    EXPECT_EQ(run("active nextOnClick"), "true");
    ASSERT_EQ(run("click gotoDestinationOnClick"), "ok");
    EXPECT_TRUE(waitForScene("SpaceStation"));
}

}  // namespace
