/*
 * Checks where a widget ends up on the canvas, which points count as inside it, how much of a fill
 * it shows, and how window points map to canvas points. The rect cases build a chain of nested
 * objects and compare the sprite's canvas rect with one worked out by hand. Canvas points have
 * their origin in the middle, with y upwards, on an area 1080 wide and 1920 high.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "support/CaseName.hpp"

namespace {

struct Level {
    Vec2 position;
    Vec2 scale{1, 1};
};

struct RectCase {
    const char* what;
    std::vector<Level> chain;  // from below the canvas down to the widget's object
    Vec2 size;
    Rect expected;
};

class WidgetRectTest : public UiTestScene, public ::testing::WithParamInterface<RectCase> {};

TEST_P(WidgetRectTest, CanvasRectFollowsParentsPositionsAndScales) {
    const RectCase& c = GetParam();
    GameObject& canvas = makeCanvas();
    // The canvas's own transform never moves its widgets.
    canvas.transform().localPosition = {500, 500, 0};
    canvas.transform().localScale = {3, 3, 3};
    GameObject* parent = &canvas;
    // Each new object becomes the parent of the next and the sprite is added to the last one, so
    // the last level's position and scale are the widget's own.
    for (const Level& level : c.chain) parent = &makeObject("level", *parent, level.position, level.scale);
    Sprite& sprite = parent->addComponent<Sprite>();
    sprite.size = c.size;

    const Rect r = sprite.canvasRect();
    EXPECT_FLOAT_EQ(r.center.x, c.expected.center.x) << c.what;
    EXPECT_FLOAT_EQ(r.center.y, c.expected.center.y) << c.what;
    EXPECT_FLOAT_EQ(r.size.x, c.expected.size.x) << c.what;
    EXPECT_FLOAT_EQ(r.size.y, c.expected.size.y) << c.what;
}

// The row with three levels, traced: x = 10 + 2 * (5 + 3 * 1) = 26 and y = 0 + 2 * (5 + 3 * 1) =
// 16, while the size 1 by 2 grows by 2 * 3 to 6 by 12. In the mirrored row the -1 turns x into
// -100 but the width stays 20.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WidgetRectTest,
    ::testing::Values(
        RectCase{"on the canvas", {{{100, -200}}}, {300, 100}, {{100, -200}, {300, 100}}},
        RectCase{"offset parent", {{{50, 60}}, {{10, 20}}}, {30, 40}, {{60, 80}, {30, 40}}},
        RectCase{
            "scaled parent scales offset and size", {{{0, 0}, {2, 2}}, {{10, 20}}}, {30, 40}, {{20, 40}, {60, 80}}},
        RectCase{
            "uneven scales multiply", {{{100, 0}, {0.5f, 2}}, {{100, 10}, {2, 1}}}, {10, 10}, {{150, 20}, {10, 20}}},
        RectCase{"three levels", {{{10, 0}, {2, 2}}, {{5, 5}, {3, 3}}, {{1, 1}}}, {1, 2}, {{26, 16}, {6, 12}}},
        RectCase{"mirrored parent keeps a positive size",
                 {{{0, 0}, {-1, 1}}, {{100, 0}}},
                 {20, 10},
                 {{-100, 0}, {20, 10}}}),
    [](const auto& info) { return caseName(info.param.what); });

TEST_F(UiTestScene, ContainsCanvasPointIncludesEdgesOnly) {
    GameObject& canvas = makeCanvas();
    GameObject& panel = makeObject("panel", canvas, {100, 100}, {2, 2});
    Sprite& s = makeWidget<Sprite>("s", panel, {10, 0}, {50, 20});  // centre (120, 100), size (100, 40)

    EXPECT_TRUE(s.containsCanvasPoint({120, 100}));
    EXPECT_TRUE(s.containsCanvasPoint({70, 80}));    // corner
    EXPECT_TRUE(s.containsCanvasPoint({170, 120}));  // opposite corner
    EXPECT_FALSE(s.containsCanvasPoint({170.5f, 100}));
    EXPECT_FALSE(s.containsCanvasPoint({120, 79.5f}));
    EXPECT_FALSE(s.containsCanvasPoint({10, 0}));  // its local position, not its place on the canvas
}

// The rect shrinks to the very point asked for, so inclusive edges alone would count it as inside;
// a rect without size has to be refused separately.
TEST_F(UiTestScene, WidgetScaledToNothingContainsNoPoint) {
    GameObject& canvas = makeCanvas();
    GameObject& panel = makeObject("panel", canvas, {0, 0}, {0, 0});  // a pop-up before it opens
    Sprite& s = makeWidget<Sprite>("s", panel, {0, 0}, {200, 200});
    EXPECT_FALSE(s.containsCanvasPoint({0, 0}));
}

TEST_F(UiTestScene, RaycastTargetDefaultsByKind) {
    GameObject& canvas = makeCanvas();
    EXPECT_FALSE(makeWidget<Label>("l", canvas, {}, {1, 1}).raycastTarget);
    EXPECT_TRUE(makeWidget<Sprite>("s", canvas, {}, {1, 1}).raycastTarget);
    EXPECT_TRUE(makeWidget<Button>("b", canvas, {}, {1, 1}).raycastTarget);
}

TEST(SpriteTest, ShownFillIsHeldToRange) {
    Engine engine;
    Sprite& s = engine.scenes().activeScene().createObject("bar").addComponent<Sprite>();
    s.fillAmount = 0.25f;
    EXPECT_EQ(s.shownFill(), 1.0f);  // no fill method: whole
    s.fillMethod = Sprite::FillMethod::Horizontal;
    EXPECT_EQ(s.shownFill(), 0.25f);
    s.fillAmount = 1.5f;
    EXPECT_EQ(s.shownFill(), 1.0f);
    s.fillAmount = -0.5f;
    EXPECT_EQ(s.shownFill(), 0.0f);
}

TEST(CanvasTest, WindowMappingLetterboxesAndRoundTrips) {
    // A landscape window: the canvas is fitted to the height and centred.
    const Vec2 window{1920, 960};
    // The smaller ratio wins: 960 / 1920 = 0.5 against 1920 / 1080, about 1.78. The canvas is then
    // 540 pixels wide in the window, its left edge 270 pixels left of the middle, which is the
    // point used for topLeft below.
    EXPECT_FLOAT_EQ(Canvas::windowScale(window), 0.5f);
    const Vec2 centre = Canvas::windowToCanvasPoint({960, 480}, window);
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 0);
    const Vec2 topLeft = Canvas::windowToCanvasPoint({960 - 270, 0}, window);
    EXPECT_FLOAT_EQ(topLeft.x, -540);
    EXPECT_FLOAT_EQ(topLeft.y, 960);
    const Vec2 back = Canvas::canvasToWindowPoint({123, -456}, window);
    const Vec2 again = Canvas::windowToCanvasPoint(back, window);
    EXPECT_FLOAT_EQ(again.x, 123);
    EXPECT_FLOAT_EQ(again.y, -456);
    // A window without size gives a scale of 0, which the mapping could not divide by, so the
    // canvas centre is the answer.
    EXPECT_EQ(Canvas::windowToCanvasPoint({5, 5}, {0, 0}), Vec2::zero());  // minimised window
}

}  // namespace
