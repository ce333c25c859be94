/*
 * Checks that destroy only marks its target: lookups skip it at once, while onDisable, onDestroy
 * and the freeing wait for the end of the frame. The tests run frames with engine.step and compare
 * the shared call list with the expected order. take() empties that list, so calls from the setup
 * must be taken before the part under test. The last tests follow a class-wide published instance
 * through the same cycle.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineFixture.hpp"
#include "platform/engine/Published.hpp"

namespace {

// Sets a flag when it is really freed.
struct Tracked : Component {
    explicit Tracked(bool& freed) : freed_(freed) {}
    // Runs when the memory goes, which is later than the onDestroy call, so the flag tells marking
    // and freeing apart.
    ~Tracked() override { freed_ = true; }
    bool& freed_;
};

using EngineDestroy = EngineCoreTest;

TEST_F(EngineDestroy, MarkedDuringUpdateGoesAtTheEndOfTheFrameAndGetsNoFurtherUpdate) {
    LifecycleRecorder& killer = recorded("Killer");
    LifecycleRecorder& victim = recorded("Victim");
    // The component keeps a reference to this local, and the engine outlives the test body, so the
    // victim has to be freed before the test returns.
    bool freed = false;
    victim.gameObject().addComponent<Tracked>(freed);
    engine.step(0.1f);
    take();

    // Killer was created first and updates first, so Victim is marked before its own turn and its
    // update is missing from the list below.
    killer.onUpdate = [&] {
        destroy(&victim.gameObject());
        EXPECT_TRUE(victim.isDestroyed());
        EXPECT_EQ(scene().find("Victim"), nullptr);  // lookups no longer see it
        EXPECT_EQ(victim.gameObject().getComponent<LifecycleRecorder>(), nullptr);
        EXPECT_FALSE(freed);
    };
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"Killer.update", "Victim.onDisable", "Victim.onDestroy"}));
    EXPECT_TRUE(freed);
    EXPECT_EQ(scene().findIncludingInactive("Victim"), nullptr);
}

TEST_F(EngineDestroy, TakesTheSubtreeAlongAndUnhooksFromASurvivingParent) {
    GameObject& keep = scene().createObject("Keep");
    LifecycleRecorder& parent = recorded("Parent", &keep);
    recorded("Child", &parent.gameObject());
    LifecycleRecorder& asleep = recorded("Asleep", &parent.gameObject());
    asleep.gameObject().setActive(false);  // never awoken: gets no onDestroy
    engine.step(0.1f);
    take();

    destroy(&parent.gameObject());
    destroy(&parent.gameObject());  // twice is fine
    // The casts say whether an object or a component is meant, which a bare nullptr would not.
    // Null is accepted and does nothing.
    destroy(static_cast<GameObject*>(nullptr));
    destroy(static_cast<Component*>(nullptr));
    engine.step(0.1f);
    // The whole subtree is disabled before any of it gets onDestroy, and the parent comes before
    // the child in both passes.
    EXPECT_EQ(take(), (Calls{"Parent.onDisable", "Child.onDisable", "Parent.onDestroy", "Child.onDestroy"}));
    EXPECT_TRUE(keep.children().empty());
    EXPECT_EQ(scene().roots(), std::vector<GameObject*>{&keep});
}

TEST_F(EngineDestroy, ObjectsAddedUnderADoomedParentGoWithIt) {
    GameObject& doomed = scene().createObject("Doomed");
    destroy(&doomed);
    // The mark passes to a newcomer at once, whether it is created under the doomed parent or
    // moved there by setParent.
    GameObject& late = scene().createObject("Late", &doomed);
    late.addComponent<LifecycleRecorder>(calls, "Late");
    GameObject& moved = scene().createObject("Moved");
    moved.setParent(&doomed);
    EXPECT_TRUE(late.isDestroyed());
    EXPECT_TRUE(moved.isDestroyed());
    engine.step(0.1f);
    EXPECT_EQ(take(), Calls{});  // destroyed before it ever woke
    EXPECT_TRUE(scene().roots().empty());
}

TEST_F(EngineDestroy, OneComponentGoesAndItsObjectStays) {
    LifecycleRecorder& a = recorded("A");
    LifecycleRecorder& b = a.gameObject().addComponent<LifecycleRecorder>(calls, "B");
    engine.step(0.1f);
    take();

    destroy(&a);
    // The marked component is skipped at once, so the lookup moves on to the next match on the
    // same object.
    EXPECT_EQ(a.gameObject().getComponent<LifecycleRecorder>(), &b);
    engine.step(0.1f);
    // B.update comes first because destruction follows the updates; A, already marked, gets no
    // update.
    EXPECT_EQ(take(), (Calls{"B.update", "A.onDisable", "A.onDestroy"}));
    EXPECT_EQ(b.gameObject().getComponents<LifecycleRecorder>(), std::vector<LifecycleRecorder*>{&b});
    engine.step(0.1f);
    EXPECT_EQ(take(), Calls{"B.update"});
}

TEST_F(EngineDestroy, DestroyingFromOnDestroyIsCarriedOutInTheSameFrame) {
    LifecycleRecorder& first = recorded("First");
    LifecycleRecorder& second = recorded("Second");
    // Marks Second while the end-of-frame destruction is already under way.
    first.onDestroyed = [&] { destroy(&second.gameObject()); };
    engine.step(0.1f);
    take();
    destroy(&first.gameObject());
    engine.step(0.1f);
    // Second was still unmarked during the updates, so it gets one more before First's onDestroy
    // dooms it.
    EXPECT_EQ(take(), (Calls{"Second.update", "First.onDisable", "First.onDestroy", "Second.onDisable",
                             "Second.onDestroy"}));
    EXPECT_TRUE(scene().roots().empty());
}

TEST_F(EngineDestroy, EndlessDestroyChainsAreCutAndLogged) {
    // Each dying object instantiates (and so wakes) another and dooms it at once.
    int spawned = 0;
    // Declared before it is assigned because the lambda instantiates link itself, through a
    // reference.
    Prefab link;
    link = [&](GameObject& root) {
        LifecycleRecorder& r = root.addComponent<LifecycleRecorder>(calls, "Link");
        r.onDestroyed = [&] {
            ++spawned;
            destroy(&instantiate(link));
        };
    };
    destroy(&instantiate(link));
    engine.step(0.1f);
    EXPECT_TRUE(log.contains("destruction kept cascading"));
    // More than one spawn shows that the chain is followed within a single step, and fewer than
    // 100 that it is cut off; the exact limit is left open.
    EXPECT_GT(spawned, 1);
    EXPECT_LT(spawned, 100);
    // roots() also lists objects that are merely marked, so an empty list means the last spawned
    // link was removed as well.
    EXPECT_TRUE(scene().roots().empty());
}

class Controller : public Component, public Published<Controller> {
public:
    void awake() override { publish(); }
};

TEST_F(EngineDestroy, PublishedInstanceIsSetInAwakeAndClearedWhenDestroyed) {
    // Instance belongs to the class, not to an engine, so a value left behind by an earlier test
    // would show up here.
    EXPECT_EQ(Controller::Instance, nullptr);
    Controller& first = scene().createObject("First").addComponent<Controller>();
    EXPECT_EQ(Controller::Instance, nullptr);  // not awake yet
    engine.step(0.1f);
    EXPECT_EQ(Controller::Instance, &first);

    destroy(&first.gameObject());
    EXPECT_EQ(Controller::Instance, &first);  // still there until the end of the frame
    engine.step(0.1f);
    EXPECT_EQ(Controller::Instance, nullptr);
}

TEST_F(EngineDestroy, PublishedInstanceTakenOverIsNotClearedByTheOldOne) {
    Controller& first = scene().createObject("First").addComponent<Controller>();
    engine.step(0.1f);
    Controller& second = scene().createObject("Second").addComponent<Controller>();
    engine.step(0.1f);
    // The latest publish wins, even though the first controller is still alive.
    EXPECT_EQ(Controller::Instance, &second);
    destroy(&first);
    engine.step(0.1f);
    // A dying controller clears Instance only while it is still the one published.
    EXPECT_EQ(Controller::Instance, &second);
    destroy(&second);
    engine.step(0.1f);
    EXPECT_EQ(Controller::Instance, nullptr);
}

}  // namespace
