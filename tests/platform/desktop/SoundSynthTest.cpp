#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/SoundSynth.hpp"

TEST(SoundSynthTest, TheFourSourcesGetTheirOwnTones) {
    struct Case {
        const char* clip;
        const char* tone;
    };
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
        const float peak = std::fabs(*std::max_element(s.begin(), s.end(), [](float a, float b) {
            return std::fabs(a) < std::fabs(b);
        }));
        EXPECT_GT(peak, 0.05f) << tone;
        EXPECT_LE(peak, 1.0f) << tone;
        const float seconds = static_cast<float>(s.size()) / SoundSynth::sampleRate;
        EXPECT_LT(seconds, std::string(tone) == "music" ? 30.0f : 2.0f) << tone;
    }
}
