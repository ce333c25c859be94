/*
 * Tests components that switch objects, renderers or buttons on and off according to game state:
 * tutorial, launch, upgrade levels, effects, network and ad readiness. The state comes from
 * DataController's static fields, from a fake GameQueries whose flags a test sets, or from real
 * objects in the scene. Most tests change that state, step past the component's check interval and
 * look at the active flags. Targets often start in the opposite state, so a component that does
 * nothing cannot pass.
 */
#include <gtest/gtest.h>

#include <functional>

#include "launch/RocketController.hpp"
#include "platform/engine/Random.hpp"
#include "platform/ui/Button.hpp"
#include "state/DataController.hpp"
#include "support/BehaviourFixture.hpp"
#include "ui/FXController.hpp"
#include "ui/GameQueries.hpp"
#include "ui/HideBoxColliderOnTutorial.hpp"
#include "ui/HideOnLaunch.hpp"
#include "ui/HideOnTutorial.hpp"
#include "ui/HideUpgrade.hpp"
#include "ui/LinkedEnable.hpp"
#include "ui/MeshRenderer.hpp"
#include "ui/OnLevelActive.hpp"
#include "ui/OnLevelRender.hpp"
#include "ui/OnOff.hpp"
#include "ui/RVButtonLoader.hpp"
#include "support/CaseName.hpp"

namespace {

// The three "hide" switches against the two game states they watch.
struct HideCase {
    // The first three flags are what the game reports; the last three are what HideOnTutorial,
    // HideOnLaunch and HideUpgrade should make of them.
    const char* name;
    bool tutorialOn;
    bool hideUpgrade;
    bool launched;
    bool onTutorialShown, onLaunchShown, upgradeShown;
};

class HideSwitchTest : public BehaviourFixture, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HideSwitchTest, ShowsItsContentsExactlyWhenItShould) {
    const HideCase& c = GetParam();
    // The reference is to the fake in use, so the flags set below are what the switches read.
    FakeGameQueries& q = useFakeQueries();
    q.tutorialOn = c.tutorialOn;
    q.hideUpgrade = c.hideUpgrade;
    q.launched = c.launched;
    GameObject& a = object("A");
    GameObject& b = object("B");
    GameObject& u = object("U");
    a.setActive(!c.onTutorialShown);  // each starts the other way round
    b.setActive(!c.onLaunchShown);
    u.setActive(!c.upgradeShown);
    GameObject& switches = object("Switches");
    switches.addComponent<HideOnTutorial>().allContents = &a;
    switches.addComponent<HideOnLaunch>().allContents = &b;
    switches.addComponent<HideUpgrade>().allContents = &u;

    step();
    EXPECT_EQ(a.activeSelf(), c.onTutorialShown);
    EXPECT_EQ(b.activeSelf(), c.onLaunchShown);
    EXPECT_EQ(u.activeSelf(), c.upgradeShown);
}

// The upgrade contents have two reasons to hide: a tutorial that asks for it, or a launch. A
// tutorial alone leaves them shown, and a launch does not touch the tutorial switch.
INSTANTIATE_TEST_SUITE_P(States, HideSwitchTest,
                         ::testing::Values(HideCase{"Idle", false, false, false, true, true, true},
                                           HideCase{"TutorialShows", true, false, false, false, true, true},
                                           HideCase{"TutorialHidesUpgrade", true, true, false, false, true, false},
                                           HideCase{"Launched", false, false, true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// No fake is set up and the scene has neither a tutorial nor a rocket. Their absence must read as
// "not on" and "not launched", so both contents, hidden at first, are shown.
TEST_F(BehaviourFixture, WithoutTutorialOrRocketEverythingShows) {
    GameObject& a = object("A");
    GameObject& u = object("U");
    a.setActive(false);
    u.setActive(false);
    GameObject& switches = object("Switches");
    switches.addComponent<HideOnTutorial>().allContents = &a;
    switches.addComponent<HideUpgrade>().allContents = &u;
    step();
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(u.activeSelf());
}

TEST_F(BehaviourFixture, TheGameAsksTheRocketThroughItsInstance) {
    RocketController& rocket = object("Rocket").addComponent<RocketController>();
    rocket.setEnabled(false);  // published when awoken; its flight is not run here
    GameObject& launchUI = object("LaunchUI");
    object("Switches").addComponent<HideOnLaunch>().allContents = &launchUI;
    step();
    EXPECT_TRUE(launchUI.activeSelf());
    // The flag is written directly, since a real launch would need the rest of the launch scene.
    rocket.hasLaunched = true;
    step();
    EXPECT_FALSE(launchUI.activeSelf());
}

TEST_F(BehaviourFixture, ButtonTakesNoClicksWhileATutorialPanelShows) {
    // A reference into the fake, so the assignment further down changes what the component reads.
    bool& tutorialOn = useFakeQueries().tutorialOn;
    tutorialOn = true;
    GameObject& upgrade = object("UpgradeButton");
    Button& button = upgrade.addComponent<Button>();
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    upgrade.addComponent<HideBoxColliderOnTutorial>();

    step(7);  // 0.233 s: past the 0.2 s interval
    EXPECT_FALSE(button.enabled());
    EXPECT_FALSE(button.press());

    tutorialOn = false;
    step(7);
    EXPECT_TRUE(button.enabled());
    EXPECT_TRUE(button.press());
    // One click in total: the press while the button was disabled did not run the handler.
    EXPECT_EQ(clicks, 1);
}

class OnLevelTest : public BehaviourFixture {};

TEST_F(OnLevelTest, TargetsAppearAtTheirLevelsAndStay) {
    DataController::siloUpgradeLevel = 3;
    GameObject& t1 = object("T1");
    GameObject& t3 = object("T3");
    GameObject& t5 = object("T5");
    GameObject& extra = object("NoLevel");
    extra.setActive(true);
    OnLevelActive& appear = object("Appear").addComponent<OnLevelActive>();
    appear.type = OnLevelActive::AppearSkillType::Silo;
    // Targets and levels pair up by index: T1 with 1, T3 with 3, the null entry with 4, T5 with 5.
    // The null must be skipped when level 5 reaches it, and the last target has no level at all.
    appear.targetObjects = {&t1, &t3, nullptr, &t5, &extra};  // one longer than the levels
    appear.requiredLevels = {1, 3, 4, 5};

    step();  // start hides them all; the first count-down check shows those reached
    EXPECT_TRUE(t1.activeSelf());
    EXPECT_TRUE(t3.activeSelf());
    EXPECT_FALSE(t5.activeSelf());
    // It was active before, so it was hidden by the start-up, and without a level nothing shows it
    // again.
    EXPECT_FALSE(extra.activeSelf());

    DataController::siloUpgradeLevel = 5;
    step(10);  // 0.33 s: the 0.5 s interval has not passed
    EXPECT_FALSE(t5.activeSelf());
    // Sixteen frames since the last check are 0.53 s, just past the interval.
    step(6);
    EXPECT_TRUE(t5.activeSelf());

    // A level that falls to 0 hides nothing, even after a full second of further checks.
    DataController::siloUpgradeLevel = 0;
    step(30);
    EXPECT_TRUE(t1.activeSelf());
    EXPECT_TRUE(t5.activeSelf());
}

TEST_F(OnLevelTest, EachTypeReadsItsOwnLevel) {
    // Four different values, so a type that read another type's level would be noticed.
    DataController::siloUpgradeLevel = 1;
    DataController::speedUpgradeLevel = 2;
    DataController::offlineCashBonus = 3;
    useFakeQueries().systemLevel = 4;
    using Type = OnLevelActive::AppearSkillType;
    EXPECT_EQ(OnLevelActive::levelOf(Type::Silo), 1);
    EXPECT_EQ(OnLevelActive::levelOf(Type::Speed), 2);
    EXPECT_EQ(OnLevelActive::levelOf(Type::OfflineEarning), 3);
    EXPECT_EQ(OnLevelActive::levelOf(Type::SpaceSystemLevel), 4);
    using RenderType = OnLevelRender::AppearSkillType;
    EXPECT_EQ(OnLevelRender::levelOf(RenderType::Speed), 2);
    EXPECT_EQ(OnLevelRender::levelOf(RenderType::SpaceSystemLevel), 4);
    // Replaces the fake with the live queries, which answer 0 here instead of the fake's 4.
    engine->services().put<GameQueries>(liveQueries);
    EXPECT_EQ(OnLevelActive::levelOf(Type::SpaceSystemLevel), 0);  // no colony
}

TEST_F(OnLevelTest, ModelIsDrawnOnceTheLevelIsReachedAndStaysDrawn) {
    DataController::speedUpgradeLevel = 1;
    GameObject& prop = object("Prop");
    MeshRenderer& renderer = prop.addComponent<MeshRenderer>();
    OnLevelRender& render = prop.addComponent<OnLevelRender>();
    render.type = OnLevelRender::AppearSkillType::Speed;
    render.requiredLevel = 2;

    step();
    // Only the renderer component is switched here; the object itself stays active.
    EXPECT_FALSE(renderer.enabled());
    DataController::speedUpgradeLevel = 2;
    // Sixteen frames, 0.53 s, leave time for the next check of the level.
    step(16);
    EXPECT_TRUE(renderer.enabled());
    DataController::speedUpgradeLevel = 0;
    step(16);
    EXPECT_TRUE(renderer.enabled());
}

TEST_F(BehaviourFixture, OnOffBlinksAtItsInterval) {
    GameObject& light = object("Light");
    OnOff& blink = object("Blinker").addComponent<OnOff>();
    blink.theObject = &light;
    blink.interval = 0.5f;

    step(2, 0.25f);  // exactly 0.5: not more than the interval
    // A quarter of a second is exact in binary, so the timer is exactly 0.5 here and the strict
    // comparison holds it back for one more frame.
    EXPECT_TRUE(light.activeSelf());
    step(1, 0.25f);
    EXPECT_FALSE(light.activeSelf());
    step(3, 0.25f);
    EXPECT_TRUE(light.activeSelf());
}

TEST_F(BehaviourFixture, OnOffRandomIntervalsStayInTheirRanges) {
    // A fixed seed makes the drawn intervals the same on every run.
    Random::seed(7);
    GameObject& light = object("Light");
    OnOff& blink = object("Blinker").addComponent<OnOff>();
    blink.theObject = &light;
    blink.randomInterval = true;
    // A frame of zero length runs the start-up, which draws the first interval from a wider range,
    // down to 0.01. Those drawn later begin at 0.5.
    step(1, 0.0f);
    EXPECT_GE(blink.interval, 0.01f);
    EXPECT_LE(blink.interval, 0.99f);
    bool shown = light.activeSelf();
    // Counts flips and not frames, because the intervals vary. The interval read at a flip is the
    // one just drawn for the next wait, so it must already be in the narrower range.
    for (int toggles = 0; toggles < 20;) {
        step(1, 0.05f);
        if (light.activeSelf() != shown) {
            shown = light.activeSelf();
            ++toggles;
            EXPECT_GE(blink.interval, 0.5f);
            EXPECT_LE(blink.interval, 0.99f);
        }
    }
}

TEST_F(BehaviourFixture, LinkedEnableShowsTheChildOnlyWhileEveryParentShows) {
    GameObject& first = object("First");
    GameObject& holder = object("Holder");
    GameObject& second = object("Second", &holder);
    GameObject& child = object("Child");
    LinkedEnable& link = object("Link").addComponent<LinkedEnable>();
    link.child = &child;
    // The null entry must not count as a hidden parent, or the child could never show.
    link.parents = {&first, nullptr, &second};
    link.checkInterval = 0.1f;
    child.setActive(false);

    // Three frames of 0.05 s pass the check interval of 0.1 s.
    step(3, 0.05f);
    EXPECT_TRUE(link.allParentsActive);
    EXPECT_TRUE(child.activeSelf());

    // `second` keeps its own active flag, so the link has to look at the whole hierarchy to notice
    // that it is hidden.
    holder.setActive(false);  // the second parent is hidden with its holder
    step(3, 0.05f);
    EXPECT_FALSE(link.allParentsActive);
    EXPECT_FALSE(child.activeSelf());

    holder.setActive(true);
    step(3, 0.05f);
    EXPECT_TRUE(child.activeSelf());
}

class FXControllerTest : public BehaviourFixture {
protected:
    FXControllerTest() : fx(object("FX").addComponent<FXController>()) {
        // Loops over the addresses of the two members, so that the loop can assign the pointers
        // themselves.
        for (GameObject** effect : {&coins, &confetti1}) {
            *effect = &object("Effect");
            (*effect)->setActive(false);
        }
        // The order goes with the effect types: coins answers to cashCoin and confetti1 to
        // confetti_01.
        fx.screenFXs = {coins, confetti1};  // no confetti_02
    }
    FXController& fx;
    GameObject* coins = nullptr;
    GameObject* confetti1 = nullptr;
};

TEST_F(FXControllerTest, TheSecondEffectsCoolDownHidesOnlyTheSecond) {
    step();
    EXPECT_EQ(FXController::Instance, &fx);
    fx.showFX(FXController::FXObjectType::cashCoin);
    step(30);  // one second
    fx.showFX(FXController::FXObjectType::confetti_01);
    EXPECT_TRUE(coins->activeSelf());
    EXPECT_TRUE(confetti1->activeSelf());
    // One cool-down serves all effects. Showing the second sets it to a full 2 s again, whatever
    // was left from the first.
    EXPECT_EQ(fx.FXCoolDown, 2.0f);

    step(55);  // 1.83 s
    EXPECT_TRUE(confetti1->activeSelf());
    // 65 frames in all since the second effect, 2.17 s.
    step(10);  // past 2 s
    EXPECT_FALSE(confetti1->activeSelf());
    // The cool-down hides only the effect shown last, so the coins remain although they have been
    // on for over 3 s. They go when stopFXs() is called.
    EXPECT_TRUE(coins->activeSelf());

    fx.stopFXs();
    EXPECT_FALSE(coins->activeSelf());
}

TEST_F(FXControllerTest, AnEffectThatIsNotThereShowsNothingButSetsTheCoolDown) {
    fx.showFX(FXController::FXObjectType::cashCoin, 0.5f);
    fx.showFX(FXController::FXObjectType::confetti_02, 3);
    EXPECT_EQ(fx.FXCoolDown, 3.0f);
    // The missing effect does not take the place of the current one, but its 3 s replace the 0.5 s
    // given for the coins, so the coins stay that much longer.
    EXPECT_EQ(fx.currentShowingFX, coins);
    EXPECT_FALSE(confetti1->activeSelf());
    step(100);  // 3.3 s: the cool-down hides the effect shown last
    EXPECT_FALSE(coins->activeSelf());
}

TEST_F(FXControllerTest, GroundSmokeFollowsTheLaunchBase) {
    GameObject& smoke1 = object("Smoke1");
    GameObject& smoke3 = object("Smoke3");
    smoke3.setActive(false);
    fx.baseGroundSmokeFXs = {&smoke1, nullptr, &smoke3};
    // Base numbers start at 1: base 3 uses the third entry and base 1 the first. The null in the
    // middle must be passed over.
    DataController::baseID = 3;
    step();
    EXPECT_FALSE(smoke1.activeSelf());
    EXPECT_TRUE(smoke3.activeSelf());
    DataController::baseID = 1;
    step();
    EXPECT_TRUE(smoke1.activeSelf());
    EXPECT_FALSE(smoke3.activeSelf());
}

struct VideoCase {
    bool network;
    bool loaded;
    bool realShown;
};

// Each run is one combination of network and loaded video. The real button and the loading one are
// opposites, so exactly one of them shows.
class RVButtonLoaderTest : public BehaviourFixture, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RVButtonLoaderTest, ShowsTheRealButtonOnlyWithNetworkAndAVideo) {
    const VideoCase& c = GetParam();
    useFakeQueries().rewardAdReady = c.loaded;
    device->setReachability(c.network ? NetworkReachability::ReachableViaLocalAreaNetwork
                                      : NetworkReachability::NotReachable);
    GameObject& real = object("Real");
    GameObject& fake = object("Fake");
    RVButtonLoader& loader = object("Loader").addComponent<RVButtonLoader>();
    loader.real_RV_Button = &real;
    loader.fake_Loading_Button = &fake;
    // Both buttons start the wrong way round, so the first frame has to switch both.
    real.setActive(!c.realShown);
    fake.setActive(c.realShown);

    step();
    EXPECT_EQ(real.activeSelf(), c.realShown);
    EXPECT_EQ(fake.activeSelf(), !c.realShown);
}

INSTANTIATE_TEST_SUITE_P(States, RVButtonLoaderTest,
                         ::testing::Values(VideoCase{true, true, true}, VideoCase{false, true, false},
                                           VideoCase{true, false, false}, VideoCase{false, false, false}),
                         [](const auto& info) {
                             // The two flags alone make the name, which is enough because no two
                             // cases share both.
                             return std::string(info.param.network ? "Online" : "Offline") +
                                    (info.param.loaded ? "_VideoLoaded" : "_NoVideo");
                         });

TEST_F(BehaviourFixture, RVButtonLoaderWaitsForItsInterval) {
    GameObject& real = object("Real");
    GameObject& fake = object("Fake");
    RVButtonLoader& loader = object("Loader").addComponent<RVButtonLoader>();
    loader.real_RV_Button = &real;
    loader.fake_Loading_Button = &fake;
    bool& loaded = useFakeQueries().rewardAdReady;

    // The first frame checks at once and finds no video. The next check is due only after the
    // interval: 14 frames are too few, and 16 frames, 0.53 s, are enough.
    step();
    EXPECT_FALSE(real.activeSelf());
    loaded = true;
    step(14);  // 0.47 s
    EXPECT_FALSE(real.activeSelf());
    step(2);
    EXPECT_TRUE(real.activeSelf());
    EXPECT_FALSE(fake.activeSelf());
}

}  // namespace
