/*
 * Puts buttons, sprites and labels at known places on a canvas and checks which button UIInput
 * finds there, what it answers when asked to click by name, and how it sets the pointer state.
 * What is drawn last is hit first, whether that comes from sibling order or from a canvas's sort
 * order. Handlers mostly count into locals of the test, so an unwanted press is noticed too.
 * clickByName answers with an empty string for a press made and with a reason otherwise.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UIInput.hpp"
#include "support/CaseName.hpp"

namespace {

// GoogleTest builds a fresh fixture for each test, so each starts with its own engine and one
// empty canvas of sort order 0.
class UIInputTest : public UiTestScene {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override { canvas = &makeCanvas(); }
};

TEST_F(UIInputTest, LaterSiblingIsHitFirstAndLabelsLetClicksThrough) {
    int lower = 0, upper = 0;
    Button& a = makeButton("a", *canvas, {0, 0}, {200, 200}, lower);
    Button& b = makeButton("b", *canvas, {50, 0}, {200, 200}, upper);
    // The label reaches 500 units each way, so it contains all the points asked for below, and as
    // the last child it is also drawn last. Clicks get past it because a label is no raycast
    // target by default.
    makeWidget<Label>("caption", *canvas, {0, 0}, {1000, 1000}).text = "over everything";

    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {0, 0}), &b);    // both contain it; b is drawn later
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {-90, 0}), &a);  // only a
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {400, 400}), nullptr);
    EXPECT_EQ(UIInput::raycast(scene(), {400, 400}), nullptr);  // the label takes no clicks
}

TEST_F(UIInputTest, ClickOnPartsOfAButtonReachesTheButton) {
    int presses = 0;
    Button& b = makeButton("okButton", *canvas, {100, 100}, {300, 120}, presses);
    // The face's scale of 2 doubles the icon's offset and size: its centre is at 100 + 2 * 100 =
    // 300 and it is 80 wide. The button's own rect ends at x = 250, so a hit at 300 comes from the
    // child and has to be passed up to the button above it.
    GameObject& face = makeObject("face", b.gameObject(), {0, 0}, {2, 2});
    makeWidget<Sprite>("icon", face, {100, 0}, {40, 40});  // centre (300, 100): outside the button's own rect

    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {300, 100}), &b);
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {100, 100}), &b);
}

TEST_F(UIInputTest, NonInteractableButtonSwallowsTheClick) {
    int below = 0, above = 0;
    Button& under = makeButton("under", *canvas, {0, 0}, {200, 200}, below);
    Button& over = makeButton("over", *canvas, {0, 0}, {100, 100}, above);
    // Switching this off leaves the rectangle in the way: the click ends there without a result
    // and does not fall through to `under`. The point (90, 90) is past the 50 units `over` reaches
    // but within the 100 of `under`.
    over.interactable = false;
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {0, 0}), nullptr);
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {90, 90}), &under);
    // A disabled button component is not there at all: its rectangle takes no clicks.
    over.setEnabled(false);
    over.interactable = true;
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {0, 0}), &under);
}

TEST_F(UIInputTest, CanvasSortOrderDecidesWhatIsOnTop) {
    int presses = 0;
    GameObject& popup = makeCanvas("PopupCanvas", 10);  // made before, drawn above
    GameObject& hud = makeCanvas("HudCanvas", 0);
    makeButton("hudButton", hud, {0, 0}, {200, 200}, presses);
    Button& close = makeButton("closeButton", popup, {0, 0}, {100, 100}, presses);
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {0, 0}), &close);
    std::vector<Widget*> order = UIInput::drawOrder(scene());
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back(), &close);

    popup.getComponent<Canvas>()->setEnabled(false);  // a hidden canvas neither draws nor blocks
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {0, 0})->gameObject().name(), "hudButton");
}

TEST_F(UIInputTest, NestedCanvasDrawsByItsOwnSortOrder) {
    int presses = 0;
    GameObject& inner = makeCanvas("Inner", -5, canvas);
    Button& innerButton = makeButton("innerButton", inner, {0, 0}, {100, 100}, presses);
    Button& outerButton = makeButton("outerButton", *canvas, {0, 0}, {100, 100}, presses);
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {0, 0}), &outerButton);
    // Inner is still the earlier child, so sibling order alone would keep outerButton on top. The
    // sort order overrules it, and a change counts from the next query on.
    inner.getComponent<Canvas>()->sortOrder = 5;
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {0, 0}), &innerButton);
}

TEST_F(UIInputTest, WidgetsOutsideAnyCanvasAreNotThere) {
    int presses = 0;
    GameObject& loose = scene().createObject("loose");
    Button& b = loose.addComponent<Button>();
    b.size = {100, 100};
    b.onClick = [&] { ++presses; };
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), {0, 0}), nullptr);
    EXPECT_EQ(UIInput::clickByName(scene(), "loose"), "button loose is not on a canvas");
    EXPECT_EQ(presses, 0);
}

// Declared ahead because ClickCase takes the fixture in its function pointer while the fixture
// names ClickCase as its parameter type.
class ClickByNameTest;

// clickByName, one situation per row: what it answers and whether the target ran.
struct ClickCase {
    // Shown when a check fails and, passed through caseName, used as the test's name, so two rows
    // need different texts.
    const char* what;
    void (*arrange)(ClickByNameTest& t, GameObject& canvas, Button& target);
    const char* name;
    // Empty means the click went through; the test derives the expected number of presses from it.
    const char* answer;
};

class ClickByNameTest : public UIInputTest, public ::testing::WithParamInterface<ClickCase> {
public:
    // For the rows.
    template <class W>
    W& widget(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
        // makeWidget is protected and the rows' lambdas are not members, so this public wrapper
        // lets them add widgets.
        return makeWidget<W>(name, parent, position, size);
    }
};

TEST_P(ClickByNameTest, AnswersAndPressesOnlyWhenClickable) {
    const ClickCase& c = GetParam();
    int presses = 0;
    GameObject& panel = makeObject("panel", *canvas, {100, 0});
    // Lands at (100, 200) on the canvas, 100 from the panel and 200 of its own, and spans x from
    // -50 to 250 and y from 150 to 250. The covering rows are laid out against this rectangle.
    Button& target = makeButton("launchButton", panel, {0, 200}, {300, 100}, presses);
    // Runs once the panel is in place, so a widget that a row adds straight to the canvas becomes
    // a later sibling and is drawn above the button.
    c.arrange(*this, *canvas, target);

    EXPECT_EQ(UIInput::clickByName(scene(), c.name), c.answer) << c.what;
    EXPECT_EQ(presses, std::string(c.answer).empty() ? 1 : 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Situations, ClickByNameTest,
    ::testing::Values(
        ClickCase{"clickable", [](ClickByNameTest&, GameObject&, Button&) {}, "launchButton", ""},
        ClickCase{"unknown name", [](ClickByNameTest&, GameObject&, Button&) {}, "nope", "no button named nope"},
        ClickCase{"an object of that name without a button",
                  [](ClickByNameTest& t, GameObject& canvas, Button&) {
                      t.widget<Sprite>("banner", canvas, {0, 0}, {10, 10});
                  },
                  "banner", "no button named banner"},
        ClickCase{"parent inactive",
                  [](ClickByNameTest&, GameObject&, Button& b) { b.gameObject().parent()->setActive(false); },
                  "launchButton", "button launchButton is not active"},
        ClickCase{"component disabled", [](ClickByNameTest&, GameObject&, Button& b) { b.setEnabled(false); },
                  "launchButton", "button launchButton is not active"},
        ClickCase{
            "canvas disabled",
            [](ClickByNameTest&, GameObject& canvas, Button&) { canvas.getComponent<Canvas>()->setEnabled(false); },
            "launchButton", "button launchButton is not active"},
        ClickCase{"not interactable", [](ClickByNameTest&, GameObject&, Button& b) { b.interactable = false; },
                  "launchButton", "button launchButton is not interactable"},
        ClickCase{"covered by a later full-screen sprite",
                  [](ClickByNameTest& t, GameObject& canvas, Button&) {
                      t.widget<Sprite>("tutorialBlocker", canvas, {0, 0}, {1080, 1920});
                  },
                  "launchButton", "button launchButton is covered by tutorialBlocker"},
        ClickCase{"covered only where its centre is not: still clickable",
                  [](ClickByNameTest& t, GameObject& canvas, Button&) {
                      // Covers 230 to 250 on both axes, the button's upper right corner, while the
                      // centre at (100, 200) stays free.
                      t.widget<Sprite>("corner", canvas, {240, 240}, {20, 20});
                  },
                  "launchButton", ""},
        ClickCase{"an earlier sibling does not cover it",
                  [](ClickByNameTest& t, GameObject& canvas, Button& b) {
                      t.widget<Sprite>("background", canvas, {0, 0}, {1080, 1920});
                      GameObject& panel = *b.gameObject().parent();
                      panel.setParent(nullptr);  // then back as the canvas's last child, above it
                      panel.setParent(&canvas);
                  },
                  "launchButton", ""},
        ClickCase{"its own children do not cover it",
                  [](ClickByNameTest& t, GameObject&, Button& b) {
                      t.widget<Sprite>("face", b.gameObject(), {0, 0}, {300, 100});
                  },
                  "launchButton", ""},
        ClickCase{
            "scaled to nothing",
            [](ClickByNameTest&, GameObject&, Button& b) { b.gameObject().parent()->transform().localScale = {}; },
            "launchButton", "button launchButton has no size on screen"},
        ClickCase{"takes no clicks itself", [](ClickByNameTest&, GameObject&, Button& b) { b.raycastTarget = false; },
                  "launchButton", "button launchButton is not a raycast target"},
        ClickCase{"handler not bound", [](ClickByNameTest&, GameObject&, Button& b) { b.onClick = nullptr; },
                  "launchButton", "button launchButton has no onClick handler"}),
    [](const auto& info) { return caseName(info.param.what); });

TEST_F(UIInputTest, ClickByNamePicksTheClickableOneOfSeveralNamesakes) {
    int hidden = 0, shown = 0, covered = 0;
    GameObject& closedPanel = makeObject("closedPanel", *canvas);
    makeButton("closeButton", closedPanel, {0, 0}, {100, 100}, hidden);
    // The inactive namesake is created first, so settling for the first match would answer that it
    // is not active.
    closedPanel.setActive(false);
    GameObject& openPanel = makeObject("openPanel", *canvas);
    makeButton("closeButton", openPanel, {300, 0}, {100, 100}, shown);

    EXPECT_EQ(UIInput::clickByName(scene(), "closeButton"), "");
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 1);

    // When none can be pressed, the reason of the one that came closest.
    openPanel.setActive(false);
    makeButton("closeButton", *canvas, {-300, 0}, {100, 100}, covered);
    makeWidget<Sprite>("shade", *canvas, {-300, 0}, {500, 500});
    // Of the three namesakes two now sit in inactive panels and one is merely covered, its centre
    // inside the shade's -550 to -50. Being covered is nearer to pressable than being inactive, so
    // that reason is the one given.
    EXPECT_EQ(UIInput::clickByName(scene(), "closeButton"), "button closeButton is covered by shade");
    EXPECT_EQ(hidden + covered, 0);
}

TEST_F(UIInputTest, PressableButtonsAreTheUncoveredActiveOnes) {
    int n = 0;
    Button& free1 = makeButton("free1", *canvas, {-400, 800}, {100, 100}, n);
    Button& under = makeButton("under", *canvas, {0, 0}, {100, 100}, n);
    makeButton("inactive", *canvas, {400, 800}, {100, 100}, n).gameObject().setActive(false);
    makeButton("grey", *canvas, {400, -800}, {100, 100}, n).interactable = false;
    GameObject& dialog = makeObject("dialog", *canvas);
    makeWidget<Sprite>("dialogBackground", dialog, {0, 0}, {600, 600});
    Button& ok = makeButton("ok", dialog, {0, -200}, {200, 80}, n);

    // The order is compared too: free1 comes before ok, as on the canvas. ok lies inside the
    // background's 600 by 600 but is a later sibling, so it stays pressable, while `under` has its
    // whole rectangle beneath the background.
    EXPECT_EQ(UIInput::pressableButtons(scene()), (std::vector<Button*>{&free1, &ok}));
    EXPECT_EQ(UIInput::whyNotPressable(scene(), under), "button under is covered by dialogBackground");

    dialog.setActive(false);
    EXPECT_EQ(UIInput::pressableButtons(scene()), (std::vector<Button*>{&free1, &under}));
    EXPECT_EQ(n, 0);  // asking presses nothing
}

TEST_F(UIInputTest, PressNeedsActiveEnabledInteractableAndBound) {
    int presses = 0;
    GameObject& panel = makeObject("panel", *canvas);
    Button& b = makeButton("b", panel, {0, 0}, {10, 10}, presses);

    EXPECT_TRUE(b.press());
    panel.setActive(false);
    EXPECT_FALSE(b.press());
    panel.setActive(true);
    b.setEnabled(false);
    EXPECT_FALSE(b.press());
    b.setEnabled(true);
    b.interactable = false;
    EXPECT_FALSE(b.press());
    b.interactable = true;
    b.onClick = nullptr;
    EXPECT_FALSE(b.press());
    EXPECT_EQ(presses, 1);
    // press() itself does not care about being covered: hit testing is UIInput's job.
    makeWidget<Sprite>("cover", *canvas, {0, 0}, {100, 100});
    b.onClick = [&] { ++presses; };
    EXPECT_TRUE(b.press());
    EXPECT_EQ(presses, 2);
}

TEST_F(UIInputTest, FailingHandlerIsLoggedAndTheGameGoesOn) {
    LogCapture log;
    Button& b = makeWidget<Button>("buyButton", *canvas, {0, 0}, {100, 100});
    b.onClick = [] { throw std::runtime_error("store closed"); };
    // The answer is empty although the handler throws: it reports that the press was made, not
    // that the handler succeeded. The exception stops inside the click and leaves its message and
    // the button's name in the log.
    EXPECT_EQ(UIInput::clickByName(scene(), "buyButton"), "");
    EXPECT_TRUE(log.contains("buyButton")) << "no log line";
    EXPECT_TRUE(log.contains("store closed"));
}

TEST_F(UIInputTest, HandlerMayDestroyOrHideItsOwnButton) {
    GameObject& panel = makeObject("panel", *canvas);
    Button& b = makeWidget<Button>("closeButton", panel, {0, 0}, {100, 100});
    int presses = 0;
    b.onClick = [&] {
        ++presses;
        // The two calls after this still use the closure's captures, so whoever runs the handler
        // has to keep it alive until it returns.
        b.onClick = nullptr;  // the handler's own storage goes away while it runs
        panel.setActive(false);
        destroy(&panel);
    };
    EXPECT_EQ(UIInput::clickByName(scene(), "closeButton"), "");
    EXPECT_EQ(presses, 1);
    // After this step `b` and `panel` refer to freed objects, so the last check goes by name.
    engine.step(0);  // panel freed at the end of the frame
    EXPECT_EQ(UIInput::clickByName(scene(), "closeButton"), "no button named closeButton");
}

TEST_F(UIInputTest, PointerSetsHoverAndPressedState) {
    int n = 0;
    Button& a = makeButton("a", *canvas, {-200, 0}, {100, 100}, n);
    Button& b = makeButton("b", *canvas, {200, 0}, {100, 100}, n);
    UIInput::updatePointer(scene(), Vec2{-200, 0}, false);
    EXPECT_TRUE(a.hovered);
    EXPECT_FALSE(a.pressed);
    EXPECT_FALSE(b.hovered);
    // One call both clears the button the pointer has left and marks the new one. Being held down
    // on b sets its state but runs no handler, which the count at the end confirms.
    UIInput::updatePointer(scene(), Vec2{200, 10}, true);
    EXPECT_FALSE(a.hovered);
    EXPECT_TRUE(b.hovered && b.pressed);
    UIInput::updatePointer(scene(), std::nullopt, false);
    EXPECT_FALSE(b.hovered || b.pressed);
    EXPECT_EQ(n, 0);
}

}  // namespace
