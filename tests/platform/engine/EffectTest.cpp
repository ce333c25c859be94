/*
 * Checks when an effect starts, stops and runs out. Activity of its object and the playOnEnable
 * flag drive the automatic start, play and stop drive it by hand, and engine.step advances its
 * time.
 */
#include <gtest/gtest.h>

#include "platform/engine/Effect.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Scene.hpp"

namespace {

class EffectTest : public ::testing::Test {
protected:
    Engine engine;
    // Members initialise in declaration order, so the engine must come before the object and the
    // object before the effect.
    GameObject& object = engine.scenes().activeScene().createObject("smokeFX");
    Effect& effect = object.addComponent<Effect>();
};

TEST_F(EffectTest, PlaysWhenItBecomesActiveAndStopsWhenHidden) {
    effect.kind = "smoke";
    engine.step(0);  // woken: onEnable starts it
    EXPECT_TRUE(effect.isPlaying());
    object.setActive(false);
    EXPECT_FALSE(effect.isPlaying());
    object.setActive(true);
    EXPECT_TRUE(effect.isPlaying());
    // Two starts are counted: one on waking, one on being shown again.
    EXPECT_EQ(effect.playCount(), 2);
}

TEST_F(EffectTest, WithoutPlayOnEnableItWaitsForPlay) {
    effect.playOnEnable = false;
    engine.step(0);
    EXPECT_FALSE(effect.isPlaying());
    effect.play();
    EXPECT_TRUE(effect.isPlaying());
    effect.stop();
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(EffectTest, PlayIsIgnoredWhileHiddenOrDisabled) {
    effect.playOnEnable = false;
    engine.step(0);
    object.setActive(false);
    effect.play();
    EXPECT_FALSE(effect.isPlaying());
    object.setActive(true);
    effect.setEnabled(false);
    effect.play();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.playCount(), 0);
}

TEST_F(EffectTest, DurationEndsItAndPlayRestartsIt) {
    effect.playOnEnable = false;
    effect.duration = 1;
    engine.step(0);
    effect.play();
    engine.step(0.6f);
    EXPECT_TRUE(effect.isPlaying());
    effect.play();  // again from the start
    // Without the restart the time would be 1.2, past the duration of 1. With it the time is 0.6,
    // and the next 0.5 ends it at 1.1.
    engine.step(0.6f);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FLOAT_EQ(effect.playTime(), 0.6f);
    engine.step(0.5f);
    EXPECT_FALSE(effect.isPlaying());
}

}  // namespace
