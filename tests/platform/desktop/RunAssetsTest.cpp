/*
 * Checks that the headless driver's keys, the focus ring's colour and the volume away from the
 * window follow the files a run puts into its AssetLoader. Each test reads a stock file through a
 * fresh loader, changes one value in the parsed JSON, puts the text back under the same name and
 * registers that loader as a service. The change then has to show in a command's answer, a pixel
 * or a measured loudness.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RenderFixture.hpp"
#include "app/HeadlessDriver.hpp"
#include "platform/desktop/SoundSynth.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Sprite.hpp"

namespace {

// The window's keys, focus ring and sound read their files through the run's
// asset loader, so a test's (or a tuned run's) files are the ones they use.

// keys.json with the upgrades on Q instead of U.
std::string keysWithUpgradesOnQ() {
    nlohmann::json keys = AssetLoader().file("keys.json").json();
    // Entries are taken by reference, so the new key lands in keys itself and is part of the
    // dumped text.
    for (auto& s : keys["shortcuts"]) {
        if (s["key"] == "U") s["key"] = "Q";
    }
    return keys.dump();
}

TEST(RunAssetsTest, TheDriversDirectKeysComeFromTheRunsKeysFile) {
    Log::setEchoToStderr(false);
    AssetLoader assets;
    assets.put("keys.json", keysWithUpgradesOnQ());
    HeadlessDriver::Options o;
    o.clock = "3/14/2026 9:30:00 AM";
    o.skipIntro = true;
    o.services.put<AssetLoader>(assets);
    HeadlessDriver driver(o);
    // Steps one frame at a time until Earth is reached. The cap of 600 ends a run that gets stuck,
    // and the assertion below reports it.
    for (int i = 0; i < 600 && driver.execute("scene") != "Earth"; ++i) driver.execute("frames 1");
    ASSERT_EQ(driver.execute("scene"), "Earth");
    // rfind from position 0 can only match at the start, so a longer answer after this prefix
    // passes too.
    EXPECT_EQ(driver.execute("key U").rfind("error: unknown key U", 0), 0u) << driver.execute("key U");
    EXPECT_EQ(driver.execute("key Q"), "ok") << "Q opens the upgrades";
    Log::setEchoToStderr(true);
}

class RunAssetsRenderTest : public RenderFixture {};

TEST_F(RunAssetsRenderTest, TheFocusRingHasTheRunsStyleColour) {
    AssetLoader assets;
    nlohmann::json style = AssetLoader().file("style.json").json();
    style["colors"]["focusRing"] = "#FF00FF";
    assets.put("style.json", style.dump());
    // The fixture has already built the renderer, so the ring colour must be looked up later than
    // that for this to pass.
    engine.services().put<AssetLoader>(assets);
    GameObject& canvas = scene().createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& o = scene().createObject("b", &canvas);
    auto& face = o.addComponent<Sprite>();
    face.size = {300, 150};
    face.color = {0.1f, 0.3f, 0.8f, 1};
    o.addComponent<Button>().size = face.size;
    renderer->setFocus(o.getComponent<Button>());
    draw();
    const uint32_t ring = atCanvas(0, 75 + 20);  // the ring's bright band, just above the button
    EXPECT_GT(red(ring), 200);
    EXPECT_LT(green(ring), 60);
    EXPECT_GT(blue(ring), 200);
}

TEST(RunAssetsSoundTest, TheVolumeAwayFromTheWindowComesFromTheRunsSoundFile) {
    Log::setEchoToStderr(false);
    // Set before the synth opens its device; the inner block destroys the synth before the
    // variable is cleared.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        Engine engine;
        AssetLoader assets;
        nlohmann::json sound = AssetLoader().file("sound.json").json();
        sound["focusLostVolume"] = 0.5;
        assets.put("sound.json", sound.dump());
        engine.services().put<AssetLoader>(assets);
        SoundSynth synth;
        ASSERT_TRUE(synth.isOpen());
        engine.step(0.01f);
        auto& music = engine.scenes().activeScene().createObject("BGM").addComponent<AudioSource>();
        music.clip = "BGM";
        music.loop = true;
        engine.step(0.01f);
        auto loudness = [&] {
            music.play();
            std::vector<float> out(SoundSynth::sampleRate);
            synth.mixInto(out.data(), static_cast<int>(out.size()));
            double sum = 0;
            for (float v : out) sum += static_cast<double>(v) * v;
            return std::sqrt(sum / static_cast<double>(out.size()));
        };
        const double focused = loudness();
        ASSERT_GT(focused, 0.01);
        synth.setFocused(false);
        // With a focused loudness of 0.2, the second measurement must lie between 0.09 and 0.11.
        EXPECT_NEAR(loudness() / focused, 0.5, 0.05);
    }
    unsetenv("SDL_AUDIODRIVER");
    Log::setEchoToStderr(true);
}

}  // namespace
