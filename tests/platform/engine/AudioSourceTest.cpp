/*
 * Checks when an AudioSource starts and stops, using hooks that write down what would be heard
 * instead of playing sound. Time passes through engine.step(), which ends one-shot clips, while
 * switching the object on and off drives sources that play on enable. The hooks are static and
 * shared by the sources, so they are set before each test and cleared after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // The order of these members matters: the object lives in the engine's scene and the source on
    // the object, so each must be initialized after the one it refers to.
    Engine engine;
    GameObject& object = engine.scenes().activeScene().createObject("BGM");
    AudioSource& source = object.addComponent<AudioSource>();
    std::vector<std::string> heard;  // "play clip" / "stop clip"

    void SetUp() override {
        source.clip = "music";
        AudioSource::setPlayHook([this](const AudioSource& s) { heard.push_back("play " + s.clip); });
        AudioSource::setStopHook([this](const AudioSource& s) { heard.push_back("stop " + s.clip); });
    }
    void TearDown() override {
        // The hooks capture this fixture and would outlive it, leaving a dangling pointer for the
        // next sound.
        AudioSource::setPlayHook(nullptr);
        AudioSource::setStopHook(nullptr);
    }
};

TEST_F(AudioSourceTest, OneShotEndsAfterItsClip) {
    source.clip = "coins";
    source.clipSeconds = 0.5f;
    engine.step(0);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    engine.step(0.3f);
    EXPECT_TRUE(source.isPlaying());
    // The steps add up to 0.6 seconds, past the clip's 0.5.
    engine.step(0.3f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playCount(), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"play coins", "stop coins"}));
}

TEST_F(AudioSourceTest, LoopingMusicFollowsItsObjectBeingSwitchedOnAndOff) {
    source.loop = true;
    source.playOnEnable = true;
    engine.step(0);
    // A looping source must outlast a step of any length, here 100 seconds.
    engine.step(100);
    EXPECT_TRUE(source.isPlaying());
    object.setActive(false);  // sound off
    EXPECT_FALSE(source.isPlaying());
    source.play();           // ignored while off
    object.setActive(true);  // sound on again
    EXPECT_TRUE(source.isPlaying());
    // The two starts come from the object being enabled; the play() made while it was off is not
    // counted.
    EXPECT_EQ(source.playCount(), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"play music", "stop music", "play music"}));
}

TEST_F(AudioSourceTest, FailingHookIsLoggedAndTheSourceStillPlays) {
    LogCapture log;
    // Replaces the recording hook from SetUp(); the exception must not escape from play().
    AudioSource::setPlayHook([](const AudioSource&) { throw std::runtime_error("no audio device"); });
    engine.step(0);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(log.contains("no audio device"));
}

}  // namespace
