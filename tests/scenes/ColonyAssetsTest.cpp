/*
 * Checks that building the SpaceStation scene with one unusable value in colonies.json ends in an
 * error that names the file and the key. Each row carries a test name, the JSON pointer of the
 * value to replace, the replacement and the key text expected in the error. One parameterised test
 * passes the scene build to the fixture for every row.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scenes/ColonyScene.hpp"
#include "support/BrokenAssetFixture.hpp"

namespace {

class ColonyAssets : public BrokenAssetFixture {};

TEST_P(ColonyAssets, AValueTheSceneCannotUseIsAnErrorNamingFileAndKey) {
    // The build is fixed to SpaceStation, so a row under /colonies has to break that colony's
    // data.
    expectAssetError("colonies.json", [](Scene& s) { ColonyScene::build(s, "SpaceStation"); });
}

// The rows cover wrong types, nulls, empty lists, zeros and values out of range. The systemLevels
// row repeats 5, so levels must rise strictly; module 105 is one past the last, as 105 modules
// count from 0. Empty lists are spelled json::array() because a bare {} would give null. Row names
// become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Broken, ColonyAssets,
    ::testing::Values(
        BrokenAsset{"UnknownStage", "/colonies/SpaceStation/stage", "Venus", "colonies.SpaceStation.stage"},
        BrokenAsset{"TooFewModulePlaces", "/colonies/SpaceStation/modules/counts", {8, 12}, "modules.counts"},
        BrokenAsset{"NoModuleParts", "/colonies/SpaceStation/modules/parts", nlohmann::json::array(), "modules.parts"},
        BrokenAsset{"ArmThatNeverDrops", "/colonies/SpaceStation/traffic/cargoShuttle/armDropX", 0, "armDropX"},
        BrokenAsset{"DoorsThatNeverClose", "/colonies/SpaceStation/traffic/cargoShuttle/targetAngleDoors", 1,
                    "targetAngleDoors"},
        BrokenAsset{"PadThatNeverMoves", "/colonies/SpaceStation/traffic/launchPads/0/moveSpeed", 0, "moveSpeed"},
        BrokenAsset{"CashItemWorthNothing", "/colonies/SpaceStation/cashItems/0/dailyShare", 0, "dailyShare"},
        BrokenAsset{"UnknownShape", "/colonies/SpaceStation/core/0/kind", "star", "core.0.kind"},
        BrokenAsset{
            "RacksOutOfOrder", "/colonies/SpaceStation/inside/systemLevels", {0, 5, 5, 30, 60, 100}, "systemLevels"},
        BrokenAsset{"VisitorGoalsMissing", "/colonies/SpaceStation/visitors/endPoints", {{0, 1, 1}}, "endPoints"},
        BrokenAsset{"VisitorOnNoModule", "/colonies/SpaceStation/visitors/startPoints/0/module", 105,
                    "startPoints.0.module"},
        BrokenAsset{"VisitorsThatNeverGiveUp", "/colonies/SpaceStation/visitors/giveUpSeconds", 0, "giveUpSeconds"},
        BrokenAsset{"UnboundedCrowd", "/colonies/SpaceStation/visitors/maxAlive", 0, "maxAlive"},
        BrokenAsset{"IconWithoutAPlace", "/screens/topBar/layout/cashIcon", nullptr, "screens.topBar.layout.cashIcon"},
        BrokenAsset{"ButtonWithoutASize", "/screens/inside/layout/upgradeSSCoreOnClick/size", "wide",
                    "screens.inside.layout.upgradeSSCoreOnClick.size"},
        BrokenAsset{"CaptionThatIsNoText", "/screens/outside/texts/buildCaption", 7,
                    "screens.outside.texts.buildCaption"},
        BrokenAsset{"InvisibleVisitors", "/common/looks/visitor", nlohmann::json::array(), "common.looks.visitor"},
        BrokenAsset{"ShuttleDoorWithoutAPivot", "/common/looks/cargoShuttle/LeftDoor/position", nullptr,
                    "common.looks.cargoShuttle.LeftDoor.position"},
        BrokenAsset{"StripWithoutHeight", "/screens/topBar/layout/topBarBack/height", 0,
                    "screens.topBar.layout.topBarBack.height"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
