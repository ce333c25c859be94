/*
 * Checks that drawing only what changed gives the same picture as drawing everything. The first
 * suite plays the game through a headless driver, hands each frame's scene to two renderers with
 * separate offscreen targets, and compares the pixels before the session steps on. The second
 * builds a scene of one sprite and one label, and reads what `render` returns and how many pixels
 * it counted. Both depend on flushing SDL's queued drawing before pixels are read back.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.hpp"
#include "app/HeadlessDriver.hpp"
#include "platform/desktop/OffscreenTarget.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/KeyboardFocus.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"

namespace {

// Rows follow one another from the top, so pixel (x, y) sits at y * width + x: in a picture 540
// wide, (1, 1) is at 541. The flush comes first because SDL may still hold queued draw commands
// that have not reached the surface.
std::vector<uint32_t> pixels(const OffscreenTarget& t) {
    SDL_RenderFlush(t.renderer());
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()));
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) out.push_back(t.pixel(x, y));
    }
    return out;
}

// Counts positions with unequal values over the shorter length only; a difference in size would go
// uncounted, so both pictures must have the same dimensions.
size_t differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// The real game played through the driver and drawn twice, frame by frame, at
// the window's size: once redrawn whole every frame, once with kept frames (only
// what changed drawn over the last picture). The two pictures must be the same
// in every pixel after every frame.
struct Play {
    const char* name;
    // May be null, as may `each`: the test checks both before calling them.
    std::function<void(HeadlessDriver&)> setUp;  // before the frames
    int frames;
    // `focus` refers to a pointer that outlives the call, so a button chosen in one frame stays
    // focused until a later call replaces it.
    std::function<void(HeadlessDriver&, int, const Button*& focus)> each;  // before each frame
};

class KeptFramesGameTest : public ::testing::TestWithParam<Play> {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        TTF_Init();
        HeadlessDriver::Options o;
        o.clock = "3/14/2026 9:30:00 AM";
        o.skipIntro = true;
        driver = std::make_unique<HeadlessDriver>(o);
        // Runs one frame at a time, at most 600, and stops as soon as the scene is reached; the
        // assertion below tells arrival from running out of frames.
        for (int i = 0; i < 600 && driver->execute("scene") != "Earth"; ++i) driver->execute("frames 1");
        ASSERT_EQ(driver->execute("scene"), "Earth");
        ASSERT_EQ(driver->execute("frames 60"), "ok");
    }
    void TearDown() override {
        // Also runs when an assertion in SetUp has failed, so the driver may be at any stage here.
        driver.reset();
        TTF_Quit();
        Log::setEchoToStderr(true);
    }
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_P(KeptFramesGameTest, EveryFrameLooksAsIfDrawnWhole) {
    const Play& play = GetParam();
    // The targets are declared before the renderers that draw on them, so they are destroyed after
    // them.
    OffscreenTarget whole(540, 960), kept(540, 960);
    SceneRenderer full(whole.renderer()), part(kept.renderer());
    part.keepFrames(true);
    full.setTargetSurface(whole.surface());
    part.setTargetSurface(kept.surface());
    if (play.setUp) play.setUp(*driver);
    long long drawnPixels = 0;
    const Button* focus = nullptr;
    for (int i = 0; i < play.frames; ++i) {
        if (play.each) play.each(*driver, i, focus);
        const Scene& scene = driver->session().engine().scenes().activeScene();
        // Both renderers get the same time step and the same focus before either draws; otherwise
        // animations or the focus ring could differ for reasons unrelated to kept frames.
        for (SceneRenderer* r : {&full, &part}) {
            r->advance(scene, HeadlessDriver::frameSeconds);
            r->setFocus(focus);
        }
        full.render(scene);
        part.render(scene);
        // Frame 0 has no earlier picture to build on and is left out, hence the division by
        // `frames - 1` below: a play of 45 frames is measured against 44 * 518400 pixels.
        if (i > 0) drawnPixels += part.painter().lastDrawnPixels();
        const size_t off = differing(pixels(whole), pixels(kept));
        ASSERT_EQ(off, 0u) << "pixels that differ after frame " << i;
        // The session steps once, after both pictures are compared, so both renderers see the same
        // state and frame 0 shows what `setUp` left.
        driver->session().step(HeadlessDriver::frameSeconds);
    }
    // The point of it: far fewer pixels drawn than the whole picture every frame.
    RecordProperty("drawnShare", std::to_string(static_cast<double>(drawnPixels) / (540.0 * 960 * (play.frames - 1))));
}

// Each name becomes part of a test's name, so it must be unique here and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Plays, KeptFramesGameTest,
                         ::testing::Values(Play{"IdleOnThePadWithSmokeLampsAndAFillingSilo",
                                                [](HeadlessDriver& d) {
                                                    d.execute("set currentSilo 40");
                                                    d.execute("set siloSpeed 20");
                                                },
                                                45, nullptr},
                                           Play{"TheFocusRingMovesOverTheButtons", nullptr, 24,
                                                [](HeadlessDriver& d, int i, const Button*& focus) {
                                                    const std::vector<Button*> ring = KeyboardFocus::readingOrder(
                                                        d.session().engine().scenes().activeScene());
                                                    // Each button keeps the focus for four frames:
                                                    // frames 0 to 3 take index 0, frame 4 takes index 1,
                                                    // and with three buttons frame 12 is back at 0. An
                                                    // empty ring leaves the focus as it was and avoids a
                                                    // modulo by zero.
                                                    if (!ring.empty())
                                                        focus = ring[static_cast<size_t>(i / 4) % ring.size()];
                                                }},
                                           Play{"TheUpgradeScreenSlidesInAndOut", nullptr, 50,
                                                [](HeadlessDriver& d, int i, const Button*&) {
                                                    // The screen has 28 frames before Escape at frame
                                                    // 30, and 20 more are compared from there on.
                                                    if (i == 2) d.execute("key U");
                                                    if (i == 30) d.execute("key Escape");
                                                }},
                                           Play{"ALaunchFromThePadIntoTheSky",
                                                [](HeadlessDriver& d) {
                                                    d.execute("gauge 0.6");
                                                    d.execute("click launchButton");
                                                },
                                                60, nullptr}),
                         [](const ::testing::TestParamInfo<Play>& info) { return std::string(info.param.name); });

// A small scene of its own: what did not change is not drawn again.
class KeptFramesTest : public RenderFixture {
protected:
    KeptFramesTest() {
        renderer->keepFrames(true);
        GameObject& canvas = scene().createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& a = scene().createObject("a", &canvas);
        a.transform().localPosition = {-250, 300, 0};
        left = &a.addComponent<Sprite>();
        left->size = {300, 200};
        left->color = {0.2f, 0.5f, 0.9f, 1};
        GameObject& b = scene().createObject("b", &canvas);
        b.transform().localPosition = {250, -300, 0};
        auto& label = b.addComponent<Label>();
        label.size = {400, 120};
        label.fontSize = 80;
        label.text = "42";
        label.color = {1, 1, 1, 1};
        text = &label;
    }
    // Returns whether the renderer drew anything, and flushes so that pixels read afterwards are
    // up to date.
    bool render() {
        const bool drawn = renderer->render(scene());
        SDL_RenderFlush(target->renderer());
        return drawn;
    }
    Sprite* left = nullptr;
    Label* text = nullptr;
};

TEST_F(KeptFramesTest, AnUnchangedPictureIsNotDrawnAgainAndAChangeDrawsOnlyItsPlace) {
    ASSERT_TRUE(render()) << "the first frame draws all";
    EXPECT_EQ(renderer->painter().lastDrawnPixels(), static_cast<long long>(kWidth) * kHeight);
    render();  // the sprite's face now comes from a kept texture
    EXPECT_FALSE(render()) << "nothing changed: nothing drawn, nothing to present";
    EXPECT_FALSE(render());

    left->color = {0.9f, 0.2f, 0.2f, 1};
    ASSERT_TRUE(render());
    render();
    EXPECT_GT(red(atCanvas(-250, 300)), 200) << "the new colour shows";
    // A whole redraw would count four times this limit.
    EXPECT_LT(renderer->painter().lastDrawnPixels(), static_cast<long long>(kWidth) * kHeight / 4)
        << "only about the sprite's own place is drawn";
    EXPECT_FALSE(render());

    text->text = "";
    ASSERT_TRUE(render());
    EXPECT_EQ(brightness(atCanvas(250, -300)), 0) << "what is gone is drawn over with what lies under it";
    EXPECT_FALSE(render());

    // The render just before drew nothing, so the full count below can only come from this call.
    renderer->invalidate();  // the window was uncovered
    ASSERT_TRUE(render());
    EXPECT_EQ(renderer->painter().lastDrawnPixels(), static_cast<long long>(kWidth) * kHeight);
}

// A camera that moves changes the whole world: the frame is drawn whole without looking for
// what stayed, and the first still frame after it compares again.
TEST_F(KeptFramesTest, AFrameSeenFromAMovedCameraIsDrawnWholeAndAStillOneComparesAgain) {
    const long long whole = static_cast<long long>(kWidth) * kHeight;
    render();
    render();
    EXPECT_FALSE(render());
    EXPECT_FALSE(renderer->world().viewMoved());

    // Each x differs from the one before, so every pass sees a moved view.
    for (float x : {0.5f, 1.0f, 1.5f}) {
        camera->transform().localPosition = {x, 0, -10};
        ASSERT_TRUE(render());
        EXPECT_TRUE(renderer->world().viewMoved());
        EXPECT_EQ(renderer->painter().lastDrawnPixels(), whole);
    }
    // The view is compared with the previous frame's, not the starting one: x is still 1.5, yet
    // nothing is drawn.
    EXPECT_FALSE(render()) << "the camera stopped: nothing new to draw";
    EXPECT_FALSE(renderer->world().viewMoved());
    camera->orthographicSize = 6;  // a zoom moves the view too
    ASSERT_TRUE(render());
    EXPECT_TRUE(renderer->world().viewMoved());
}

}  // namespace
