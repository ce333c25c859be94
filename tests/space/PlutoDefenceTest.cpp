/*
 * Exercises the defence of the Pluto base: ships lose hit points, burn and pay when shot down,
 * shots find what they touch through trigger colliders, turrets fire at ships and the spawner
 * sends new ones. PlutoDefence holds the spawner and the parent of the shots; ship() and shot()
 * each build a unit from a prefab and then initialise it, and step() drives movement, contact and
 * removal. A unit can be freed while a test still holds a reference to it, so several tests watch
 * it through ObjectRef. Separate tests cover side_view::pointAlong and ObjectRef itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "decoration/AutoMovement.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/engine/TriggerSystem.hpp"
#include "platform/engine/Visual.hpp"
#include "platform/engine/VisualShape.hpp"
#include "space/OverheadLifeBar.hpp"
#include "space/PlutoEnemySpaceship.hpp"
#include "space/PlutoShipSpawnController.hpp"
#include "space/Projectile.hpp"
#include "space/ProjectileHittable.hpp"
#include "space/SideView.hpp"
#include "space/Turrent.hpp"
#include "state/DataController.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A small battlefield: a trigger system, the spawner and hand-placed ships and shots.
class PlutoDefence : public BehaviourFixture {
protected:
    void SetUp() override {
        GameObject& root = object("Defence");
        root.addComponent<TriggerSystem>();
        spawner = &root.addComponent<PlutoShipSpawnController>();
        spawner->spawnInterval = 1e6f;  // ships are placed by hand unless a test sends them
        spawner->enemyShipParent = &object("Ships");
        shots = &object("Shots");
        // 1,000 a day.
        DataController::plutoIncome = 1000.0 / 86400;
        step();
    }

    // Returns a function that furnishes an empty root object, used both by ship() and as a spawner
    // template. maxHP is captured by value because the function runs after this call has returned.
    static Prefab shipKind(float maxHP) {
        return [maxHP](GameObject& root) {
            root.setTag("Enemy");
            auto& ship = root.addComponent<PlutoEnemySpaceship>();
            ship.maxHP = maxHP;
            root.addComponent<TriggerCollider>().radius = 0.5f;
            GameObject& bar = root.scene().createObject("LifeBar", &root);
            GameObject& rect = root.scene().createObject("Rect", &bar);
            VisualShape::addRect(rect, {0.5f, 0.3f}, Color{0, 1, 0, 1});
            auto& lifeBar = bar.addComponent<OverheadLifeBar>();
            lifeBar.lifeBarRect = &rect;
            ship.lifeBar = &lifeBar;
        };
    }

    // Registers the ship in enemySpaceShips by hand, since the spawner did not send it; tests then
    // check that the list is empty once the ship has gone. The default exitZ of -100 lies far from
    // where the tests place ships, so none leaves by accident.
    PlutoEnemySpaceship& ship(Vec3 at, float maxHP = 3, int exitZ = -100) {
        GameObject& obj = instantiate(shipKind(maxHP), spawner->enemyShipParent, at);
        auto* s = obj.getComponent<PlutoEnemySpaceship>();
        s->initalise(exitZ);
        spawner->enemySpaceShips.push_back(s);
        return *s;
    }

    // The target is handed over after instantiate(), once the components exist. Speed is not set
    // here: tests that need a known pace set it on AutoMovement afterwards. The returned reference
    // dies with the shot, which goes 0.2 s after a hit or after two seconds of flight.
    Projectile& shot(Vec3 at, GameObject* target, int damage = 1, bool targettingAlien = true) {
        GameObject& obj = instantiate(
            [damage](GameObject& root) {
                root.addComponent<AutoMovement>().forwardOnly = true;
                root.addComponent<TriggerCollider>().radius = 0.1f;
                VisualShape::addEllipse(root, {0.2f, 0.1f}, Color{0, 1, 1, 1});
                auto& p = root.addComponent<Projectile>();
                p.projectileDamage = damage;
                p.destroyDelay = 0.2f;
                p.maxFlightSeconds = 2;
            },
            shots, at);
        auto& p = *obj.getComponent<Projectile>();
        p.initialise(target, targettingAlien);
        return p;
    }

    // destroy() first marks an object and the engine frees it later, so a marked child may still
    // be listed and must not be counted.
    int shotsAlive() const {
        int n = 0;
        for (GameObject* c : shots->children()) n += c->isDestroyed() ? 0 : 1;
        return n;
    }

    PlutoShipSpawnController* spawner = nullptr;
    GameObject* shots = nullptr;
};

TEST_F(PlutoDefence, AThreeHitShipFallsToTheThirdHitPaysThreePercentOfADayOnceAndBurnsBeforeItGoes) {
    PlutoEnemySpaceship& s = ship({0, 0, 0}, 3);
    GameObject* fire = &object("Fire", &s.gameObject());
    s.burningFX = fire;
    // ship() already called this, but before burningFX was set. The second call is what hides the
    // fire.
    s.initalise(-100);
    EXPECT_FALSE(fire->activeSelf());
    const double before = DataController::cash;
    s.takeDamage(1);
    s.takeDamage(1);
    EXPECT_FALSE(s.isDead);
    EXPECT_EQ(DataController::cash.get(), before);
    s.takeDamage(1);
    EXPECT_TRUE(s.isDead);
    EXPECT_EQ(s.currentHP, 0);
    // Three percent of the 1000 a day set in SetUp().
    EXPECT_DOUBLE_EQ(DataController::cash.get() - before, 30.0);
    EXPECT_TRUE(fire->activeSelf());
    s.takeDamage(1);  // already burning: nothing more
    EXPECT_DOUBLE_EQ(DataController::cash.get() - before, 30.0);

    ObjectRef gone(&s.gameObject());
    // Stops about two frames short of destroyDelay; the four frames after it pass the delay. From
    // then on s dangles, so only the ObjectRef may be asked.
    step(static_cast<int>(s.destroyDelay / kFrame) - 2);
    EXPECT_TRUE(gone);
    step(4);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(spawner->enemySpaceShips.empty());
}

TEST_F(PlutoDefence, AShotTouchingAShipOtherThanItsTargetDamagesThatShipAndIsSpent) {
    PlutoEnemySpaceship& target = ship({0, 5, 0});
    PlutoEnemySpaceship& inTheWay = ship({0, 2, 0});
    Projectile& p = shot({0, 0, 0}, &target.gameObject());
    // At 6 units a second the shot moves 0.2 a frame. The radii 0.1 and 0.5 touch when it reaches
    // y = 1.4, after about seven frames, well within the 30 the loop allows.
    p.getComponent<AutoMovement>()->speed = 6;
    ObjectRef alive(&p.gameObject());
    // Stops in the frame of the hit, while the spent shot still exists for its destroyDelay and
    // its components can be inspected.
    for (int i = 0; i < 30 && !p.hasHit(); ++i) step();
    ASSERT_TRUE(alive);
    EXPECT_EQ(inTheWay.currentHP, 2);
    EXPECT_EQ(target.currentHP, 3);
    EXPECT_TRUE(p.hasHit());
    // Spent: unseen, stopped, and touching nothing more.
    EXPECT_FALSE(p.getComponent<Visual>()->enabled());
    EXPECT_EQ(p.getComponent<AutoMovement>()->speed, 0);
    EXPECT_FALSE(p.getComponent<TriggerCollider>()->enabled());
    // Ten frames, about 0.33 s, outlast the shot's destroyDelay of 0.2 s.
    step(10);
    EXPECT_EQ(shotsAlive(), 0);
}

TEST_F(PlutoDefence, AShotOnAShipAlreadyShotDownIsSpentButPaysNothing) {
    PlutoEnemySpaceship& s = ship({0, 1, 0}, 1);
    s.takeDamage(1);
    const double after = DataController::cash;
    Projectile& p = shot({0, 0, 0}, &s.gameObject());
    p.getComponent<AutoMovement>()->speed = 6;
    // Four frames carry the shot 0.8 units if nothing stops it, and contact comes at 0.4. The ship
    // is still burning then, so its collider is there to be hit.
    step(4);
    EXPECT_TRUE(p.hasHit());
    EXPECT_EQ(DataController::cash.get(), after);
}

// Whatever an Alpha unit is, a shot treats it by its side.
class Unit : public Component, public ProjectileHittable {
public:
    Kind kind = Kind::AlphaAlien;
    int damage = 0;
    Kind hitKind() const override { return kind; }
    // Adds up instead of overwriting, so a second hit by the same shot would show as 8 and not 4.
    void takeDamage(int d) override { damage += d; }
};

// One shot meeting one body: tag and kind describe the body, targettingAlien the side the shot is
// aimed at, and hits is the expected outcome.
struct SideCase {
    const char* name;
    const char* tag;
    ProjectileHittable::Kind kind;
    bool targettingAlien;
    bool hits;
};

class ShotSides : public PlutoDefence, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ShotSides, OnlyTheOtherSideTaggedForBattleTakesTheHit) {
    const SideCase& c = GetParam();
    GameObject& target = object("Target");
    // The target stands behind the body on the same line, so the shot has to pass through the
    // body's collider at y = 1 to get there. Five frames at 0.2 units reach y = 1, past the first
    // contact at 0.5.
    target.transform().setPosition({0, 9, 0});
    GameObject& body = object("Body");
    body.setTag(c.tag);
    body.transform().setPosition({0, 1, 0});
    body.addComponent<TriggerCollider>().radius = 0.4f;
    // The hit lands on the unit that owns the collider's object.
    GameObject& owner = object("Owner");
    body.setParent(&owner, true);
    auto& unit = owner.addComponent<Unit>();
    unit.kind = c.kind;
    Projectile& p = shot({0, 0, 0}, &target, 4, c.targettingAlien);
    p.getComponent<AutoMovement>()->speed = 6;
    step(5);
    EXPECT_EQ(unit.damage, c.hits ? 4 : 0);
    EXPECT_EQ(p.hasHit(), c.hits);
}

// The last case differs from the first only in its tag, which shows that the right side alone is
// not enough for a hit.
INSTANTIATE_TEST_SUITE_P(
    Sides, ShotSides,
    ::testing::Values(SideCase{"TurretShotOnAlien", "Enemy", ProjectileHittable::Kind::AlphaAlien, true, true},
                      SideCase{"AlienShotOnAlien", "Enemy", ProjectileHittable::Kind::AlphaAlien, false, false},
                      SideCase{"AlienShotOnTroop", "PlayerTroop", ProjectileHittable::Kind::PlayerTroop, false, true},
                      SideCase{"TroopShotOnTroop", "PlayerTroop", ProjectileHittable::Kind::PlayerTroop, true, false},
                      SideCase{"UntaggedAlien", "Untagged", ProjectileHittable::Kind::AlphaAlien, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlutoDefence, AShotGoesWhenItsTargetGoesAndAShotThatNeverArrivesGoesAfterItsFlightTime) {
    PlutoEnemySpaceship& s = ship({0, 5, 0});
    Projectile& p = shot({0, 0, 0}, &s.gameObject());
    destroy(&s.gameObject());
    step(2);
    EXPECT_EQ(shotsAlive(), 0);

    // A shot at something that never goes (a building) and is never reached.
    GameObject& building = object("Building");
    building.transform().setPosition({0, 50, 0});
    Projectile& slow = shot({0, 0, 0}, &building);
    // At 1 unit a second the shot covers about 2 of the 50 units in its two seconds, so the flight
    // time has to remove it. The checks fall about three frames before and three after that
    // moment.
    slow.getComponent<AutoMovement>()->speed = 1;
    step(static_cast<int>(slow.maxFlightSeconds / kFrame) - 3);
    EXPECT_EQ(shotsAlive(), 1);
    step(6);
    EXPECT_EQ(shotsAlive(), 0);
    (void)p;
}

TEST_F(PlutoDefence, AShipPastTheExitGoesAtOnceEvenWhileBurningAndPaysNothingForLeaving) {
    // One hit point, so the next line shoots the ship down and its burn delay starts. The exit at
    // z = -2 must cut that delay short: the ship survives a frame at z = 0 and is gone one frame
    // after being moved to -2.5.
    PlutoEnemySpaceship& s = ship({0, 0, 0}, 1, -2);
    s.takeDamage(1);
    const double paid = DataController::cash;
    ObjectRef ref(&s.gameObject());
    step();
    EXPECT_TRUE(ref);
    s.transform().setPosition({0, 0, -2.5f});
    step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(spawner->enemySpaceShips.empty());
    EXPECT_EQ(DataController::cash.get(), paid);
}

TEST_F(PlutoDefence, AShipThatNeverLeavesGoesAfterItsLifetime) {
    PlutoEnemySpaceship& s = ship({0, 0, 0});
    s.maxLifetime = 1;
    ObjectRef ref(&s.gameObject());
    // 29 frames are just under the one-second lifetime and three more pass it. The ship stays far
    // from its exit at z = -100, so age is what removes it.
    step(29);
    EXPECT_TRUE(ref);
    step(3);
    EXPECT_FALSE(ref);
}

TEST_F(PlutoDefence, TheLifeBarFollowsTheFractionAndStaysRedOnceBelowHalf) {
    GameObject& holder = object("Bar");
    GameObject& rect = object("Rect", &holder);
    auto& shape = VisualShape::addRect(rect, {0.5f, 0.3f}, Color{0, 1, 0, 1});
    auto& bar = holder.addComponent<OverheadLifeBar>();
    bar.lifeBarRect = &rect;
    // Exactly half is not yet low; the colour changes below it. The expected width is twice the
    // fraction, 0.5 giving 1.0 and 0.9 giving 1.8, while the height stays 0.3.
    bar.refreshLifeBar(0.5f);
    EXPECT_FALSE(bar.isRed());
    EXPECT_FLOAT_EQ(rect.transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(rect.transform().localScale.y, 0.3f);
    bar.refreshLifeBar(0.4f);
    EXPECT_TRUE(bar.isRed());
    EXPECT_EQ(shape.color, bar.lowColor);
    bar.refreshLifeBar(0.9f);
    EXPECT_TRUE(bar.isRed());
    EXPECT_EQ(shape.color, bar.lowColor);
    EXPECT_FLOAT_EQ(rect.transform().localScale.x, 1.8f);
}

TEST_F(PlutoDefence, TurretsHoldFireWithAnEmptySkyOrAFullSkyOfShotsAndNeverWithLookAtTargetOff) {
    GameObject& gun = object("Gun");
    auto& turret = gun.addComponent<Turrent>();
    turret.shootInterval = 0.1f;
    turret.projectileParent = shots;
    turret.maxProjectiles = 2;
    turret.projectile = [](GameObject& root) {
        // The long flight time keeps these shots counted against maxProjectiles. At 0.1 s a shot,
        // a second of firing would give about ten, but the cap holds it at two.
        root.addComponent<Projectile>().maxFlightSeconds = 100;
    };
    step(30);
    EXPECT_EQ(turret.shotsFired(), 0);  // nothing to shoot at

    PlutoEnemySpaceship& s = ship({0, 40, 0});
    step(30);
    EXPECT_EQ(turret.shotsFired(), 2);
    EXPECT_EQ(shotsAlive(), 2);
    EXPECT_EQ(turret.target.get(), &s.gameObject());

    // Raising the cap first leaves lookAtTarget as the one thing that can hold fire in the next
    // second.
    turret.maxProjectiles = 100;
    turret.lookAtTarget = false;
    step(30);
    EXPECT_EQ(turret.shotsFired(), 2);
}

TEST_F(PlutoDefence, TheSpawnerSendsAShipEachIntervalUpToItsCapFacingTheSpawnPoint) {
    GameObject& point = object("Point");
    point.transform().setPosition({5, 2, 3});
    point.transform().lookAt({-5, 2, -3});
    spawner->spawnPoints = {&point};
    spawner->shipTemplates = {shipKind(3)};
    spawner->spawnInterval = 0.5f;
    spawner->maxShips = 3;
    step(16);  // just over 0.5 s
    ASSERT_EQ(spawner->enemySpaceShips.size(), 1u);
    PlutoEnemySpaceship* first = spawner->enemySpaceShips[0];
    EXPECT_EQ(first->currentHP, 3);
    EXPECT_EQ(first->transform().position(), point.transform().position());
    EXPECT_EQ(first->transform().rotation(), point.transform().rotation());
    // Ten seconds at one ship each half second would be 20 ships, so the cap is what stops at
    // three. The list and the running count agree, so no ship left and was replaced.
    step(30 * 10);
    EXPECT_EQ(spawner->enemySpaceShips.size(), 3u);
    EXPECT_EQ(spawner->spawnedCount(), 3);
    EXPECT_EQ(spawner->getRandomTurrentTarget() != nullptr, true);
}

// A drawing turned along a flight shows its nose (local +x) where the flight
// goes, seen from the camera, and one heading left is mirrored, not upside down.
TEST(SideViewTest, ADrawingPointsAlongItsFlightAndIsMirroredWhenHeadingLeft) {
    Engine engine;
    Scene& s = engine.scenes().activeScene();
    GameObject& flyer = s.createObject("Flyer");
    // The parent is turned so that pointAlong() has to allow for it: the results below are
    // measured in world space, not in the parent's.
    flyer.transform().lookAt({-3, 1, -2});  // turned in 3D like a ship or a shot
    GameObject& look = s.createObject("Look", &flyer);
    struct Case {
        Vec3 direction;
        bool mirrored;
    };
    // The same look object goes through all the cases, so each must undo the one before: the climb
    // straight up comes after two mirrored headings and must not stay mirrored. The z part is
    // dropped, so {1, 1, 5} is expected as about {0.707, 0.707, 0}.
    for (const Case c : {Case{{1, 0, 0}, false}, Case{{1, 1, 5}, false}, Case{{-1, 0, -3}, true}, Case{{-2, -1, 0}, true},
                         Case{{0, 1, 0}, false}}) {
        side_view::pointAlong(look, c.direction);
        const Vec3 origin = look.transform().position();
        const Vec3 nose = look.transform().transformPoint({1, 0, 0}) - origin;
        const Vec3 top = look.transform().transformPoint({0, 1, 0}) - origin;
        const Vec3 want = Vec3{c.direction.x, c.direction.y, 0}.normalized();
        EXPECT_NEAR(nose.x, want.x, 1e-4f) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(nose.y, want.y, 1e-4f) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(nose.z, 0, 1e-4f);
        EXPECT_EQ(look.transform().localScale.x < 0, c.mirrored);
        // The drawing's top stays up: it is never shown upside down.
        EXPECT_GE(top.y, -1e-4f);
    }
}

TEST(ObjectRefTest, AnObjectIsGoneFromTheMomentItIsDestroyedAndAfterItIsFreed) {
    Engine engine;
    Scene& s = engine.scenes().activeScene();
    GameObject& a = s.createObject("A");
    ObjectRef ref(&a), second(&a), none;
    EXPECT_EQ(ref.get(), &a);
    // A reference that never pointed at anything is empty but not lost; lost() is for one whose
    // object has gone.
    EXPECT_FALSE(none.lost());
    destroy(&a);
    EXPECT_EQ(ref.get(), nullptr);  // marked already counts as gone
    // The frame frees the marked object. Both references must still answer without touching the
    // freed memory.
    engine.step(kFrame);
    EXPECT_TRUE(ref.lost());
    EXPECT_TRUE(second.lost());
}

}  // namespace
