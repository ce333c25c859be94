/*
 * Builds small screens in code, lets the engine take one step and compares what LayoutCheck
 * reports with the problems expected. Most rules are rows of one table, each a builder and its
 * list of problem kinds; the case with a camera and the one about the texts' boxes have tests of
 * their own. A fixed text measure replaces real fonts, so widths can be worked out by hand: one
 * canvas unit is half a window pixel, and a character at size 48 is 28.8 units wide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/LayoutCheck.hpp"
#include "platform/ui/Touchable.hpp"
#include "platform/ui/WidgetKit.hpp"
#include "support/BehaviourFixture.hpp"
#include "support/CaseName.hpp"

// The layout rules on small screens of their own. Texts are measured as if every
// character were 0.6 of the font size wide and the line 1.2 of it high.
namespace {

// Five characters at 24 px give 0.6 x 24 x 5 = 72 wide and 1.2 x 24 = 28.8 high. The last argument
// makes no difference to the size.
Vec2 measure(std::string_view text, int px, bool) {
    return {0.6f * static_cast<float>(px) * static_cast<float>(text.size()), 1.2f * static_cast<float>(px)};
}

// Alpha 1 matters: the same colour at 0.9 is reported as seeThrough in one of the cases.
const Color kSolid{0.1f, 0.1f, 0.2f, 1};

struct Case {
    const char* name;
    // Builds the screen on the canvas; the kinds of problem it must give, in order.
    void (*build)(GameObject& canvas);
    // Compared as a whole, so an extra, missing or reordered problem fails the case; an empty list
    // means that nothing may be reported.
    std::vector<std::string> kinds;
};

class LayoutCheckTest : public BehaviourFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(LayoutCheckTest, FindsWhatIsWrong) {
    GameObject& canvas = object("Canvas");
    canvas.addComponent<Canvas>();
    GetParam().build(canvas);
    // One step has to run between building the screen and checking it.
    step();
    std::vector<std::string> kinds;
    std::string all;
    const LayoutCheck check(scene(), measure);
    for (const LayoutCheck::Problem& p : check.problems()) {
        kinds.push_back(p.kind);
        // Collects path and detail as well, because the list of kinds alone would not tell which
        // widget failed.
        all += p.kind + " " + p.path + ": " + p.detail + "\n";
    }
    EXPECT_EQ(kinds, GetParam().kinds) << all;
}

Sprite& panel(GameObject& canvas, Vec2 at, Vec2 size, Color color = kSolid) {
    return widgets::sprite(canvas, "panel", at, size, color);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LayoutCheckTest,
    ::testing::Values(
        Case{"a text in its panel is clean",
             [](GameObject& c) {
                 widgets::label(panel(c, {0, 0}, {600, 200}).gameObject(), "t", {0, 0}, {500, 100}, "HELLO", 48, {});
             },
             {}},
        Case{"a text off the window",
             [](GameObject& c) {
                 // HELLO is 144 units wide and centred at 600, so it runs from 528 to 672, while
                 // the window ends at 540.
                 widgets::label(c, "t", {600, 0}, {200, 100}, "HELLO", 48, {});
             },
             {"offscreen"}},
        Case{
            "a text leaving its panel",
            [](GameObject& c) {
                // Even the first word alone needs 144 units, more than the 100 of the panel, so
                // wrapping cannot help.
                widgets::label(panel(c, {0, 0}, {100, 100}).gameObject(), "t", {0, 0}, {0, 100}, "HELLO THERE", 48, {});
            },
            {"outside"}},
        Case{"a long text wraps at its spaces instead of shrinking below 12 px",
             [](GameObject& c) {
                 // On one line the 39 characters need 1123 units at size 48. Fitting them into 380
                 // by shrinking alone would take a size of about 16, or 8 px, which is under the
                 // limit of 12.
                 widgets::label(panel(c, {0, 0}, {400, 400}).gameObject(), "t", {0, 0}, {380, 380},
                                "one two three four five six seven eight", 48, {});
             },
             {}},
        Case{"a text drawn too small",
             [](GameObject& c) {
                 // Size 20 is drawn at 10 px.
                 widgets::label(c, "t", {0, 0}, {400, 100}, "tiny", 20, {});
             },
             {"small"}},
        Case{"a text under a later shape",
             [](GameObject& c) {
                 widgets::label(c, "t", {0, 0}, {400, 100}, "HELLO", 48, {});
                 // Added later and so drawn on top: it spans -10 to 90 and hides the right half of
                 // a text that spans -72 to 72.
                 panel(c, {40, 0}, {100, 100});
             },
             {"covered"}},
        Case{"two texts on one line run into each other",
             [](GameObject& c) {
                 // The two do not overlap: GOAL ends at -12.4 and REACH starts at -2. A gap of
                 // 10.4 units, about 5 px, is already too small to read them as separate texts.
                 widgets::label(c, "a", {-70, 0}, {200, 100}, "GOAL", 48, {});
                 widgets::label(c, "b", {70, 0}, {200, 100}, "REACH", 48, {});
             },
             {"touching"}},
        Case{"a see-through panel",
             [](GameObject& c) {
                 widgets::label(panel(c, {0, 0}, {600, 200}, Color{0.1f, 0.1f, 0.2f, 0.9f}).gameObject(), "t", {0, 0},
                                {500, 100}, "HELLO", 48, {});
             },
             {"seeThrough"}},
        Case{"a backdrop that takes every click but dims nothing",
             [](GameObject& c) {
                 // The button comes first, so the backdrop lies over it and takes its clicks,
                 // while an alpha of 0.1 hardly shows that.
                 widgets::button(panel(c, {0, 0}, {300, 150}), [] {});
                 panel(c, {0, 0}, Canvas::referenceSize(), Color{0, 0, 0, 0.1f}).raycastTarget = true;
             },
             {"undimmed"}},
        Case{"a screen over everything without the focus",
             [](GameObject& c) {
                 // The reverse order of the case before: the backdrop is dark enough at 0.6 and
                 // the button lies above it, which leaves only the missing focus to report.
                 panel(c, {0, 0}, Canvas::referenceSize(), Color{0, 0, 0, 0.6f}).raycastTarget = true;
                 widgets::button(panel(c, {0, 0}, {300, 150}), [] {});
             },
             {"focus"}},
        Case{"what a backdrop hides is not checked",
             [](GameObject& c) {
                 // Off the window and only 5 px high, this text would break two rules if the later
                 // backdrop did not hide it.
                 widgets::label(c, "t", {600, 0}, {200, 100}, "HELLO", 10, {});
                 panel(c, {0, 0}, Canvas::referenceSize(), Color{0, 0, 0, 0.6f});
             },
             {}},
        Case{"an endless number",
             [](GameObject& c) {
                 // At 316.8 units the text fits its box of 800, so its wording is the only thing
                 // to report.
                 widgets::label(c, "t", {0, 0}, {800, 100}, "$Infinityff", 48, {});
             },
             {"number"}}),
    [](const auto& info) { return caseName(info.param.name); });

// An empty handler is enough, since the check only needs something that can be touched.
struct Coin : Touchable {
    void touched() override {}
};

TEST_F(BehaviourFixture, ATappableObjectUnderAButtonIsAProblem) {
    GameObject& cam = object("MainCamera");
    // From here the camera looks along +z at the origin, where the coin stands. The coin therefore
    // appears in the middle of the window, right under the button.
    cam.transform().localPosition = {0, 0, -10};
    Camera& c = cam.addComponent<Camera>();
    c.isMain = true;
    c.orthographicSize = 8;
    object("Coin").addComponent<Coin>();
    GameObject& canvas = object("Canvas");
    canvas.addComponent<Canvas>();
    widgets::button(widgets::sprite(canvas, "buildButton", {0, 0}, {300, 150}, kSolid), [] {});
    step();
    // The problems are copied into a vector, because the LayoutCheck itself is a temporary and is
    // gone after this line.
    const std::vector<LayoutCheck::Problem> problems = LayoutCheck(scene(), measure).problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, "tappable");
    EXPECT_EQ(problems[0].path, "Coin");
}

// The texts a player sees, in drawing order, with their boxes in window pixels.
TEST_F(BehaviourFixture, TextsGiveWhatIsSeenWithBoxAndSize) {
    GameObject& canvas = object("Canvas");
    canvas.addComponent<Canvas>();
    widgets::label(canvas, "hidden", {0, 0}, {400, 100}, "UNDER", 48, {});
    // Hides the label added before it but not the one added after, so only the second may be
    // listed.
    widgets::sprite(canvas, "shade", {0, 0}, Canvas::referenceSize(), Color{0, 0, 0, 0.6f});
    widgets::label(canvas, "shown", {0, 0}, {400, 100}, "HELLO", 48, {});
    step();
    const LayoutCheck check(scene(), measure);
    ASSERT_EQ(check.texts().size(), 1u);
    const LayoutCheck::Text& t = check.texts()[0];
    EXPECT_EQ(t.path, "Canvas/shown");
    EXPECT_EQ(t.text, "HELLO");
    // Size 48 on the canvas comes out at half that in window pixels.
    EXPECT_FLOAT_EQ(t.px, 24);
    // 5 characters of 0.6 x 24 px, centred in the 540 x 960 window.
    EXPECT_NEAR(t.box.size.x, 72, 0.01);
    EXPECT_NEAR(t.box.center.x, 270, 0.01);
    EXPECT_NEAR(t.box.center.y, 480, 0.01);
}

}  // namespace
