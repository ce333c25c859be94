/*
 * Checks the small behaviours that act on their own in their first frames: switching objects on
 * after a time, enabling a highlight effect, opening colony scenes from buttons and keeping an
 * object across scene changes. Tests put components on objects, fill in their public fields and
 * then step frames; the fields have to be set before the first step, because that is when the
 * behaviours look at them. The scene tests share the engine's scene list and the saved flags.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/Highlight.hpp"
#include "platform/store/Stores.hpp"
#include "startup/DelayStart.hpp"
#include "startup/GotoScene.hpp"
#include "startup/MinimumDeviceRequirement.hpp"
#include "startup/NoDestroy.hpp"
#include "state/DataController.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

// ---- DelayStart

class DelayStartTest : public BehaviourFixture {
protected:
    // The object has to be off before the first frame, or its later activation could not be told
    // from its initial state.
    GameObject& inactive(const std::string& name) {
        GameObject& o = object(name);
        o.setActive(false);
        return o;
    }
};

TEST_F(DelayStartTest, ActivatesEachItemOnceMoreThanItsTimeHasPassed) {
    GameObject& first = inactive("first");
    GameObject& second = inactive("second");
    auto& delay = object("delay").addComponent<DelayStart>();
    // The two lists are matched by index: first gets 0.25 s and second gets 0.5 s.
    delay.items = {&first, &second};
    delay.startTime = {0.25f, 0.5f};

    // 0.125 is exact in binary, so the sums hit 0.25 and 0.5 exactly and the tests can tell "more
    // than" from "at least".
    step(2, 0.125f);  // 0.25 s: not more than the first time yet
    EXPECT_FALSE(first.activeSelf());
    step(1, 0.125f);
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    step(1, 0.125f);  // exactly 0.5 s
    EXPECT_FALSE(second.activeSelf());
    step(1, 0.125f);
    EXPECT_TRUE(second.activeSelf());
    // 2 + 1 + 1 + 1 frames of 0.125 s make 0.625 s.
    EXPECT_FLOAT_EQ(delay.DT, 0.625f);
}

TEST_F(DelayStartTest, ABrokenEntryIsLoggedAndTheOthersStillStart) {
    GameObject& good = inactive("good");
    GameObject& noTime = inactive("noTime");
    auto& delay = object("delay").addComponent<DelayStart>();
    // The valid entry sits between the two broken ones: the missing object at index 0 must not end
    // the loop before it is reached. Index 2 lies beyond the two start times below.
    delay.items = {nullptr, &good, &noTime};
    // A start time of 0 is passed in the first frame, as soon as some time has gone by.
    delay.startTime = {0.0f, 0.0f};
    step();
    EXPECT_TRUE(good.activeSelf());
    EXPECT_FALSE(noTime.activeSelf());
    EXPECT_TRUE(log.contains("Error : item 0 is not set"));
    EXPECT_TRUE(log.contains("Error : item 2 has no start time"));
}

// ---- MinimumDeviceRequirement

TEST(MinimumDeviceRequirementTest, EveryDeviceMeetsTheRequirement) {
    EXPECT_TRUE(MinimumDeviceRequirement::metMinimumRequirement());
}

class MinimumDeviceRequirementFrames : public BehaviourFixture {};

TEST_F(MinimumDeviceRequirementFrames, TheHighlightEffectIsFoundOnTheObjectAndSwitchedOn) {
    GameObject& rocket = object("rocket");
    auto& glow = rocket.addComponent<Highlight>();
    auto& requirement = rocket.addComponent<MinimumDeviceRequirement>();
    requirement.effectType = AutoAssignType::HighLightEffect;
    // Adding the components does neither the lookup nor the enabling; both wait for the first
    // frame.
    EXPECT_FALSE(glow.enabled()) << "off until the first frame";
    EXPECT_EQ(requirement.behaviourToEnable, nullptr);
    step();
    EXPECT_TRUE(glow.isGlowing());
    EXPECT_EQ(requirement.behaviourToEnable, &glow);
}

TEST_F(MinimumDeviceRequirementFrames, WithoutAnEffectTypeTheConfiguredBehaviourIsEnabled) {
    GameObject& base = object("base");
    GameObject& other = object("other");
    auto& glowElsewhere = other.addComponent<Highlight>();
    auto& ownGlow = base.addComponent<Highlight>();
    auto& requirement = base.addComponent<MinimumDeviceRequirement>();
    // effectType keeps its default here, so this pointer is used as configured, even though it
    // leads to another object.
    requirement.behaviourToEnable = &glowElsewhere;
    step(2);
    EXPECT_TRUE(glowElsewhere.enabled());
    // The object's own highlight is there to be found, so its staying off shows that no lookup
    // took place.
    EXPECT_FALSE(ownGlow.enabled()) << "None looks nothing up";
}

TEST_F(MinimumDeviceRequirementFrames, AHighlightTypeWithoutHighlightEnablesNothing) {
    GameObject& base = object("base");
    GameObject& other = object("other");
    auto& glowElsewhere = other.addComponent<Highlight>();
    auto& requirement = base.addComponent<MinimumDeviceRequirement>();
    requirement.effectType = AutoAssignType::HighLightEffect;
    requirement.behaviourToEnable = &glowElsewhere;  // replaced by the (missing) own highlight
    step(2);
    // The failed lookup overwrites the configured pointer with null, and there is no falling back
    // to the earlier value.
    EXPECT_EQ(requirement.behaviourToEnable, nullptr);
    EXPECT_FALSE(glowElsewhere.enabled());
}

// ---- GotoScene and NoDestroy

class SceneFlowBehaviours : public BehaviourFixture {
protected:
    // Only registered scenes can be opened. The loading and arrival scenes are registered too, so
    // a wrong detour would show up as the wrong active scene.
    SceneFlowBehaviours() {
        for (const char* name : {"Loading", "SpaceStation", "MoonColony", "MarsColony", "PlutoBase", "AlphaPlanet",
                                 "IntoSpace", "LandingMoon", "LandingMars", "LandingPluto", "LandingAlpha"}) {
            engine->scenes().registerScene(name, [](Scene&) {});
        }
    }
};

TEST_F(SceneFlowBehaviours, ColonyButtonsOpenTheirSceneAtOnceWithoutArrivalOrLoadingScene) {
    struct Case {
        void (GotoScene::*go)();
        const char* scene;
    };
    const Case cases[] = {{&GotoScene::goSS, "SpaceStation"},
                          {&GotoScene::goMoon, "MoonColony"},
                          {&GotoScene::goMars, "MarsColony"},
                          {&GotoScene::goPluto, "PlutoBase"},
                          {&GotoScene::goAlpha, "AlphaPlanet"}};
    GameObject& buttons = object("buttons");
    auto& go = buttons.addComponent<GotoScene>();
    // The buttons live in the scene that the first press replaces. Without this the reference go
    // would dangle from the second case on.
    engine->scenes().dontDestroyOnLoad(buttons);
    for (const Case& c : cases) {
        (go.*c.go)();
        // A single frame has to be enough; a route through the loading scene would show Loading
        // here.
        step();
        EXPECT_EQ(engine->scenes().activeSceneName(), c.scene);
    }
    for (Saved<bool>* flag : {&DataController::reachedSpace, &DataController::landedMoon, &DataController::landedMars,
                              &DataController::landedPluto, &DataController::landedAlpha}) {
        // The buttons bypass the arrival rule, so a visit made this way leaves the first arrival
        // still to be played.
        EXPECT_FALSE(*flag) << flag->key();
    }
    EXPECT_EQ(Stores::plain().getText("loadingSceneName"), "");
}

TEST_F(SceneFlowBehaviours, NoDestroyKeepsItsObjectFromItsFirstFrameOn) {
    GameObject& holder = object("holder");
    // The child has no keeper of its own and survives only because its parent does.
    object("child", &holder);
    auto& keeper = holder.addComponent<NoDestroy>();
    object("sceneOnly");
    // The keeper does its work in its first frame, so this step has to come before the scene
    // change.
    step();
    EXPECT_EQ(NoDestroy::Instance, &keeper);
    engine->scenes().loadScene("MoonColony");
    step();
    EXPECT_EQ(scene().find("holder"), &holder);
    EXPECT_NE(scene().find("child"), nullptr);
    // The counterpart without a keeper proves that the old scene was really cleared.
    EXPECT_EQ(scene().find("sceneOnly"), nullptr);
    EXPECT_EQ(NoDestroy::Instance, &keeper);
}

}  // namespace
