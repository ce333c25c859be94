/*
 * Follows the visitors of a colony: where they start, whether they keep to the walkable floor, how
 * many may be alive, and how a new module extends the floor. Most of the rules are watched in the
 * running SpaceStation, through its spawner, agents and floor surface. The last test builds a tiny
 * scene by hand and calls the spawner's update itself, so that timer steps are exact. In both, a
 * timer fills up to the interval, and a visitor then starts from a usable point if the crowd has
 * room.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/HeadlessDriver.hpp"
#include "app/GameSession.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/NavAgent.hpp"
#include "platform/engine/NavArea.hpp"
#include "platform/engine/NavSurface.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Transform.hpp"
#include "space/MovableUnit.hpp"
#include "space/NPCSpawnController.hpp"
#include "support/ColonyFixture.hpp"

namespace {

class ColonyVisitorsTest : public ColonyFixture {
protected:
    Scene& scene() { return driver->session().engine().scenes().activeScene(); }
    // Looked up in whichever scene is active at the call, so a colony must be entered first and
    // the reference must not outlive that scene.
    NPCSpawnController& spawner() {
        auto* s = scene().findComponent<NPCSpawnController>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    int visitors() { return std::stoi(run("tagged Visitor")); }
};

TEST_F(ColonyVisitorsTest, WithNoModuleBuiltVisitorsStartOnlyFromTheInsideFloor) {
    run("set spaceStationLevel 0");
    ASSERT_TRUE(enter("SpaceStation"));
    // A fixed seed makes the random choices repeat from run to run.
    Random::seed(11);
    for (int i = 0; i < 40; ++i) {
        run("advance 1");
        for (GameObject* v : scene().findAllWithTag("Visitor")) {
            // The inside floor lies beyond x = 30, so the position alone tells inside from
            // outside.
            EXPECT_GT(v->transform().position().x, 30.0f) << "a visitor walks outside with no module built";
        }
    }
    // Without this the loop above would also pass if nobody ever came.
    EXPECT_GT(visitors(), 0);
}

TEST_F(ColonyVisitorsTest, AVisitorFromABuiltModuleWalksTheBeamsToItsGoalAndVanishesThere) {
    run("set spaceStationLevel 80");
    ASSERT_TRUE(enter("SpaceStation"));
    NPCSpawnController& s = spawner();
    // Only the start point on module 56, at the top of the vertical beam, stays usable.
    GameObject* start = nullptr;
    for (std::size_t i = 0; i < s.startPoints.size(); ++i) {
        // The space after 56 ends the number, so only that module matches.
        if (s.startPoints[i]->parent()->name().rfind("56 ", 0) == 0) start = s.startPoints[i];
        else s.startPoints[i]->setActive(false);
    }
    ASSERT_NE(start, nullptr);
    // A timer already at its interval sends a visitor on the next frame. The interval is raised
    // afterwards, so that exactly one walker is followed.
    s.spawnDT = s.spawnIntervals;  // the next frame sends one
    run("frames 2");
    s.spawnIntervals = 1e6f;  // and no more
    ASSERT_EQ(visitors(), 1);
    GameObject* v = scene().findWithTag("Visitor");
    NPC* npc = v->getComponent<NPC>();
    ASSERT_NE(npc->target, nullptr);
    // Copied before the walk, because the visitor is destroyed on arrival and neither v nor npc
    // may be used after that. The loop checks the count before each use for the same reason.
    const Vec3 goal = npc->target->transform().position();
    const float stopping = npc->stoppingDistance;
    float closest = 1e9f;
    for (int i = 0; i < 600 && visitors() == 1; ++i) {
        const Vec3 p = v->transform().position();
        EXPECT_NE(NavSurface::surfaceAt(scene(), {p.x, p.y}), nullptr) << "left the walkable floor at " << p.x << "," << p.y;
        closest = std::min(closest, Vec3::distance(p, goal));
        run("frames 3");
    }
    EXPECT_EQ(visitors(), 0) << "the visitor never arrived";
    // The position is sampled every three frames, so the last sample may lie slightly short of the
    // stopping point; 0.1 allows for that.
    EXPECT_LE(closest, stopping + 0.1f);
}

TEST_F(ColonyVisitorsTest, TheCrowdStaysBoundedOverTenMinutes) {
    run("set spaceStationLevel 105");
    ASSERT_TRUE(enter("SpaceStation"));
    const int cap = spawner().maxAlive;
    int most = 0, drones = 0;
    for (int i = 0; i < 600; ++i) {
        run("advance 1");
        most = std::max(most, visitors());
        int d = 0;
        // Drones are counted as children of their spawn points, apart from the tagged visitors.
        // Their peak must be one or two.
        for (auto* point : scene().findComponents<SpaceNPCSpawnPoint>()) d += static_cast<int>(point->gameObject().children().size());
        drones = std::max(drones, d);
    }
    EXPECT_GT(most, 0);
    EXPECT_LE(most, cap);
    EXPECT_GE(drones, 1);
    EXPECT_LE(drones, 2);
}

TEST_F(ColonyVisitorsTest, BuildingAModuleRebakesTheFloorsSoItsStartPointCanBeUsed) {
    run("set spaceStationLevel 6");
    ASSERT_TRUE(enter("SpaceStation"));
    run("set cash 1e12");
    auto* surface = scene().findIncludingInactive("Modules")->getComponent<NavSurface>();
    ASSERT_NE(surface, nullptr);
    const int before = surface->bakeCount();
    // Module 20 (on the beam above the hub) is not built yet: beside the beam is no floor.
    GameObject* module20 = nullptr;
    for (GameObject* m : scene().findIncludingInactive("Modules")->children()) {
        if (m->name().rfind("20 ", 0) == 0) module20 = m;
    }
    ASSERT_NE(module20, nullptr);
    const Vec3 p = module20->transform().position();
    // Beside the beam but on module 20's own floor, so it becomes walkable only when that module
    // is built and the floor baked again.
    const Vec2 offBeam{p.x + 0.33f, p.y};
    EXPECT_FALSE(surface->isWalkable(offBeam));
    // 6 + 15 = 21, the first level that includes module 20, as modules count from 0.
    for (int i = 0; i < 15; ++i) ASSERT_EQ(run("click buildModuleOnClick"), "ok");  // up to level 21
    run("frames 2");
    EXPECT_GT(surface->bakeCount(), before);
    EXPECT_TRUE(surface->isWalkable(offBeam));
}

// The spawner's rules on a scene of our own: usable points, a full crowd, an empty turn.
TEST(NPCSpawnControllerRules, UsablePointsOnlyAndTheTimerRestartsEitherWay) {
    Engine engine;
    Scene& s = engine.scenes().activeScene();
    GameObject& root = s.createObject("Root");
    auto& spawner = root.addComponent<NPCSpawnController>();
    GameObject& crowd = s.createObject("Crowd");
    spawner.spawnParent = &crowd;
    spawner.spawnIntervals = 1;
    spawner.maxAlive = 2;
    GameObject& offModule = s.createObject("OffModule");
    // Only the parent is switched off. A itself stays active, so the spawner has to take the
    // parents into account.
    offModule.setActive(false);
    GameObject& a = s.createObject("A", &offModule);
    GameObject& b = s.createObject("B");
    // Marks where a visitor came from: x = 5 means B.
    b.transform().setPosition({5, 0, 0});
    GameObject& goal = s.createObject("Goal");
    spawner.startPoints = {&a, &b};
    spawner.endPoints = {&goal, &goal};
    spawner.templates.push_back([](GameObject& r) { r.addComponent<NPC>().giveUpSeconds = 0; });

    struct Case {
        const char* what;
        float dt;
        int expectAlive;
    };
    // The timer reaches 0.5, then 1.1, which sends the first visitor and resets it to 0. Each
    // further full second is one turn: the second visitor comes, then the limit of 2 stops a
    // third.
    for (const Case& c : {Case{"before the interval nothing comes", 0.5f, 0}, Case{"the interval sends one", 0.6f, 1},
                          Case{"then another", 1.0f, 2}, Case{"the crowd is full", 1.0f, 2}}) {
        spawner.update(c.dt);
        EXPECT_EQ(spawner.aliveCount(), c.expectAlive) << c.what;
    }
    for (GameObject* v : crowd.children()) EXPECT_FLOAT_EQ(v->transform().position().x, 5) << "spawned on the hidden module";
    EXPECT_EQ(spawner.spawnDT, 0) << "a full crowd still restarts the timer";

    b.setActive(false);
    // Loops over a copy, so that destroying visitors cannot disturb the list being walked. The
    // engine step then lets them leave before the next count.
    for (GameObject* v : std::vector<GameObject*>(crowd.children())) destroy(v);
    engine.step(0.01f);
    spawner.update(1.0f);
    EXPECT_EQ(spawner.aliveCount(), 0);
    EXPECT_EQ(spawner.spawnDT, 0) << "no usable point still restarts the timer";
}

}  // namespace
