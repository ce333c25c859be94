#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/AssetFile.hpp"
#include "scenes/ColonyScene.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

namespace fs = std::filesystem;

struct BrokenValue {
    const char* name;
    const char* pointer;  // JSON pointer into colonies.json
    nlohmann::json value;
    const char* key;      // what the error must name
};

// A copy of the assets folder with one value of colonies.json changed.
class ColonyAssets : public BehaviourFixture, public ::testing::WithParamInterface<BrokenValue> {
protected:
    void SetUp() override {
        const fs::path original = AssetFile::folder();
        // A folder of its own for each case: the scene reads a folder's file once.
        static int serial = 0;
        dir = fs::temp_directory_path() /
              ("rc-colony-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::copy(original, dir, fs::copy_options::recursive);
        nlohmann::json doc = AssetFile::load("colonies.json").json();
        doc[nlohmann::json::json_pointer(GetParam().pointer)] = GetParam().value;
        std::ofstream(dir / "colonies.json") << doc.dump(2);
        saved = original.string();
        ::setenv("RC_ASSETS_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("RC_ASSETS_DIR", saved.c_str(), 1);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string saved;
};

TEST_P(ColonyAssets, AValueTheSceneCannotUseIsAnErrorNamingFileAndKey) {
    try {
        ColonyScene::build(scene(), "SpaceStation");
        FAIL() << "the scene was built with " << GetParam().pointer;
    } catch (const AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("assets/colonies.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().key), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Broken, ColonyAssets,
    ::testing::Values(
        BrokenValue{"UnknownStage", "/colonies/SpaceStation/stage", "Venus", "colonies.SpaceStation.stage"},
        BrokenValue{"TooFewModulePlaces", "/colonies/SpaceStation/modules/counts", {8, 12}, "modules.counts"},
        BrokenValue{"NoModuleParts", "/colonies/SpaceStation/modules/parts", nlohmann::json::array(), "modules.parts"},
        BrokenValue{"ArmThatNeverDrops", "/colonies/SpaceStation/traffic/cargoShuttle/armDropX", 0, "armDropX"},
        BrokenValue{"DoorsThatNeverClose", "/colonies/SpaceStation/traffic/cargoShuttle/targetAngleDoors", 1,
                    "targetAngleDoors"},
        BrokenValue{"PadThatNeverMoves", "/colonies/SpaceStation/traffic/launchPads/0/moveSpeed", 0, "moveSpeed"},
        BrokenValue{"CashItemWorthNothing", "/colonies/SpaceStation/cashItems/0/dailyShare", 0, "dailyShare"},
        BrokenValue{"UnknownShape", "/colonies/SpaceStation/core/0/kind", "star", "core.0.kind"},
        BrokenValue{"RacksOutOfOrder", "/colonies/SpaceStation/inside/systemLevels", {0, 5, 5, 30, 60, 100},
                    "systemLevels"},
        BrokenValue{"VisitorGoalsMissing", "/colonies/SpaceStation/visitors/endPoints", {{0, 1, 1}}, "endPoints"},
        BrokenValue{"VisitorOnNoModule", "/colonies/SpaceStation/visitors/startPoints/0/module", 105,
                    "startPoints.0.module"},
        BrokenValue{"VisitorsThatNeverGiveUp", "/colonies/SpaceStation/visitors/giveUpSeconds", 0, "giveUpSeconds"},
        BrokenValue{"UnboundedCrowd", "/colonies/SpaceStation/visitors/maxAlive", 0, "maxAlive"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
