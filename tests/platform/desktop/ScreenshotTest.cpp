/*
 * Runs the screenshot and window entry points as a user would and judges them by their exit code,
 * their error text and what they leave on disk. Pictures are loaded back and their distinct
 * colours counted, which tells a drawn scene from a blank one without comparing against stored
 * images. Each test works in a temporary folder of its own, and environment variables are changed
 * through a guard that puts them back. Window runs use SDL's dummy video driver and a frame limit,
 * so they need no display and end by themselves.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/desktop/WindowPlacement.hpp"
#include "platform/store/SaveFolder.hpp"
#include "platform/store/SqliteStore.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "app/GameSession.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "app/WindowApp.hpp"
#include "platform/desktop/DesktopDemoScene.hpp"
#include "platform/engine/Log.hpp"
#include "scenes/SceneRegistry.hpp"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the length of a test.
class EnvVar {
public:
    // Remembers the present value, then sets the new one, or removes the variable when value is
    // null. The old text is copied because setenv may invalidate the pointer that getenv returned.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        // A variable that was not set before is removed again, not left behind as an empty one.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set, which differs from being set to an empty text.
    std::optional<std::string> old_;
};

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() {
        Log::setEchoToStderr(false);
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("rc-shot-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    ~ScreenshotTest() override {
        // The overload with an error code reports a failure without throwing, since an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
        Log::setEchoToStderr(true);
    }

    // Distinct colours of a PNG, or -1 when it does not load.
    static long distinctColours(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded == nullptr) return -1;
        // One known 32-bit layout lets each pixel be read as a single uint32_t, whatever format
        // the PNG was loaded in.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        std::set<uint32_t> colours;
        for (int y = 0; y < s->h; ++y) {
            // Rows are pitch bytes apart, which can be more than 4 * w, so the row start is
            // computed in bytes before the cast.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            // The mask drops alpha, so two pixels that differ only in opacity count as one colour.
            for (int x = 0; x < s->w; ++x) colours.insert(row[x] & 0xFFFFFF);
        }
        SDL_FreeSurface(s);
        return static_cast<long>(colours.size());
    }

    fs::path dir;
};

TEST_F(ScreenshotTest, TheDemoSceneRendersToAPictureFullOfColour) {
    ScreenshotOptions o;
    o.file = (dir / "demo.png").string();
    o.afterSeconds = 0.5;
    o.scene = DesktopDemoScene::name;
    std::ostringstream err;
    ASSERT_EQ(renderScreenshot(o, err), 0) << err.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_GT(distinctColours(o.file), 200) << "sky gradient, scenery, rocket and HUD";
}

TEST_F(ScreenshotTest, EveryBuiltSceneRendersAPictureThatIsNotBlank) {
    std::vector<std::string> names = {SceneRegistry::firstScene(), "Loading", "Earth", "IntoSpace", "SpaceStation",
                                      "MoonColony", "MarsColony", "PlutoBase", "AlphaPlanet", "LandingMoon",
                                      "LandingMars", "LandingPluto", "LandingAlpha"};
    std::vector<std::string> built;
    {
        // A throwaway session tells which of the names have a scene. The first scene may also
        // stand in the list, so a name already taken is skipped, and the block ends the session
        // before any picture is made.
        SimulatedDevice device(DateTime::fromParts(2026, 3, 14, 9, 30, 0));
        GameSession::Options o;
        o.services.put<Device>(device);
        GameSession probe(std::move(o));
        for (const std::string& n : names)
            if (probe.engine().scenes().hasScene(n) && std::find(built.begin(), built.end(), n) == built.end())
                built.push_back(n);
    }
    // Added without asking the session, so the gallery is always among the pictures.
    built.push_back(DesktopDemoScene::galleryName);
    for (const std::string& n : built) {
        SCOPED_TRACE(n);
        ScreenshotOptions o;
        o.file = (dir / (n + ".png")).string();
        o.afterSeconds = 1;
        o.scene = n;
        o.width = 270;
        o.height = 480;
        std::ostringstream err;
        ASSERT_EQ(renderScreenshot(o, err), 0) << err.str();
        // A blank picture has one colour; six is a low bar that even a sparse scene must reach.
        EXPECT_GE(distinctColours(o.file), 6) << "a blank picture";
    }
}

TEST_F(ScreenshotTest, BadRequestsFailWithAClearMessageAndNoFile) {
    // One refused request: its options, the exit code expected and a piece of the message that
    // must appear.
    struct Case {
        const char* what;
        ScreenshotOptions options;
        int code;
        const char* message;
    };
    const std::string file = (dir / "x.png").string();
    // Code 2 stands for a request refused for what it asks, code 1 for a sound request whose file
    // cannot be written. The options are filled in order: file, seconds, scene, width, height.
    const Case cases[] = {
        {"no file", {"", 1, "", 540, 960}, 2, "needs a file name"},
        {"negative time", {file, -1, "", 540, 960}, 2, "--after"},
        {"time that is not a number", {file, std::nan(""), "", 540, 960}, 2, "--after"},
        {"tiny picture", {file, 1, "", 4, 4}, 2, "picture size"},
        {"unknown scene", {file, 1, "Nowhere", 540, 960}, 2, "no scene named \"Nowhere\""},
        {"folder that does not exist", {(dir / "missing" / "x.png").string(), 0, "", 540, 960}, 1, "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream err;
        EXPECT_EQ(renderScreenshot(c.options, err), c.code);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        const std::string text = err.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one line";
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(ScreenshotTest, AScreenshotLeavesThePlayersSavesAlone) {
    // Neither folder exists yet, so anything saved under the player's usual places would create
    // one and show up in the checks below.
    EnvVar data("XDG_DATA_HOME", (dir / "data").c_str());
    EnvVar home("HOME", (dir / "home").c_str());
    ScreenshotOptions o;
    o.file = (dir / "shot.png").string();
    o.afterSeconds = 0.2;
    std::ostringstream err;
    ASSERT_EQ(renderScreenshot(o, err), 0) << err.str();
    EXPECT_FALSE(fs::exists(dir / "data"));
    EXPECT_FALSE(fs::exists(dir / "home"));
}

TEST_F(ScreenshotTest, WithoutADisplayTheWindowSaysSoInOneLineAndPointsToTheHeadlessDriver) {
    // Null removes the variable. All three must go, or a display or driver from the surrounding
    // session would let the window open.
    EnvVar display("DISPLAY", nullptr);
    EnvVar wayland("WAYLAND_DISPLAY", nullptr);
    EnvVar driver("SDL_VIDEODRIVER", nullptr);
    std::ostringstream err;
    EXPECT_EQ(runWindow(WindowOptions{}, err), 3);
    const std::string text = err.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_NE(err.str().find("no display"), std::string::npos);
    EXPECT_NE(err.str().find("rocket-colony headless"), std::string::npos);
}

TEST_F(ScreenshotTest, TheWindowRunsOnTheDummyDriverAndClosesCleanly) {
    // The dummy driver: a window without a display, drawn by the software renderer.
    EnvVar driver("SDL_VIDEODRIVER", "dummy");
    EnvVar audio("SDL_AUDIODRIVER", "dummy");
    WindowOptions o;
    o.saveDir = (dir / "saves").string();
    o.scene = DesktopDemoScene::name;
    o.sound = false;
    o.maxFrames = 5;
    std::ostringstream err;
    EXPECT_EQ(runWindow(o, err), 0) << err.str();
    EXPECT_TRUE(fs::exists(dir / "saves")) << "the saves live where asked";
}

// The window opens where it was left; a corner on a display that is gone falls
// back onto the one there is (the dummy driver has one display at 0,0).
TEST_F(ScreenshotTest, TheWindowComesBackWhereItWasLeftOrOnAVisibleDisplay) {
    EnvVar driver("SDL_VIDEODRIVER", "dummy");
    EnvVar audio("SDL_AUDIODRIVER", "dummy");
    const fs::path saves = dir / "saves";
    WindowOptions o;
    o.saveDir = saves.string();
    o.scene = DesktopDemoScene::name;
    o.sound = false;
    o.maxFrames = 3;
    o.width = 400;
    o.height = 700;
    std::ostringstream err;
    ASSERT_EQ(runWindow(o, err), 0) << err.str();
    // Opens the store anew on each call, so it sees what the finished run left on disk. A store
    // that cannot be opened throws, which keeps that apart from a store without a placement.
    auto read = [&] {
        auto opened = SqliteStore::open(saves / SaveFolder::kPlainFile, SqliteStore::Mode::Plain);
        if (!opened.store) throw std::runtime_error(opened.error);
        return WindowPlacement::load(*opened.store);
    };
    auto first = read();
    ASSERT_TRUE(first) << "the placement is kept at close";
    EXPECT_EQ(first->width, 400);
    EXPECT_EQ(first->height, 700);
    EXPECT_FALSE(first->fullscreen);
    {
        // Edits the kept placement between two runs. The width of 450 matches neither the 400
        // asked for first nor the 540 asked for next, so finding it afterwards proves it came from
        // the store. The store is closed at the end of the block, before the next run opens it.
        auto opened = SqliteStore::open(saves / SaveFolder::kPlainFile, SqliteStore::Mode::Plain);
        WindowPlacement gone = *first;
        gone.x = 50000;
        gone.y = 50000;
        gone.width = 450;
        gone.save(*opened.store);
        opened.store->commit();
    }
    o.width = 540;  // the defaults: the kept placement wins
    o.height = 960;
    ASSERT_EQ(runWindow(o, err), 0) << err.str();
    auto second = read();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width, 450) << "the kept size came back";
    // The exact corner is left open; the bound only has to be far below the 50000 that was stored.
    EXPECT_LT(second->x, 5000) << "moved back onto the display";
    EXPECT_LT(second->y, 5000);
}

}  // namespace
