/*
 * Covers instantiate(), which runs a prefab's builder function on a new object and then places and
 * wakes the result. The tests read the shared call list through take(), which also empties it, so
 * each expectation covers just the calls since the previous one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/EngineFixture.hpp"
#include "support/VecExpect.hpp"

namespace {

using EnginePrefab = EngineCoreTest;

TEST_F(EnginePrefab, InstantiatePlacesTheCopyInWorldSpaceAndWakesItAtOnce) {
    Prefab coin = [&](GameObject& root) {
        root.setName("Coin");
        root.transform().localPosition = {99, 99, 99};  // overridden by the position asked for
        root.addComponent<LifecycleRecorder>(calls, "Coin");
        GameObject& shine = root.scene().createObject("Shine", &root);
        shine.transform().localPosition = {0, 0, 1};
        shine.addComponent<LifecycleRecorder>(calls, "Shine");
    };
    GameObject& holder = scene().createObject("Holder");
    holder.transform().localPosition = {5, 0, 0};
    holder.transform().localRotation = Quaternion::euler(0, 90, 0);

    // Position and rotation are world values although the holder is itself moved and turned. Yaw
    // 180 makes the copy face -z, so Shine, one unit ahead of it, lands at z = -1.
    GameObject& copy = instantiate(coin, &holder, {5, 2, 0}, Quaternion::euler(0, 180, 0));
    EXPECT_EQ(copy.name(), "Coin");
    EXPECT_EQ(copy.parent(), &holder);
    expectNear(copy.transform().position(), {5, 2, 0});
    expectNear(copy.transform().forward(), {0, 0, -1});
    expectNear(copy.child("Shine")->transform().position(), {5, 2, -1});
    // Waking goes parent first, with awake and onEnable paired per object, while start waits for
    // the next step.
    EXPECT_EQ(take(), (Calls{"Coin.awake", "Coin.onEnable", "Shine.awake", "Shine.onEnable"}));

    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"Coin.start", "Shine.start", "Coin.update", "Shine.update"}));

    GameObject& second = instantiate(coin);  // a root, keeping the prefab's own place
    EXPECT_EQ(second.parent(), nullptr);
    expectNear(second.transform().position(), {99, 99, 99});
    // Holder plus two Coins and two Shines make five.
    EXPECT_EQ(scene().findAllWithTag("Untagged").size(), 5u);
}

TEST_F(EnginePrefab, InactivePartsOfAPrefabStayAsleep) {
    Prefab panel = [&](GameObject& root) {
        root.addComponent<LifecycleRecorder>(calls, "Panel");
        GameObject& popup = root.scene().createObject("Popup", &root);
        popup.addComponent<LifecycleRecorder>(calls, "Popup");
        // The recorder is added while Popup is still active, so its silence shows that waking
        // waits until the builder has returned.
        popup.setActive(false);
    };
    instantiate(panel, nullptr, {0, 0, 0});
    EXPECT_EQ(take(), (Calls{"Panel.awake", "Panel.onEnable"}));
}

TEST_F(EnginePrefab, InsideASceneBuilderTheCopyWakesWithTheScene) {
    // Here "built" precedes Copy.awake: during a scene's construction instantiate() returns a copy
    // that is still asleep.
    engine.scenes().registerScene("Level", [&](Scene&) {
        instantiate([&](GameObject& root) { root.addComponent<LifecycleRecorder>(calls, "Copy"); }, nullptr, {1, 2, 3});
        calls.push_back("built");
    });
    engine.scenes().loadScene("Level");
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"built", "Copy.awake", "Copy.onEnable", "Copy.start", "Copy.update"}));
}

TEST_F(EnginePrefab, AFailingPrefabLeavesNothingBehind) {
    Prefab broken = [&](GameObject& root) {
        root.addComponent<LifecycleRecorder>(calls, "Half");
        // Thrown after the root already has a component, so the half-built object must be removed
        // without any lifecycle call, not even onDestroy.
        throw std::runtime_error("missing asset");
    };
    EXPECT_THROW(instantiate(broken, nullptr, {0, 0, 0}), std::runtime_error);
    EXPECT_THROW(instantiate(Prefab{}), std::invalid_argument);
    engine.step(0.1f);
    EXPECT_EQ(take(), Calls{});
    EXPECT_TRUE(scene().roots().empty());
}

// A plain TEST needs its own suite name, since GoogleTest does not allow mixing it with TEST_F in
// one suite. Without the fixture no engine exists here.
TEST(EnginePrefabWithoutEngine, NeedsAnEngine) {
    EXPECT_THROW(instantiate([](GameObject&) {}), std::logic_error);
}

}  // namespace
