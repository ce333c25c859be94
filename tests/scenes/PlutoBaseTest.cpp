/*
 * Watches the Pluto station's defence at work: ships arrive, turrets shoot them down, and each
 * kill pays cash and shows a floating text. The tests enter the scene, let time run through driver
 * commands and compare counts, colours and cash with the state of the live components. Kills are
 * counted by their texts, so the launch pads are switched off wherever cash is compared, as their
 * income would blur the sum.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "launch/FloatingTextManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/VisualShape.hpp"
#include "app/GameSession.hpp"
#include "space/OverheadLifeBar.hpp"
#include "space/PlutoEnemySpaceship.hpp"
#include "space/PlutoShipSpawnController.hpp"
#include "space/Turrent.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "support/ColonyFixture.hpp"

namespace {

// The Pluto station as a player watches it.
class PlutoBaseTest : public ColonyFixture {
protected:
    Scene& scene() { return driver->session().engine().scenes().activeScene(); }
    PlutoShipSpawnController& spawner() {
        auto* s = scene().findComponent<PlutoShipSpawnController>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Takes the limit from the first turret found, and the ten-minute test holds the shots of all
    // turrets together to it.
    int maxProjectiles() { return scene().findComponent<Turrent>()->maxProjectiles; }

    // The "+$…" texts of ships shot down, shown so far.
    std::vector<std::string> shipTexts() {
        std::vector<std::string> out;
        for (const auto& t : scene().findComponent<FloatingTextManager>()->shown()) {
            if (t.text.rfind("+$", 0) == 0) out.push_back(t.text);
        }
        return out;
    }

    // Only the defence pays: the launch pads stand still.
    void stopTheTraffic() {
        // A missing pad fails by name here, since a renamed pad would otherwise go on earning and
        // spoil the cash comparison.
        for (const char* pad : {"LaunchPad0", "LaunchPad1"}) {
            GameObject* p = scene().findIncludingInactive(pad);
            ASSERT_NE(p, nullptr) << pad;
            p->setActive(false);
        }
    }

    int count(const char* tag) { return std::stoi(run(std::string("tagged ") + tag)); }
};

TEST_F(PlutoBaseTest, EachShipShotDownPaysThreePercentOfADayOfTheStationWithItsFloatingText) {
    run("set plutoStationLevel 12");
    run("set plutoIncome " + std::to_string(50000.0 / 86400));
    ASSERT_TRUE(enter("PlutoBase"));
    stopTheTraffic();
    // Income is per second, so 50000 a day gives about 1500 a kill. It is read back from the
    // controller because std::to_string keeps six decimals: the stored 0.578704 makes the amount
    // slightly more than 1500.
    const double amount = DataController::plutoIncome.get() * 60 * 60 * 24 / 100 * 3;
    const double before = DataController::cash;
    const size_t textsBefore = shipTexts().size();
    run("advance 60");
    const std::vector<std::string> texts = shipTexts();
    const size_t kills = texts.size() - textsBefore;
    EXPECT_GE(kills, 5u) << "the turrets shot down too few ships in a minute";
    for (size_t i = textsBefore; i < texts.size(); ++i) EXPECT_EQ(texts[i], "+$" + OtherUtilities::addCommaToValue(amount));
    // Every kill must add exactly one amount, so the number of new texts times the amount has to
    // match the growth in cash, within rounding.
    EXPECT_NEAR(DataController::cash.get() - before, static_cast<double>(kills) * amount, 1e-6);
}

// Looks at each ship after every one of 1200 frames. The limit is strict: a ship at exactly half
// its hit points still has a green bar.
TEST_F(PlutoBaseTest, AShipsLifeBarTurnsRedOnceItIsBelowHalfItsHitPoints) {
    ASSERT_TRUE(enter("PlutoBase"));
    int redWhileFlying = 0, hitButGreen = 0;
    for (int frame = 0; frame < 30 * 40; ++frame) {
        run("frames 1");
        for (auto* ship : scene().findComponents<PlutoEnemySpaceship>()) {
            const float fraction = ship->currentHP / ship->maxHP;
            ASSERT_NE(ship->lifeBar, nullptr);
            const bool red = ship->lifeBar->isRed();
            const Color shown = ship->lifeBar->lifeBarRect->getComponent<VisualShape>()->color;
            EXPECT_EQ(red, fraction < 0.5f) << "at " << ship->currentHP << " of " << ship->maxHP;
            EXPECT_EQ(red, shown == ship->lifeBar->lowColor);
            if (red && !ship->isDead) ++redWhileFlying;
            if (!red && fraction < 1) ++hitButGreen;
        }
    }
    // These two counts show that both states really occurred; with no ship damaged, the
    // comparisons in the loop would prove nothing about the change of colour.
    EXPECT_GT(redWhileFlying, 0);
    EXPECT_GT(hitButGreen, 0);
}

struct TenMinutes {
    const char* name;
    bool turretsFire;
};

// Adds the parameter to the existing fixture, so the parameterised test can use the same helpers
// as the plain ones.
class PlutoTenMinutes : public PlutoBaseTest, public ::testing::WithParamInterface<TenMinutes> {};

TEST_P(PlutoTenMinutes, ShipsAndShotsStayBoundedAndKeepComingAndGoing) {
    run("set plutoIncome 1");
    ASSERT_TRUE(enter("PlutoBase"));
    if (!GetParam().turretsFire) {
        // A turret that does not turn to a target never fires, which gives a run where ships can
        // leave only by themselves.
        for (auto* t : scene().findComponents<Turrent>()) t->lookAtTarget = false;
    }
    const int maxShips = spawner().maxShips;
    const int maxShots = maxProjectiles();
    int mostShips = 0, mostShots = 0;
    for (int second = 0; second < 600; ++second) {
        run("advance 1");
        mostShips = std::max(mostShips, count("Enemy"));
        mostShots = std::max(mostShots, count("Projectile"));
    }
    EXPECT_LE(mostShips, maxShips);
    EXPECT_LE(mostShots, maxShots);
    EXPECT_GT(mostShips, 0);
    // Ten minutes see far more ships than fly at once: they go as well as come.
    EXPECT_GT(spawner().spawnedCount(), 100);
    // The spawner's own list must match the tagged objects in the scene, so a ship that goes has
    // to leave both.
    EXPECT_EQ(static_cast<int>(spawner().enemySpaceShips.size()), count("Enemy"));
    if (GetParam().turretsFire) {
        EXPECT_GT(mostShots, 0);
        EXPECT_GT(shipTexts().size(), 50u);
    } else {
        EXPECT_EQ(mostShots, 0);
        EXPECT_TRUE(shipTexts().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Defence, PlutoTenMinutes,
                         ::testing::Values(TenMinutes{"TurretsFiring", true}, TenMinutes{"TurretsSilent", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A flight far enough for Pluto lands there, and the station then pays for its kills.
TEST_F(PlutoBaseTest, AFlightToPlutoLandsAndTheStationsTurretsPay) {
    run("frames 150");
    // Level 40 flies on to 15,789 km, past Pluto at 11,000 km.
    ASSERT_TRUE(flyTo("PlutoBase", {.level = 40, .maxSpeed = 3000, .fuel = 2000, .baseID = 2}));

    // The launch at level 40 paid so much that a kill would not show on it.
    run("set cash 1e17");
    ASSERT_EQ(run("click buildModuleOnClick"), "ok");
    EXPECT_EQ(run("get plutoStationLevel"), "1");
    EXPECT_GT(DataController::plutoIncome.get(), 0);
    // Traffic stops before the starting cash is read, so that from here on only kills can raise
    // it.
    stopTheTraffic();
    const double before = DataController::cash;
    run("advance 30");
    const double each = PlutoEnemySpaceship::reward();
    EXPECT_GT(shipTexts().size(), 0u);
    // The tolerance is a fraction of one reward, so it stays meaningful however large the
    // station's income is.
    EXPECT_NEAR(DataController::cash.get() - before, static_cast<double>(shipTexts().size()) * each, each * 1e-9);
}

}  // namespace
