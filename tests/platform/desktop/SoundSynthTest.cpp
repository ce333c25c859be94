/*
 * Tests the synthesiser in two ways: as plain functions that pick, make, read and write tones, and
 * as a live object that plays an engine's audio sources. The live tests open SDL's dummy audio
 * device and step the engine around creating a source before playing it. They then count the
 * voices or mix samples into a buffer of their own and measure how loud the result is. The shipped
 * sound files are compared with freshly made tones, so the two cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/SoundSynth.hpp"
#include "platform/engine/AssetFile.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"

TEST(SoundSynthTest, TheFourSourcesGetTheirOwnTones) {
    struct Case {
        const char* clip;
        const char* tone;
    };
    // Several clip names share a tone: both coins and CashCollect must come out as coins.
    const Case cases[] = {{"BGM", "music"},          {"background music", "music"}, {"coins", "coins"},
                          {"CashCollect", "coins"},  {"launch", "launch"},          {"rocket_launch", "launch"},
                          {"achievement", "achievement"}, {"LevelUp", "achievement"}, {"tap", "click"},
                          {"", "click"}};
    for (const Case& c : cases) EXPECT_EQ(SoundSynth::toneFor(c.clip), c.tone) << c.clip;
}

TEST(SoundSynthTest, TonesAreShortAudibleAndNeverClip) {
    for (const char* tone : {"music", "coins", "launch", "achievement", "click"}) {
        const std::vector<float> s = SoundSynth::synthesise(tone);
        ASSERT_FALSE(s.empty()) << tone;
        // Compares by magnitude, so a trough counts as much as a crest: samples 0.2 and -0.6 give
        // a peak of 0.6, where a plain maximum would give 0.2.
        const float peak = std::fabs(*std::max_element(s.begin(), s.end(), [](float a, float b) {
            return std::fabs(a) < std::fabs(b);
        }));
        EXPECT_GT(peak, 0.05f) << tone;
        EXPECT_LE(peak, 1.0f) << tone;
        const float seconds = static_cast<float>(s.size()) / SoundSynth::sampleRate;
        // Music gets the longer limit; the other tones are short effects that must be over within
        // two seconds.
        EXPECT_LT(seconds, std::string(tone) == "music" ? 30.0f : 2.0f) << tone;
    }
}

// The shipped files are the synthesiser's own output (scripts/make-sounds writes them again).
TEST(SoundSynthTest, TheShippedSoundsAreTheGamesTones) {
    const AssetFile settings = AssetFile::load("sound.json");
    for (const std::string& tone : SoundSynth::toneNames()) {
        // The settings map each tone to a file name under files, relative to the asset folder.
        const std::string file = (AssetFile::folder() / settings.text("files." + tone)).string();
        std::string error;
        const std::vector<float> shipped = SoundSynth::readWav(file, error);
        ASSERT_FALSE(shipped.empty()) << file << ": " << error;
        const std::vector<float> made = SoundSynth::synthesise(tone);
        // Must hold before the loop below, which indexes both vectors by the length of the made
        // one.
        ASSERT_EQ(shipped.size(), made.size()) << tone << ": run scripts/make-sounds";
        float worst = 0;
        for (size_t i = 0; i < made.size(); ++i) worst = std::max(worst, std::fabs(shipped[i] - made[i]));
        // The largest single difference counts, not the average. The allowance is about 0.00009 on
        // a scale where 1 is full volume, enough for rounding in the file.
        EXPECT_LT(worst, 3.0f / 32768) << tone << ": run scripts/make-sounds";
    }
}

TEST(SoundSynthTest, AFileThatIsNoSoundSaysWhy) {
    const std::string path = ::testing::TempDir() + "not-a-sound.wav";
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // readWav opens the file.
    std::ofstream(path) << "just text";
    std::string error;
    EXPECT_TRUE(SoundSynth::readWav(path, error).empty());
    EXPECT_FALSE(error.empty());
    // Cleared so that the message from the first failure cannot satisfy the check on the second.
    error.clear();
    EXPECT_TRUE(SoundSynth::readWav(::testing::TempDir() + "no-such-file.wav", error).empty());
    EXPECT_FALSE(error.empty());
    // What it writes, it reads back.
    const std::vector<float> tone = SoundSynth::synthesise("click");
    // An empty return means success, any text is the error. The tone replaces the text file at the
    // same path.
    ASSERT_EQ(SoundSynth::writeWav(path, tone), "");
    error.clear();
    EXPECT_EQ(SoundSynth::readWav(path, error).size(), tone.size()) << error;
}

// With SDL's dummy audio driver the device runs (silently) in real time.
class SoundSynthDeviceTest : public ::testing::Test {
protected:
    SoundSynthDeviceTest() {
        Log::setEchoToStderr(false);
        // Runs before the test body, so the variable is in place when a test opens its SoundSynth.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~SoundSynthDeviceTest() override {
        unsetenv("SDL_AUDIODRIVER");
        Log::setEchoToStderr(true);
    }

    // The clip name also names the object. With loop true, stop() silences the voice at once; with
    // false, the sound plays to its end.
    AudioSource& source(const char* clip, bool loop) {
        auto& a = engine.scenes().activeScene().createObject(clip).addComponent<AudioSource>();
        a.clip = clip;
        a.loop = loop;
        return a;
    }

    Engine engine;
};

TEST_F(SoundSynthDeviceTest, SourcesAreHeardUntilStoppedAndOneShotsRingOut) {
    SoundSynth synth;
    ASSERT_TRUE(synth.isOpen());
    engine.step(0.01f);
    AudioSource& music = source("BGM", true);
    AudioSource& coins = source("coins", false);
    engine.step(0.01f);
    music.play();
    EXPECT_EQ(synth.voiceCount(), 1);
    music.play();  // from the start again: still one voice
    EXPECT_EQ(synth.voiceCount(), 1);
    music.stop();
    EXPECT_EQ(synth.voiceCount(), 0);
    coins.play();
    coins.stop();  // the source's own end-of-clip report
    EXPECT_EQ(synth.voiceCount(), 1) << "a one-shot rings out";
    // Voices run out in real time, so the test has to wait. Effects last under two seconds, and
    // the five-second deadline turns a voice that never ends into a failure, not a hang.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (synth.voiceCount() > 0 && std::chrono::steady_clock::now() < until) SDL_Delay(20);
    EXPECT_EQ(synth.voiceCount(), 0) << "and then it is done";

    music.play();
    music.gameObject().setActive(false);  // the sound setting switches the sources off
    EXPECT_EQ(synth.voiceCount(), 0);
}

TEST_F(SoundSynthDeviceTest, EverythingPlaysSofterWhileTheWindowIsAway) {
    SoundSynth synth;
    ASSERT_TRUE(synth.isOpen());
    engine.step(0.01f);
    AudioSource& music = source("BGM", true);
    engine.step(0.01f);
    // Returns the root mean square of the mixed samples, so both halves of the wave add to it and
    // do not cancel out.
    auto loudness = [&] {
        music.play();  // from the start each time: the same stretch of music
        std::vector<float> out(SoundSynth::sampleRate * 2);
        synth.mixInto(out.data(), static_cast<int>(out.size()));
        double sum = 0;
        for (float v : out) sum += static_cast<double>(v) * v;
        return std::sqrt(sum / static_cast<double>(out.size()));
    };
    const double focused = loudness();
    // Guards the divisions below: near silence would make the ratios meaningless.
    ASSERT_GT(focused, 0.01);
    synth.setFocused(false);
    const double away = loudness();
    // The expected ratio is read from the settings, so tuning the file does not break the test.
    EXPECT_NEAR(away / focused, AssetFile::load("sound.json").number("focusLostVolume"), 0.05);
    synth.setFocused(true);
    // Measured against the same first value, to show that the softening is fully undone.
    EXPECT_NEAR(loudness() / focused, 1.0, 0.05);
}

TEST_F(SoundSynthDeviceTest, WithoutTheSynthSourcesKeepTheirStateSilently) {
    {
        // Created and destroyed at once, before any source exists, so the play() below runs with
        // no synth alive.
        SoundSynth synth;
    }
    engine.step(0.01f);
    AudioSource& music = source("BGM", true);
    engine.step(0.01f);
    music.play();  // no hook left behind: nothing to crash into
    EXPECT_TRUE(music.isPlaying());
}
