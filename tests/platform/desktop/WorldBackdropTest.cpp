#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/HeadlessDriver.hpp"
#include "platform/desktop/OffscreenTarget.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/VisualRocket.hpp"

namespace {

// The launch scene of the real game drawn at the window's size: what stands
// still comes from the backdrop once it is made, the picture stays the same,
// and a flying rocket's moving camera makes no backdrops.
class WorldBackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        TTF_Init();
        HeadlessDriver::Options o;
        o.skipIntro = true;
        o.clock = "3/14/2026 9:30:00 AM";
        o.skipIntro = true;  // past the tutorial and today's daily reward
        driver = std::make_unique<HeadlessDriver>(o);
        ASSERT_EQ(driver->execute("frames 120"), "ok");
        ASSERT_EQ(driver->execute("scene"), "Earth");
    }
    void TearDown() override {
        driver.reset();
        TTF_Quit();
        Log::setEchoToStderr(true);
    }

    const Scene& scene() { return driver->session().engine().scenes().activeScene(); }
    // The rocket's body comes from a kept picture of its own from its second
    // frame on, whose edge pixels can lie a sub-row of coverage apart from a
    // direct drawing (TheRocketOnThePad... below): the backdrop's pictures leave it out.
    void hideRockets() {
        for (VisualRocket* rocket : driver->session().engine().scenes().activeScene().findComponents<VisualRocket>()) {
            rocket->setEnabled(false);
        }
    }

    static std::vector<uint32_t> pixels(const OffscreenTarget& t) {
        SDL_RenderFlush(t.renderer());
        std::vector<uint32_t> out;
        for (int y = 0; y < t.height(); ++y) {
            for (int x = 0; x < t.width(); ++x) out.push_back(t.pixel(x, y));
        }
        return out;
    }

    // Pixels that differ by more than the rounding of kept textures (the UI's
    // faces and texts come from them from their second frame on).
    static size_t differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            for (int shift : {16, 8, 0}) {
                const int x = static_cast<int>((a[i] >> shift) & 0xFF), y = static_cast<int>((b[i] >> shift) & 0xFF);
                if (std::abs(x - y) > 6) {
                    ++n;
                    break;
                }
            }
        }
        return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
    }

    // Pixels apart by more than the rounding of kept pictures, and the largest difference of a channel.
    struct EdgeDifference {
        size_t pixels = 0;
        int largest = 0;
    };
    static EdgeDifference edgeDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        EdgeDifference d;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            int most = 0;
            for (int shift : {16, 8, 0}) {
                most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                               static_cast<int>((b[i] >> shift) & 0xFF)));
            }
            d.pixels += most > 6;
            d.largest = std::max(d.largest, most);
        }
        return d;
    }

    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(WorldBackdropTest, OnThePadTheBackdropIsReusedAndThePictureIsUnchanged) {
    hideRockets();
    OffscreenTarget direct(540, 960);
    SceneRenderer once(direct.renderer());
    once.render(scene());
    const std::vector<uint32_t> expected = pixels(direct);
    EXPECT_EQ(once.world().backdropsMade(), 0) << "a first frame draws everything itself";

    OffscreenTarget cached(540, 960);
    SceneRenderer renderer(cached.renderer());
    for (int i = 0; i < 5; ++i) renderer.render(scene());
    EXPECT_EQ(renderer.world().backdropsMade(), 1);
    EXPECT_EQ(renderer.world().backdropHits(), 4);
    EXPECT_EQ(differing(pixels(cached), expected), 0u) << "pixels that differ from the picture drawn without the backdrop";
}

TEST_F(WorldBackdropTest, AFillingSiloKeepsTheBackdropAndShowsItsLevelAsDrawnWithout) {
    hideRockets();
    ASSERT_EQ(driver->execute("set currentSilo 50"), "ok");
    ASSERT_EQ(driver->execute("set siloSpeed 30"), "ok");  // a visible rise in every frame
    OffscreenTarget cached(540, 960);
    SceneRenderer renderer(cached.renderer());
    for (int i = 0; i < 20; ++i) {
        driver->session().step(HeadlessDriver::frameSeconds);
        renderer.render(scene());
    }
    EXPECT_EQ(renderer.world().backdropsMade(), 1) << "the fuel level is no reason for a new backdrop";
    EXPECT_EQ(renderer.world().backdropHits(), 19);

    OffscreenTarget direct(540, 960);
    SceneRenderer once(direct.renderer());
    once.render(scene());
    EXPECT_EQ(differing(pixels(cached), pixels(direct)), 0u) << "pixels that differ from the picture drawn without the backdrop";
}

TEST_F(WorldBackdropTest, AMovingCameraMakesNoBackdropAndAStillOneMakesItAgain) {
    OffscreenTarget target(540, 960);
    SceneRenderer renderer(target.renderer());
    for (int i = 0; i < 3; ++i) renderer.render(scene());
    ASSERT_EQ(renderer.world().backdropsMade(), 1);
    ASSERT_EQ(driver->execute("gauge 0.5"), "ok");
    ASSERT_EQ(driver->execute("click launchButton"), "ok");
    ASSERT_EQ(driver->execute("frames 30"), "ok");  // the camera follows the rocket up
    const long long hits = renderer.world().backdropHits();
    for (int i = 0; i < 20; ++i) {
        driver->session().step(HeadlessDriver::frameSeconds);
        renderer.render(scene());
    }
    EXPECT_EQ(renderer.world().backdropsMade(), 1) << "no backdrop while the camera moves";
    EXPECT_EQ(renderer.world().backdropHits(), hits);
}

// The rocket's body (all but its flames) is drawn once into a picture of its
// own and copied from its second frame on: the same rocket to the eye, a few
// of its anti-aliased edge pixels a sub-row of coverage apart; one that turns
// from frame to frame is drawn directly and makes no picture.
TEST_F(WorldBackdropTest, TheRocketOnThePadComesFromAKeptPictureThatLooksAsDrawn) {
    OffscreenTarget direct(540, 960);
    SceneRenderer once(direct.renderer());
    once.render(scene());
    EXPECT_EQ(once.world().pictureHits(), 0) << "a first frame draws everything itself";

    OffscreenTarget kept(540, 960);
    SceneRenderer renderer(kept.renderer());
    for (int i = 0; i < 4; ++i) renderer.render(scene());
    EXPECT_EQ(renderer.world().pictureHits(), 3) << "from the second frame on the rocket is copied";
    const std::vector<uint32_t> a = pixels(direct), b = pixels(kept);
    const EdgeDifference d = edgeDifference(a, b);
    const size_t edges = d.pixels;
    const int largest = d.largest;
    EXPECT_LE(edges, 100u) << "only edge pixels of the rocket differ";
    EXPECT_LE(largest, 48) << "by at most a sub-row of coverage";

    // Turning a little every frame, as a falling rocket does: drawn directly.
    const long long hits = renderer.world().pictureHits();
    for (int i = 0; i < 4; ++i) {
        for (VisualRocket* rocket : driver->session().engine().scenes().activeScene().findComponents<VisualRocket>()) {
            rocket->gameObject().transform().setLocalEulerAngles({0, 0, 3.0f * static_cast<float>(i + 1)});
        }
        renderer.render(scene());
    }
    EXPECT_EQ(renderer.world().pictureHits(), hits);
}

// A colony's still geometry (the station's 105 modules, the ground) comes
// from kept pictures of each shape from its second frame on, placed where the
// shape was drawn: the same picture as a direct drawing, but for the rounding
// of a picture's own colours at the anti-aliased edges. A camera that moves
// every frame draws the shapes directly.
TEST_F(WorldBackdropTest, ABuiltColonyFromKeptPicturesLooksAsDrawnDirectly) {
    for (const char* flag : {"reachedSpace", "landedMoon", "landedMars", "landedPluto"}) {
        ASSERT_EQ(driver->execute(std::string("set ") + flag + " true"), "ok");
    }
    ASSERT_EQ(driver->execute("set spaceStationLevel 105"), "ok");
    ASSERT_EQ(driver->execute("load SpaceStation"), "ok");
    for (int i = 0; i < 300 && driver->execute("scene") != "SpaceStation"; ++i) driver->execute("frames 1");
    ASSERT_EQ(driver->execute("scene"), "SpaceStation");
    ASSERT_EQ(driver->execute("frames 90"), "ok");  // the camera settles on the station

    OffscreenTarget direct(540, 960);
    SceneRenderer once(direct.renderer());
    once.render(scene());
    EXPECT_EQ(once.world().shapeHits(), 0) << "a first frame draws everything itself";

    OffscreenTarget kept(540, 960);
    SceneRenderer renderer(kept.renderer());
    for (int i = 0; i < 3; ++i) renderer.render(scene());
    EXPECT_GE(renderer.world().shapeHits(), 2 * 105) << "the modules come from their pictures";
    const std::vector<uint32_t> a = pixels(direct), b = pixels(kept);
    ASSERT_EQ(a.size(), b.size());
    const EdgeDifference d = edgeDifference(a, b);
    const size_t edges = d.pixels;
    const int largest = d.largest;
    EXPECT_LE(edges, 20u) << "only a few edge pixels differ by more than the rounding of a picture's colours";
    EXPECT_LE(largest, 24) << "and those by little";

    // Panning every frame: no shape is copied from a picture.
    Camera* camera = Camera::main(scene());
    ASSERT_NE(camera, nullptr);
    const long long hits = renderer.world().shapeHits();
    for (int i = 0; i < 4; ++i) {
        camera->transform().setPosition(camera->transform().position() + Vec3{0.05f, 0, 0});
        renderer.render(scene());
    }
    EXPECT_EQ(renderer.world().shapeHits(), hits);
}

}  // namespace
