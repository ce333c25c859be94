/*
 * Checks that a window's place, size and full-screen flag survive a round trip through a
 * MemoryStore, that a placement is fitted to a list of displays, and that it is scaled by a
 * percentage. Placements are built with at() or filled in by hand and then compared field by
 * field. The fitting cases share one two-display layout and run as a parameterized suite.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/WindowPlacement.hpp"
#include "platform/store/MemoryStore.hpp"

namespace {

using Rect = WindowPlacement::Rect;

WindowPlacement at(int x, int y, int w, int h, bool full = false) {
    WindowPlacement p;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.fullscreen = full;
    return p;
}

TEST(WindowPlacement, ComesBackAsItWasStored) {
    MemoryStore plain;
    EXPECT_FALSE(WindowPlacement::load(plain)) << "nothing stored yet";
    // The negative x is valid: a display to the left of the first one has negative coordinates, so
    // load() must not take it for damage.
    at(-1200, 40, 600, 1000, true).save(plain);
    const auto back = WindowPlacement::load(plain);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -1200);
    EXPECT_EQ(back->y, 40);
    EXPECT_EQ(back->width, 600);
    EXPECT_EQ(back->height, 1000);
    EXPECT_TRUE(back->fullscreen);
}

TEST(WindowPlacement, AnUnusableStoredSizeIsIgnored) {
    // Either side alone is enough to refuse the pair: 89 fails beside a good height of 960, and
    // 9000 fails beside a good width of 540.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {89, 960}, {540, 9000}, {-5, 960}}) {
        MemoryStore plain;
        at(10, 10, w, h).save(plain);
        EXPECT_FALSE(WindowPlacement::load(plain)) << w << "x" << h;
    }
}

struct FitCase {
    const char* name;
    WindowPlacement wanted;
    WindowPlacement expected;
};

class WindowPlacementFit : public ::testing::TestWithParam<FitCase> {};

// Two displays side by side: 1920x1080 and, on its left, 1280x1024.
const std::vector<Rect> kDisplays = {{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};

TEST_P(WindowPlacementFit, KeepsTheWindowWhereThePlayerCanReachIt) {
    const WindowPlacement got = GetParam().wanted.fitTo(kDisplays);
    const WindowPlacement& e = GetParam().expected;
    EXPECT_EQ(got.x, e.x);
    EXPECT_EQ(got.y, e.y);
    EXPECT_EQ(got.width, e.width);
    EXPECT_EQ(got.height, e.height);
    EXPECT_EQ(got.fullscreen, e.fullscreen);
}

// A window that must move is centred on the first display: (1920 - 540) / 2 = 690 and (1080 - 960)
// / 2 = 60. At x = 1800, 120 pixels remain visible, which is enough to leave it alone. At y = -500
// the lower part still reaches the display, but the top edge does not, so it moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementFit,
    ::testing::Values(FitCase{"OnTheFirstDisplay", at(100, 50, 540, 960), at(100, 50, 540, 960)},
                      FitCase{"OnTheSecondDisplay", at(-1000, 20, 540, 960), at(-1000, 20, 540, 960)},
                      FitCase{"PartlyOffTheEdgeButGrabbable", at(1800, 10, 540, 960), at(1800, 10, 540, 960)},
                      FitCase{"OnADisplayThatIsGone", at(4000, 200, 540, 960), at(690, 60, 540, 960)},
                      FitCase{"TitleBarAboveEveryDisplay", at(100, -500, 540, 960), at(690, 60, 540, 960)},
                      FitCase{"TallerThanItsDisplay", at(-1200, 0, 540, 1500), at(-1200, 0, 540, 1024)},
                      FitCase{"GoneAndFullScreen", at(9000, 9000, 540, 960, true), at(690, 60, 540, 960, true)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacement, TheInterfaceSizeScalesTheUsualWindowAboutItsCentre) {
    WindowPlacement p;
    p.x = 100, p.y = 50, p.width = 700, p.height = 1000, p.fullscreen = true;
    // The result's size comes from a usual 540x960, not from p's 700x1000: 150% gives 810x1440.
    // The centre stays at (450, 550), so the corner lands at (45, -170).
    const WindowPlacement big = p.scaledTo(150);
    EXPECT_EQ(big.width, 810);
    EXPECT_EQ(big.height, 1440);
    EXPECT_EQ(big.x + big.width / 2, p.x + p.width / 2);
    EXPECT_EQ(big.y + big.height / 2, p.y + p.height / 2);
    EXPECT_TRUE(big.fullscreen);
    const WindowPlacement small = p.scaledTo(75);
    EXPECT_EQ(small.width, 405);
    EXPECT_EQ(small.height, 720);
    // Too tall for a 1080-pixel display: fitted to it.
    const WindowPlacement fitted = big.fitTo({{0, 0, 1920, 1080}});
    EXPECT_EQ(fitted.height, 1080);
}

TEST(WindowPlacement, WithoutDisplaysStaysAsItIs) {
    // With displays present this same placement is moved to (690, 60); an empty list gives nothing
    // to fit to.
    const WindowPlacement got = at(4000, 200, 540, 960).fitTo({});
    EXPECT_EQ(got.x, 4000);
    EXPECT_EQ(got.width, 540);
}

}  // namespace
