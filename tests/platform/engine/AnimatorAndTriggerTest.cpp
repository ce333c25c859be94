/*
 * Checks contact reporting between trigger colliders and the bookkeeping of animator triggers. The
 * contact tests place recorded bodies on the x axis, step the engine and read which bodies were
 * told of a touch. The animator test sets triggers by name and lets engine time pass to age them.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/TriggerSystem.hpp"

namespace {

class TriggerTest : public EngineCoreTest {
protected:
    TriggerTest() { scene().createObject("Triggers").addComponent<TriggerSystem>(); }

    // With a radius of 0.5 each, two bodies touch when their centres are less than 1 apart: 2.2
    // and 3 touch, 0 and 3 do not.
    GameObject& body(const std::string& id, float x) {
        auto& rec = recorded(id);
        GameObject& o = rec.gameObject();
        o.transform().localPosition = {x, 0, 0};
        o.addComponent<TriggerCollider>().radius = 0.5f;
        return o;
    }

    std::vector<std::string> contacts() {
        std::vector<std::string> out;
        // The recorder also notes other calls, so those that are not trigger contacts are dropped
        // here.
        for (auto& c : take())
            if (c.find(".trigger:") != std::string::npos) out.push_back(c);
        return out;
    }
};

TEST_F(TriggerTest, AContactIsReportedOnceToBothSidesAndAgainAfterParting) {
    GameObject& shot = body("shot", 0);
    body("ship", 3);
    engine.step(1.0f / 30);
    EXPECT_TRUE(contacts().empty());

    shot.transform().localPosition = {2.2f, 0, 0};
    engine.step(1.0f / 30);
    EXPECT_EQ(contacts(), (Calls{"shot.trigger:ship", "ship.trigger:shot"}));
    engine.step(1.0f / 30);
    EXPECT_TRUE(contacts().empty()) << "still touching is not a new contact";

    shot.transform().localPosition = {0, 0, 0};
    // This step lets the system see the bodies apart. Without it, the move from 2.2 to 3 would be
    // one unbroken contact and nothing new would be reported.
    engine.step(1.0f / 30);
    shot.transform().localPosition = {3, 0, 0};
    engine.step(1.0f / 30);
    EXPECT_EQ(contacts().size(), 2u);
}

TEST_F(TriggerTest, InactiveObjectsTouchNothing) {
    GameObject& shot = body("shot", 3);
    body("ship", 3);
    shot.setActive(false);
    engine.step(1.0f / 30);
    EXPECT_TRUE(contacts().empty());
}

TEST_F(EngineCoreTest, AnimatorCountsTriggersAndTheirAge) {
    auto& anim = scene().createObject("Troop").addComponent<Animator>();
    engine.step(0);
    EXPECT_EQ(anim.triggerCount("shoot"), 0);
    anim.setTrigger("shoot");
    anim.setTrigger("shoot");
    engine.step(0.5f);
    // Both calls count, although they came before the same step; the age is the time stepped since
    // then.
    EXPECT_EQ(anim.triggerCount("shoot"), 2);
    EXPECT_FLOAT_EQ(anim.secondsSinceTrigger("shoot"), 0.5f);
    anim.setBool("dead", true);
    EXPECT_TRUE(anim.getBool("dead"));
    EXPECT_FALSE(anim.getBool("unknown"));
}

}  // namespace
