/*
 * Runs five small display components frame by frame and checks what they do to positions, labels,
 * colours and scales. Each test creates its objects, sets the component's public fields, then
 * advances time with step(), which without a frame time runs at 30 frames a second. Many
 * expectations sit right at a boundary, such as a timer that equals its interval, so the number
 * and length of the steps are part of what is tested. Changing either means working out the
 * expected values again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "state/DataController.hpp"
#include "support/BehaviourFixture.hpp"
#include "ui/Bar.hpp"
#include "ui/NoMoneyChangeColour.hpp"
#include "ui/ScaleChange.hpp"
#include "ui/SlowCountDisplay.hpp"
#include "ui/TapCircle.hpp"
#include "support/CaseName.hpp"

namespace {

using Direction = Bar::moveDirection;

// The expected place lies `percentage` of the way from min to max along one axis, with the other
// two axes at 0.
struct BarCase {
    float min, max, percentage;
    Direction direction;
    Vec3 expected;
};

class BarTest : public BehaviourFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTest, PlacesItsMaskWhenTheSceneStarts) {
    const BarCase& c = GetParam();
    GameObject& mask = object("Mask");
    // Differs from the expected place on each axis, so the test also shows that the axes the bar
    // does not move along are set to 0.
    mask.transform().localPosition = {5, 5, 5};
    Bar& bar = object("Bar").addComponent<Bar>();
    bar.mask = &mask;
    bar.min = c.min;
    bar.max = c.max;
    bar.currentPercentage = c.percentage;
    bar.direction = c.direction;

    step();
    EXPECT_EQ(mask.transform().localPosition, c.expected);
}

// The first case gives -100 + 0.25 * (0 - -100) = -75 on x. The last has percentage 0 and so stays
// at min, -50, on y.
INSTANTIATE_TEST_SUITE_P(Cases, BarTest,
                         ::testing::Values(BarCase{-100, 0, 0.25f, Direction::leftToRight, {-75, 0, 0}},
                                           BarCase{-100, 0, 1, Direction::leftToRight, {0, 0, 0}},
                                           BarCase{0, 200, 0.5f, Direction::downToUp, {0, 100, 0}},
                                           BarCase{-50, 50, 0, Direction::downToUp, {0, -50, 0}}),
                         [](const auto& info) {
                             // GoogleTest needs a distinct name for each case, so the direction
                             // and all three numbers go into it.
                             const BarCase& c = info.param;
                             return caseName((c.direction == Direction::leftToRight ? "leftToRight " : "downToUp ") +
                                             std::to_string(c.min) + " to " + std::to_string(c.max) + " at " +
                                             std::to_string(c.percentage));
                         });

TEST_F(BehaviourFixture, BarFollowsItsPercentageOnlyWhenTheIntervalIsPassed) {
    GameObject& mask = object("Mask");
    Bar& bar = object("Bar").addComponent<Bar>();
    bar.mask = &mask;
    bar.min = 0;
    bar.max = 100;
    step(1, 0.05f);  // start places it at 0; the timer holds 0.05
    bar.currentPercentage = 0.5f;

    step(1, 0.05f);  // 0.1: not more than the interval
    EXPECT_EQ(mask.transform().localPosition.x, 0);
    // The timer now holds about 0.15, past the interval, so the new percentage is applied: 0.5 of
    // 0 to 100 is 50.
    step(1, 0.05f);
    EXPECT_EQ(mask.transform().localPosition.x, 50);

    bar.currentPercentage = 0.8f;
    // Applies the percentage at once, with no frame and without waiting for the timer.
    bar.refreshNow();
    EXPECT_EQ(mask.transform().localPosition.x, 80);
}

class SlowCountDisplayTest : public BehaviourFixture {
protected:
    // The label is added to the display's own object after the display but before any frame, and
    // the tests never hand it over: the display has to find it there.
    SlowCountDisplayTest() : display(object("Count").addComponent<SlowCountDisplay>()) {
        label = &display.gameObject().addComponent<Label>();
    }
    SlowCountDisplay& display;
    Label* label;
};

TEST_F(SlowCountDisplayTest, CountsZeroToTwentyFiveInTwoAndAHalfSeconds) {
    display.startCounting(0, 25);
    std::vector<std::string> shown;
    int framesTo25 = 0;
    // Stops at the frame that first shows 25. The limit of 90 frames, 3 seconds, ends the loop if
    // the count gets stuck. Only changes of text are recorded, so `shown` is the sequence of
    // numbers, however many frames each one lasted.
    for (int frame = 1; frame <= 90 && framesTo25 == 0; ++frame) {
        step();
        if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
        if (label->text == "25") framesTo25 = frame;
    }
    std::vector<std::string> expected;
    // No number may be skipped: 25 in 2.5 s is 10 a second, a third of a unit per frame, so each
    // number stays for about three frames.
    for (int i = 0; i <= 25; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(shown, expected);
    // 2.5 s at 30 frames a second, give or take the rounding of the frame time.
    EXPECT_GE(framesTo25, 75);
    EXPECT_LE(framesTo25, 76);
    EXPECT_EQ(display.current, 25.0f);

    // Ten more frames show that the count stops at its target.
    step(10);
    EXPECT_EQ(label->text, "25");
}

TEST_F(SlowCountDisplayTest, ATargetBelowTheStartIsReachedOnTheFirstFrame) {
    // The start value is in `current` before any frame runs. Counting only goes upwards, so a
    // lower target is taken in one jump and not counted down to.
    display.startCounting(10, 3);
    EXPECT_EQ(display.current, 10.0f);
    step();
    EXPECT_EQ(display.current, 3.0f);
    EXPECT_EQ(label->text, "3");
}

TEST_F(SlowCountDisplayTest, ShowsALargeTargetExactly) {
    // Fast enough to pass the target in one frame: 1e10 / 30 is over 300 million. The nearest
    // float to 123456789 is 123456792, so the final text cannot come from the float counter.
    display.speed = 1e10f;
    display.startCounting(0, 123456789);  // not a float value
    step();
    EXPECT_EQ(label->text, "123456789");
}

class NoMoneyChangeColourTest : public BehaviourFixture {
protected:
    NoMoneyChangeColourTest()
        : button(object("BuyButton")),
          sprite(button.addComponent<Sprite>()),
          warning(button.addComponent<NoMoneyChangeColour>()) {
        warning.gotMoneyColour = Color{0, 1, 0, 1};
        warning.noMoneyColour = Color{1, 0, 0, 1};
        warning.moneyRequired = 100;
    }
    // References bind in the order of declaration, so the button must stay ahead of the two
    // components created on it.
    GameObject& button;
    Sprite& sprite;
    NoMoneyChangeColour& warning;
};

TEST_F(NoMoneyChangeColourTest, ColoursByWhetherTheCashCoversThePrice) {
    struct Case {
        double cash;
        bool enough;
    };
    // Cash equal to the price is enough, and 99.99 is not rounded up to 100.
    const Case cases[] = {{100, true}, {99.99, false}, {1e12, true}, {0, false}};
    step();
    for (const Case& c : cases) {
        DataController::cash = c.cash;
        step(7);  // a little more than the 0.2 s interval
        EXPECT_EQ(sprite.color, c.enough ? warning.gotMoneyColour : warning.noMoneyColour) << c.cash;
    }
}

TEST_F(NoMoneyChangeColourTest, ChecksAtOnceWhenShown) {
    DataController::cash = 0;
    step();
    ASSERT_EQ(sprite.color, warning.noMoneyColour);

    // The cash changes while the button is hidden. Showing it must trigger a check by itself, or
    // the old warning colour would stay until the next interval.
    button.setActive(false);
    DataController::cash = 500;
    button.setActive(true);  // no frame needed
    EXPECT_EQ(sprite.color, warning.gotMoneyColour);
}

TEST_F(BehaviourFixture, ScaleChangePopsToMaxThenSettlesAtNormal) {
    GameObject& popped = object("Pop");
    popped.setTag("ScaleChange");
    // Far from startScale on purpose: from 7 the way to max would be 8.66 units, nine frames, so
    // arriving on the fourth frame proves that the start-up reset the scale.
    popped.transform().localScale = {7, 7, 7};
    ScaleChange& pop = popped.addComponent<ScaleChange>();
    pop.startScale = {0, 0, 0};
    pop.max = {2, 2, 2};
    pop.normal = {1, 1, 1};
    pop.speedToMax = 10;    // 1 unit a frame at dt 0.1
    pop.speedToNormal = 5;  // 0.5

    step(1, 0.1f);  // start puts it at (0, 0, 0), then one step: length 1 of 3.46 to go
    EXPECT_EQ(pop.status, ScaleChange::Status::start);
    EXPECT_EQ(ScaleChange::getInstance(), &pop);
    // Four frames allow 4 units for a way of 3.46. The last step is cut short, so the scale equals
    // max exactly.
    step(3, 0.1f);
    EXPECT_EQ(pop.status, ScaleChange::Status::max);
    EXPECT_EQ(popped.transform().localScale, pop.max);
    step(4, 0.1f);  // sqrt(3) = 1.73 to go at 0.5 a frame
    EXPECT_EQ(pop.status, ScaleChange::Status::normal);
    EXPECT_EQ(popped.transform().localScale, pop.normal);
    step(5, 0.1f);
    EXPECT_EQ(popped.transform().localScale, pop.normal);
}

TEST_F(BehaviourFixture, TapCircleWaitsThenGrowsFadesAndStartsOver) {
    GameObject& ring = object("Ring");
    Sprite& sprite = ring.addComponent<Sprite>();
    sprite.color = Color{1, 1, 1, 1};
    TapCircle& tap = ring.addComponent<TapCircle>();
    tap.initialDelay = 0.25f;
    tap.scaleUpSpeed = 2;
    tap.alphaDownSpeed = 1;
    // resetDT is the running count-down and resetInterval the value it is refilled with. Four
    // frames of 0.125 s use up 0.5 s. All the times here are exact in binary, so plain equality
    // can be used.
    tap.resetDT = 0.5f;
    tap.resetInterval = 0.5f;

    step(2, 0.125f);  // the delay runs out; nothing else happens meanwhile
    EXPECT_EQ(ring.transform().localScale, Vec3::one());
    EXPECT_EQ(sprite.color.a, 1.0f);

    step(1, 0.125f);
    EXPECT_EQ(ring.transform().localScale, (Vec3{2, 2, 2}));  // per frame, whatever the frame time
    EXPECT_EQ(sprite.color.a, 0.875f);
    // Three doublings in all give 8, and the alpha has lost 3 * 0.125, leaving 0.625.
    step(2, 0.125f);
    EXPECT_EQ(ring.transform().localScale, (Vec3{8, 8, 8}));
    EXPECT_EQ(sprite.color.a, 0.625f);

    step(1, 0.125f);  // the count-down reaches 0: back to the recorded look
    EXPECT_EQ(ring.transform().localScale, Vec3::one());
    EXPECT_EQ(sprite.color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(tap.resetDT, 0.5f);
}

}  // namespace
