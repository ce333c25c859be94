/*
 * Builds a small two-floor map, bakes it into a grid of walkable cells and asks for paths on it,
 * both directly and through agents. The areas are the input and the baked grid is what queries
 * read, so a change to an area has no effect until the next bake. Agents also need a step before
 * they know whether they stand on the surface.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "platform/engine/NavAgent.hpp"
#include "platform/engine/NavArea.hpp"
#include "platform/engine/NavSurface.hpp"

namespace {

// Two floors, 10 wide, joined by a lift at the right end:
//
//   y=4  ==========  upper floor (x 0..10)
//                |   lift (x 9..10, y 0..4)
//   y=0  ==========  lower floor (x 0..10)
class NavigationTest : public EngineCoreTest {
protected:
    NavigationTest() {
        root = &scene().createObject("Station");
        surface = &root->addComponent<NavSurface>();
        surface->cellSize = 0.25f;
        area("LowerFloor", {5, 0}, {10, 1});
        area("UpperFloor", {5, 4}, {10, 1});
        lift = &area("Lift", {9.5f, 2}, {1, 4});
        // Baking comes last because it reads the areas that exist at that moment. It also counts
        // as the first bake in bakeCount().
        surface->bake();
    }

    // The size is the full extent about the centre: a floor at 5 with width 10 covers x 0 to 10,
    // and height 1 at y 0 covers -0.5 to 0.5. The lift therefore overlaps both floors, which is
    // what joins them.
    GameObject& area(const std::string& name, Vec2 centre, Vec2 size, bool walkable = true) {
        GameObject& o = scene().createObject(name, root);
        o.transform().localPosition = {centre.x, centre.y, 0};
        auto& a = o.addComponent<NavArea>();
        a.size = size;
        a.walkable = walkable;
        return o;
    }

    NavAgent& walker(Vec2 at) {
        GameObject& o = scene().createObject("Visitor");
        o.transform().localPosition = {at.x, at.y, 0};
        return o.addComponent<NavAgent>();
    }

    // These pointers only refer to objects held by the scene, so nothing here frees them.
    GameObject* root = nullptr;
    GameObject* lift = nullptr;
    NavSurface* surface = nullptr;
};

TEST_F(NavigationTest, PathBetweenFloorsGoesThroughTheLift) {
    auto path = surface->findPath({1, 0}, {1, 4});
    ASSERT_TRUE(path);
    bool usedLift = false;
    // The lift begins at x 9; the slightly lower bound leaves room for rounding.
    for (Vec2 p : *path) usedLift |= p.x >= 8.9f;
    EXPECT_TRUE(usedLift) << "the only way up is at the right end";
    EXPECT_FLOAT_EQ(path->front().x, 1);
    EXPECT_FLOAT_EQ(path->back().y, 4);
}

TEST_F(NavigationTest, AHiddenModuleTakesItsFloorAwayAtTheNextBake) {
    lift->setActive(false);
    EXPECT_TRUE(surface->findPath({1, 0}, {1, 4})) << "nothing changes before the bake";
    surface->bake();
    EXPECT_FALSE(surface->findPath({1, 0}, {1, 4}));
    lift->setActive(true);
    surface->bake();
    EXPECT_TRUE(surface->findPath({1, 0}, {1, 4}));
    // One bake in the constructor and two here. Switching the lift off and on does not bake by
    // itself.
    EXPECT_EQ(surface->bakeCount(), 3);
}

TEST_F(NavigationTest, ABlockedAreaCutsTheFloor) {
    // The wall covers x 4.7 to 5.3 and the full height of the floor. Where it overlaps a walkable
    // area the blocked one wins, so the floor falls into two parts.
    area("Wall", {5, 0}, {0.6f, 1}, false);
    surface->bake();
    EXPECT_FALSE(surface->isWalkable({5, 0}));
    EXPECT_FALSE(surface->findPath({1, 0}, {8, 0})) << "the left end is cut off";
    EXPECT_TRUE(surface->findPath({6, 0}, {1, 4})) << "the right end still reaches the lift";
}

TEST_F(NavigationTest, AgentWalksAtItsSpeedAndArrives) {
    NavAgent& agent = walker({1, 0});
    // A step of zero length lets the new agent go through its first frame without any time
    // passing.
    engine.step(0);
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.setDestination({7, 0, 0}));
    EXPECT_EQ(agent.pathStatus(), NavAgent::PathStatus::Complete);
    agent.speed = 2;
    engine.step(1.0f);
    // Speed 2 for one second takes the agent from x 1 to 3. The speed was set after the
    // destination, so it is read while walking and not fixed with the path.
    EXPECT_NEAR(agent.transform().position().x, 3, 1e-3);
    // Two more steps cover the remaining 4 units; the other eight show that the agent stops at the
    // goal and does not run past it.
    for (int i = 0; i < 10; ++i) engine.step(1.0f);
    EXPECT_NEAR(agent.transform().position().x, 7, 1e-3);
    EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavigationTest, OffTheSurfaceOrSwitchedOffThereIsNoPath) {
    NavAgent& flying = walker({5, 2});  // between the floors
    engine.step(0);
    EXPECT_FALSE(flying.isOnNavMesh());
    EXPECT_FALSE(flying.setDestination({1, 0, 0}));
    EXPECT_EQ(flying.pathStatus(), NavAgent::PathStatus::Invalid);

    NavAgent& off = walker({1, 0});
    off.setEnabled(false);
    engine.step(0);
    EXPECT_FALSE(off.isOnNavMesh());
}

TEST_F(NavigationTest, AnUnreachableGoalNearTheFloorGivesAPartialPath) {
    NavAgent& agent = walker({1, 0});
    engine.step(0);
    // The goal lies 0.7 above the top edge of the floor, near enough to walk to the closest
    // reachable place. The call still returns true, so only the path status tells that the goal
    // itself is not reached.
    ASSERT_TRUE(agent.setDestination({3, 1.2f, 0}));
    EXPECT_EQ(agent.pathStatus(), NavAgent::PathStatus::Partial);
    EXPECT_FALSE(agent.setDestination({3, 50, 0})) << "too far from any floor";
}

TEST_F(NavigationTest, AnOversizedGridIsRefusedNotAllocated) {
    // The areas span 10 by 5 units, which at 0.25 per cell makes 40 * 20 = 800 cells, well over
    // this limit. The refused bake also leaves no walkable cells from the earlier one.
    surface->maxCells = 100;
    surface->bake();
    EXPECT_EQ(surface->walkableCells(), 0);
    EXPECT_TRUE(log.contains("exceed the limit"));
}

}  // namespace
