/*
 * Drives a sliding panel through its four states, Closed, Opening, Opened and Closing, and checks
 * pose, status and visibility of the contents along the way. open() and close() only start a
 * movement; the frames that follow carry it out and, once the rest of the way is within a margin,
 * put the panel exactly on its goal. The contents are switched by the frame update and not by the
 * calls, so the tests run a step before looking at them.
 */
#include <gtest/gtest.h>

#include "support/BehaviourFixture.hpp"
#include "ui/PanelOpenClose.hpp"

namespace {

using Status = PanelOpenClose::PanelStatus;

class PanelOpenCloseTest : public BehaviourFixture {
protected:
    PanelOpenCloseTest()
        : panelObject(object("Panel")),
          contents(object("Contents", &panelObject)),
          panel(panelObject.addComponent<PanelOpenClose>()) {
        panel.allContents = &contents;
        panel.normalPosition = {0, 0, 0};
        panel.hidePosition = {0, 100, 0};
    }

    // Puts the panel in its open pose directly, so a test of closing needs no opening frames and
    // does not depend on open().
    void placeOpened() {
        panel.status = Status::Opened;
        panelObject.transform().localPosition = panel.normalPosition;
        panelObject.transform().localScale = panel.normalScale;
    }

    GameObject& panelObject;
    GameObject& contents;
    PanelOpenClose& panel;
};

// With steps of exactly 1 unit a frame (MoveTowards, speed 10, dt 0.1) the frame
// of arrival shows the margin: 0.5 when opening, three times that when closing.
struct MarginCase {
    // Each distance is 0.05 to one side of a margin. Opening over 10.45 leaves 0.45 after ten
    // steps, which is within 0.5; over 10.55 it leaves 0.55, so an eleventh is needed. Closing
    // over 10.45 leaves 1.45 after nine steps, within 1.5, while 10.55 leaves 1.55 and takes a
    // tenth.
    const char* name;
    bool opening;
    float distance;  // between the two poses
    int framesToArrive;
};

class PanelMarginTest : public PanelOpenCloseTest, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(PanelMarginTest, ArrivesWithinItsMargin) {
    const MarginCase& c = GetParam();
    panel.moveMode = PanelOpenClose::MoveMode::MoveTowards;
    panel.hidePosition = {0, c.distance, 0};
    if (c.opening) {
        panel.open();
    } else {
        placeOpened();
        panel.close();
    }
    const Status moving = c.opening ? Status::Opening : Status::Closing;
    const Status arrived = c.opening ? Status::Opened : Status::Closed;
    const Vec3 goal = c.opening ? panel.normalPosition : panel.hidePosition;
    const Vec3 goalScale = c.opening ? panel.normalScale : panel.hideScale;

    // Stops one frame short of arrival, where the distance left must still exceed the margin. This
    // pins the exact frame and not just an upper limit.
    step(c.framesToArrive - 1, 0.1f);
    EXPECT_EQ(panel.status, moving);
    EXPECT_GT(panel.currentMargin, c.opening ? 0.5f : 1.5f);

    step(1, 0.1f);
    EXPECT_EQ(panel.status, arrived);
    // Exact equality, although up to 1.45 units were left: arriving moves the panel the rest of
    // the way.
    EXPECT_EQ(panelObject.transform().localPosition, goal);
    EXPECT_EQ(panelObject.transform().localScale, goalScale);
}

INSTANTIATE_TEST_SUITE_P(Margins, PanelMarginTest,
                         ::testing::Values(MarginCase{"OpensWithin0_5", true, 10.45f, 10},
                                           MarginCase{"OpensNotAt0_55", true, 10.55f, 11},
                                           MarginCase{"ClosesWithin1_5", false, 10.45f, 9},
                                           MarginCase{"ClosesNotAt1_55", false, 10.55f, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelOpenCloseTest, ContentsShowExactlyWhileNotClosed) {
    step();
    EXPECT_FALSE(contents.activeSelf());

    panel.open();
    EXPECT_EQ(panel.status, Status::Opening);
    // A panel counts as opened from the moment it starts to open, but open() itself only sets the
    // status and the closed pose. The contents appear with the next frame.
    EXPECT_TRUE(panel.isOpened());
    EXPECT_EQ(panelObject.transform().localPosition, panel.hidePosition);
    EXPECT_EQ(panelObject.transform().localScale, panel.hideScale);
    step();
    EXPECT_TRUE(contents.activeSelf());

    step(30);  // Lerp at 10 per second: one second is plenty
    EXPECT_EQ(panel.status, Status::Opened);
    EXPECT_EQ(panelObject.transform().localPosition, panel.normalPosition);
    EXPECT_EQ(panelObject.transform().localScale, panel.normalScale);

    panel.close();
    step();
    EXPECT_EQ(panel.status, Status::Closing);
    // The contents stay visible during the whole closing movement and go only once the panel is
    // Closed.
    EXPECT_TRUE(contents.activeSelf());
    step(30);
    EXPECT_EQ(panel.status, Status::Closed);
    EXPECT_FALSE(panel.isOpened());
    EXPECT_FALSE(contents.activeSelf());
    EXPECT_EQ(panelObject.transform().localPosition, panel.hidePosition);
}

TEST_F(PanelOpenCloseTest, OpenWhileOpenAndCloseWhileClosedChangeNothing) {
    placeOpened();
    // If open() acted here, it would throw the panel back to hidePosition, 100 units away.
    panelObject.transform().localPosition = {0, 0.2f, 0};  // within the margin, left as it is
    panel.open();
    EXPECT_EQ(panel.status, Status::Opened);
    EXPECT_EQ(panelObject.transform().localPosition, (Vec3{0, 0.2f, 0}));

    panel.status = Status::Closed;
    // Neither of the two poses, so any movement or snapping by close() would show.
    panelObject.transform().localPosition = {0, 42, 0};
    panel.close();
    step();
    EXPECT_EQ(panel.status, Status::Closed);
    EXPECT_EQ(panelObject.transform().localPosition, (Vec3{0, 42, 0}));
    EXPECT_FALSE(contents.activeSelf());
}

TEST_F(PanelOpenCloseTest, OpeningAClosingPanelStartsAgainFromTheClosedPose) {
    placeOpened();
    panel.close();
    // Three frames are too few to finish: at 10 per second each frame covers a third of what is
    // left, so about 30 of the 100 units remain.
    step(3);
    ASSERT_EQ(panel.status, Status::Closing);
    ASSERT_NE(panelObject.transform().localPosition, panel.hidePosition);

    panel.open();
    EXPECT_EQ(panel.status, Status::Opening);
    // The movement does not go on from where the closing had got to; the panel jumps back to the
    // closed pose first.
    EXPECT_EQ(panelObject.transform().localPosition, panel.hidePosition);
    EXPECT_EQ(panelObject.transform().localScale, panel.hideScale);
}

TEST_F(PanelOpenCloseTest, CloseImmediatelyGoesStraightToClosed) {
    panel.open();
    step(2);
    ASSERT_TRUE(contents.activeSelf());

    // Sets status and pose without a frame, but the contents still wait for the next update to be
    // hidden.
    panel.closeImmediately();
    EXPECT_EQ(panel.status, Status::Closed);
    EXPECT_EQ(panelObject.transform().localPosition, panel.hidePosition);
    EXPECT_EQ(panelObject.transform().localScale, panel.hideScale);
    step();
    EXPECT_FALSE(contents.activeSelf());
}

}  // namespace
