/*
 * Feeds the AlphaPlanet scene builder one damaged copy of alpha.json after another and expects
 * each build to fail with an error that names the file and the offending key. The fixture does the
 * damaging and checking, and this code supplies the build step and the table of broken values.
 * Each row becomes a test of its own, named after its first field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scenes/ColonyScene.hpp"
#include "support/BrokenAssetFixture.hpp"
#include "support/CaseName.hpp"

namespace {

class AlphaAssets : public BrokenAssetFixture {};

TEST_P(AlphaAssets, AValueTheBattleCannotUseIsAnErrorNamingFileAndKey) {
    expectAssetError("alpha.json", [](Scene& s) { ColonyScene::build(s, "AlphaPlanet"); });
}

// A row holds the case name, the JSON pointer of the value to replace, the replacement, and the
// key the error must show. The key is normally the pointer with dots for slashes, so
// "/player/units/0/maxHP" is reported as "player.units.0.maxHP". OneSidedPosts marks both of its
// posts as the player's, which leaves the aliens none.
INSTANTIATE_TEST_SUITE_P(
    Broken, AlphaAssets,
    ::testing::Values(
        // The share destroyed divides by it.
        BrokenAsset{"NoTopTroopLevel", "/maxTroopLevel", 0, "maxTroopLevel"},
        BrokenAsset{"ShareWithoutASize", "/hud/layout/percentage/size", nullptr, "hud.layout.percentage.size"},
        BrokenAsset{"TrooperOfUnknownShape", "/player/look/0/kind", "star", "player.look.0.kind"},
        BrokenAsset{"LifeBarWithoutShapes", "/unitLook/lifeBar", nlohmann::json::array(), "unitLook.lifeBar"},
        // Above the building cap the game could never be finished.
        BrokenAsset{"TopLevelOverTheBuildingCap", "/maxTroopLevel", 106, "maxTroopLevel"},
        // The fires' step divides by their number.
        BrokenAsset{"NoFires", "/fires", nlohmann::json::array(), "fires"},
        BrokenAsset{"OneSidedPosts",
                    "/posts",
                    {{{"position", {0, 1}}, {"player", true}}, {{"position", {1, 1}}, {"player", true}}},
                    "posts"},
        BrokenAsset{"UnboundedSide", "/aliens/maxUnits", 0, "aliens.maxUnits"},
        BrokenAsset{"NoSpawnPoint", "/player/spawnPoints", nlohmann::json::array(), "player.spawnPoints"},
        BrokenAsset{"NoUnitKind", "/aliens/units", nlohmann::json::array(), "aliens.units"},
        BrokenAsset{"UnitWithoutLife", "/player/units/0/maxHP", 0, "player.units.0.maxHP"},
        BrokenAsset{"CorpsesThatStayForEver", "/aliens/units/1/deathDuration", 0, "aliens.units.1.deathDuration"},
        BrokenAsset{"ShotsThatFlyForEver", "/projectile/maxFlightSeconds", 0, "projectile.maxFlightSeconds"},
        BrokenAsset{"NoBarWidth", "/hud/maxBarWidth", 0, "hud.maxBarWidth"}),
    [](const auto& info) { return caseName(info.param.name); });

}  // namespace
