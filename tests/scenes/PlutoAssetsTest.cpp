/*
 * Damages one value of pluto.json at a time and expects building the Pluto defence to fail with an
 * error that names the file and the key. The fixture does the damage and the comparison, the
 * single test supplies the build call, and the table at the end supplies the cases.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scenes/PlutoDefence.hpp"
#include "support/BrokenAssetFixture.hpp"

namespace {

class PlutoAssets : public BrokenAssetFixture {};

TEST_P(PlutoAssets, AValueTheDefenceCannotUseIsAnErrorNamingFileAndKey) {
    expectAssetError("pluto.json", [](Scene& s) { PlutoDefence::build(s); });
}

// A row holds the test's name, the JSON pointer of the value to replace, the replacement and the
// key expected in the error. The key is the pointer with dots for slashes: /ships/goals/1 becomes
// ships.goals.1. GoogleTest needs the names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Broken, PlutoAssets,
    ::testing::Values(
        BrokenAsset{"GoalMissing", "/ships/goals", {{-8, 3, -3}}, "ships.goals"},
        BrokenAsset{"NoSpawnPoint", "/ships/spawnPoints", nlohmann::json::array(), "ships.spawnPoints"},
        BrokenAsset{"GoalShortOfTheExit", "/ships/goals/1", {-8, 3, 0}, "ships.goals.1"},
        BrokenAsset{"SpawnPastTheExit", "/ships/spawnPoints/0", {6, 3, -5}, "ships.spawnPoints.0"},
        BrokenAsset{"UnboundedSky", "/ships/maxShips", 0, "ships.maxShips"},
        BrokenAsset{"SpawningEveryFrame", "/ships/spawnInterval", 0, "ships.spawnInterval"},
        BrokenAsset{"ShipsThatNeverGo", "/ships/lifetimeSeconds", 0, "ships.lifetimeSeconds"},
        BrokenAsset{"ShipWithoutHitPoints", "/ships/kinds/0/maxHP", 0, "ships.kinds.0.maxHP"},
        BrokenAsset{"ShipThatStandsStill", "/ships/kinds/1/speed", 0, "ships.kinds.1.speed"},
        BrokenAsset{"NoShipKinds", "/ships/kinds", nlohmann::json::array(), "ships.kinds"},
        BrokenAsset{"UnboundedShots", "/turrets/maxProjectiles", 0, "turrets.maxProjectiles"},
        BrokenAsset{"TurretFiringEveryFrame", "/turrets/guns/0/shootInterval", 0, "turrets.guns.0.shootInterval"},
        BrokenAsset{"SpentShotsThatStay", "/projectile/destroyDelay", 0, "projectile.destroyDelay"},
        BrokenAsset{"ShotsThatFlyForEver", "/projectile/maxFlightSeconds", 0, "projectile.maxFlightSeconds"},
        BrokenAsset{"HarmlessShots", "/projectile/damage", 0, "projectile.damage"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
