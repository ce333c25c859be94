#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "platform/ui/CenterOnChild.hpp"
#include "platform/ui/Grid.hpp"
#include "platform/ui/KeyboardFocus.hpp"
#include "platform/ui/ScrollBar.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/UIInput.hpp"

namespace {

// A list of ten 100-unit rows (no spacing) under a 300-unit viewport at the canvas centre.
class ScrollWidgets : public UiTestScene {
protected:
    void SetUp() override {
        canvas = &makeCanvas();
        view = &makeWidget<ScrollView>("view", *canvas, {0, 0}, {400, 300});
        GameObject& list = makeObject("list", view->gameObject());
        grid = &list.addComponent<Grid>();
        grid->cellSize = {400, 100};
        view->content = &list;
        for (int i = 0; i < 10; ++i) {
            Button& b = makeButton("row" + std::to_string(i), list, {}, {400, 100}, presses[i]);
            rows.push_back(&b);
        }
        grid->reposition();
        view->setOffset(0);
    }
    GameObject* canvas = nullptr;
    ScrollView* view = nullptr;
    Grid* grid = nullptr;
    std::vector<Button*> rows;
    int presses[10] = {};
};

TEST(GridLayout, RowsOfCellsFromTheTopCentredAcrossSkippingInactiveChildren) {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    GameObject& root = scene.createObject("grid", nullptr);
    Grid& grid = root.addComponent<Grid>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.columns = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(&scene.createObject("cell" + std::to_string(i), &root));
    cells[1]->setActive(false);  // takes no cell: the others close up
    grid.reposition();

    const std::vector<Vec2> expected = {{-110, -25}, {0, -25}, {110, -25}, {-110, -95}, {0, -95}};
    const std::vector<GameObject*> laidOut = {cells[0], cells[2], cells[3], cells[4], cells[5]};
    for (size_t i = 0; i < laidOut.size(); ++i) {
        const Vec3 p = laidOut[i]->transform().localPosition;
        EXPECT_EQ((Vec2{p.x, p.y}), expected[i]) << laidOut[i]->name();
    }
    EXPECT_EQ(grid.contentSize(), (Vec2{320, 120}));  // 3 across, 2 rows
    grid.columns = 0;  // read as one column, not a division by zero
    EXPECT_EQ(grid.contentSize(), (Vec2{100, 5 * 50 + 4 * 20}));
}

TEST_F(ScrollWidgets, OffsetStaysWithinTheContentAndFollowsItWhenItShrinks) {
    EXPECT_FLOAT_EQ(view->maxOffset(), 700);  // 1000 of content, 300 shown
    EXPECT_FALSE(view->scrollBy(-50));        // already at the top
    view->setNormalizedPosition(2);
    EXPECT_FLOAT_EQ(view->offset(), 700);
    EXPECT_FLOAT_EQ(view->normalizedPosition(), 1);
    EXPECT_FALSE(view->scrollBy(10));
    view->setOffset(350);
    EXPECT_FLOAT_EQ(view->normalizedPosition(), 0.5f);
    // The content's top follows: row 0's centre is 50 below the view's top plus the offset.
    EXPECT_FLOAT_EQ(rows[0]->canvasRect().center.y, 150 - 50 + 350);

    for (int i = 4; i < 10; ++i) rows[i]->gameObject().setActive(false);  // 400 units left
    engine.step(1.0f / 30);
    EXPECT_FLOAT_EQ(view->offset(), 100);
    for (int i = 2; i < 4; ++i) rows[i]->gameObject().setActive(false);  // it all fits now
    engine.step(1.0f / 30);
    EXPECT_FALSE(view->canScroll());
    EXPECT_FLOAT_EQ(view->normalizedPosition(), 0);
}

TEST_F(ScrollWidgets, CentringPutsAnEntryInTheMiddleAsFarAsTheEndsAllow) {
    view->setOffset(view->offsetCentering(rows[5]->gameObject()));
    EXPECT_FLOAT_EQ(rows[5]->canvasRect().center.y, 0);
    EXPECT_EQ(view->itemNearestCentre(), &rows[5]->gameObject());
    // The first and last rows cannot come to the middle: the view stops at its ends.
    EXPECT_FLOAT_EQ(view->offsetCentering(rows[0]->gameObject()), 0);
    EXPECT_FLOAT_EQ(view->offsetCentering(rows[9]->gameObject()), 700);
}

TEST_F(ScrollWidgets, WhatIsScrolledOutOfTheViewportTakesNoClicksAndNoFocus) {
    // At the top rows 0 to 2 show; row 4 lies below the viewport.
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), rows[1]->canvasRect().center), rows[1]);
    EXPECT_EQ(UIInput::topmostButtonAt(scene(), rows[4]->canvasRect().center), nullptr);
    EXPECT_NE(UIInput::whyNotPressable(scene(), *rows[4]), "");
    std::vector<Button*> pressable = UIInput::pressableButtons(scene());
    EXPECT_EQ(pressable, (std::vector<Button*>{rows[0], rows[1], rows[2]}));

    view->setOffset(400);  // rows 4 to 6 show now
    EXPECT_EQ(UIInput::clickByName(scene(), "row5"), "");
    EXPECT_EQ(presses[5], 1);
    EXPECT_NE(UIInput::clickByName(scene(), "row1"), "");
    EXPECT_EQ(presses[1], 0);
    EXPECT_EQ(ScrollView::at(scene(), {0, 0}), view);
    EXPECT_EQ(ScrollView::at(scene(), {0, 400}), nullptr);
}

TEST_F(ScrollWidgets, CentreOnChildGlidesThereAndGivesWayToThePlayer) {
    CenterOnChild& centre = view->gameObject().addComponent<CenterOnChild>();
    centre.springStrength = 8;
    centre.centerOn(rows[6]->gameObject());
    engine.step(1.0f / 30);
    const float first = view->offset();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 500);  // one step covers part of the way
    for (int i = 0; i < 90 && centre.isMoving(); ++i) engine.step(1.0f / 30);
    EXPECT_FALSE(centre.isMoving());
    EXPECT_FLOAT_EQ(view->offset(), 500);  // row 6's centre, 650 down the content, at the middle
    EXPECT_EQ(view->itemNearestCentre(), &rows[6]->gameObject());

    // A scroll of the player's own while it glides stops it where the player left it.
    centre.centerOn(rows[1]->gameObject());
    engine.step(1.0f / 30);
    view->setOffset(600);
    for (int i = 0; i < 30; ++i) engine.step(1.0f / 30);
    EXPECT_FALSE(centre.isMoving());
    EXPECT_FLOAT_EQ(view->offset(), 600);
}

TEST_F(ScrollWidgets, TheScrollBarTakesTheKeyboardFocusAndUpDownScrollUntilTheEnd) {
    int closes = 0;
    Button& close = makeButton("closeButton", *canvas, {0, -400}, {300, 100}, closes);
    ScrollBar& bar = makeWidget<ScrollBar>("bar", *canvas, {250, 0}, {30, 300});
    bar.target = view;
    bar.keyStep = 0.5f;  // 150 units a key
    GameObject& handle = makeObject("handle", bar.gameObject());
    bar.handle = &handle;
    for (Button* row : rows) row->gameObject().setActive(false);
    for (int i = 0; i < 10; ++i) makeObject("plain" + std::to_string(i), *view->content);
    grid->reposition();

    KeyboardFocus focus;
    ASSERT_EQ(focus.move(scene(), KeyboardFocus::Move::Next), &bar);
    EXPECT_EQ(focus.move(scene(), KeyboardFocus::Move::Down), &bar);
    EXPECT_FLOAT_EQ(view->offset(), 150);
    for (int i = 0; i < 3; ++i) focus.move(scene(), KeyboardFocus::Move::Down);
    EXPECT_FLOAT_EQ(view->offset(), 600);
    EXPECT_EQ(focus.move(scene(), KeyboardFocus::Move::Down), &bar);  // 700, not 750: the bottom
    EXPECT_FLOAT_EQ(bar.value(), 1);
    EXPECT_EQ(focus.move(scene(), KeyboardFocus::Move::Down), &close);  // at the end the focus moves on
    EXPECT_EQ(focus.move(scene(), KeyboardFocus::Move::Up), &bar);
    EXPECT_FLOAT_EQ(view->offset(), 700);  // arriving scrolls nothing

    // A press pages down, and from the bottom goes back to the top.
    EXPECT_TRUE(focus.press(scene()));
    EXPECT_FLOAT_EQ(view->offset(), 0);
    EXPECT_TRUE(bar.press());
    EXPECT_FLOAT_EQ(view->offset(), 270);
    engine.step(1.0f / 30);
    // The handle shows 30 % of the bar, placed along it by the value.
    const float travel = 300 - 90;
    EXPECT_FLOAT_EQ(handle.transform().localPosition.y, travel / 2 - travel * (270.0f / 700));
}

}  // namespace
