/*
 * Places two touchable objects before an orthographic camera and checks which of them a tap
 * reaches, given either as a canvas point or as an object's name. The fixture's counters tell
 * which object was touched. A touch by name answers with empty text when it went through and with
 * the reason when it did not.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Touchable.hpp"
#include "platform/ui/WidgetKit.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

struct Counter : Touchable {
    int touches = 0;
    void touched() override { ++touches; }
};

class TouchableTest : public BehaviourFixture {
protected:
    // World x becomes canvas x times 120, so Near shows at 0 and Far, 2 units to the right, at
    // 240.
    TouchableTest() {
        GameObject& cam = object("MainCamera");
        cam.transform().localPosition = {0, 0, -10};
        Camera& c = cam.addComponent<Camera>();
        c.isMain = true;
        c.orthographicSize = 8;  // 1920 canvas units for 16 world units: 120 a unit
        GameObject& near = object("Near");
        near.transform().localPosition = {0, 0, 0};
        a = &near.addComponent<Counter>();
        GameObject& far = object("Far");
        far.transform().localPosition = {2, 0, 0};
        b = &far.addComponent<Counter>();
        step();
    }
    Counter* a = nullptr;
    Counter* b = nullptr;
};

// The second tap is 1.67 units from Near and 0.33 from Far, so Far takes it. The third is about
// 2.7 units from both and reaches neither, which the final counts of one each confirm.
TEST_F(TouchableTest, AClickReachesTheNearestObjectWithinItsRadiusOnly) {
    EXPECT_TRUE(Touchable::touchAt(scene(), {60, 0}));   // half a unit from Near
    EXPECT_TRUE(Touchable::touchAt(scene(), {200, 0}));  // nearer to Far (240)
    EXPECT_FALSE(Touchable::touchAt(scene(), {120, 300}));
    EXPECT_EQ(a->touches, 1);
    EXPECT_EQ(b->touches, 1);
}

TEST_F(TouchableTest, ByNameItSaysWhyNot) {
    EXPECT_EQ(Touchable::touchByName(scene(), "Near"), "");
    EXPECT_EQ(a->touches, 1);
    EXPECT_EQ(Touchable::touchByName(scene(), "Nowhere"), "no object named Nowhere");
    EXPECT_EQ(Touchable::touchByName(scene(), "MainCamera"), "MainCamera cannot be touched");
    scene().find("Far")->setActive(false);
    EXPECT_EQ(Touchable::touchByName(scene(), "Far"), "Far is not active now");
}

// As a click would: a button over the object takes the tap, so the object is not touched.
TEST_F(TouchableTest, ByNameAnObjectUnderAButtonIsRefused) {
    GameObject& canvas = object("Canvas");
    canvas.addComponent<Canvas>();
    // The button sits at x 240, where Far shows, and is 200 wide, so Near at 0 stays clear of it.
    widgets::button(widgets::sprite(canvas, "buildButton", {240, 0}, {200, 200}, Color{0, 0, 1, 1}), [] {});
    step();
    EXPECT_EQ(Touchable::touchByName(scene(), "Far"), "Far is covered by the button buildButton");
    EXPECT_EQ(b->touches, 0);
    EXPECT_EQ(Touchable::touchByName(scene(), "Near"), "");
}

}  // namespace
