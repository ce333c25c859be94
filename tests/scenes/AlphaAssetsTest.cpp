#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/engine/AssetFile.hpp"
#include "scenes/ColonyScene.hpp"
#include "support/BehaviourFixture.hpp"
#include "support/CaseName.hpp"

namespace {

namespace fs = std::filesystem;

struct BrokenBattle {
    const char* name;
    const char* pointer;  // JSON pointer into alpha.json
    nlohmann::json value;
    const char* key;      // what the error must name
};

// A copy of the assets folder with one value of alpha.json changed.
class AlphaAssets : public BehaviourFixture, public ::testing::WithParamInterface<BrokenBattle> {
protected:
    void SetUp() override {
        const fs::path original = AssetFile::folder();
        static int serial = 0;
        dir = fs::temp_directory_path() /
              ("rc-alpha-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::copy(original, dir, fs::copy_options::recursive);
        nlohmann::json doc = AssetFile::load("alpha.json").json();
        doc[nlohmann::json::json_pointer(GetParam().pointer)] = GetParam().value;
        std::ofstream(dir / "alpha.json") << doc.dump(2);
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

TEST_P(AlphaAssets, AValueTheBattleCannotUseIsAnErrorNamingFileAndKey) {
    try {
        ColonyScene::build(scene(), "AlphaPlanet");
        FAIL() << "the scene was built with " << GetParam().pointer;
    } catch (const AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("assets/alpha.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().key), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Broken, AlphaAssets,
    ::testing::Values(
        // The share destroyed divides by it.
        BrokenBattle{"NoTopTroopLevel", "/maxTroopLevel", 0, "maxTroopLevel"},
        // Above the building cap the game could never be finished.
        BrokenBattle{"TopLevelOverTheBuildingCap", "/maxTroopLevel", 106, "maxTroopLevel"},
        // The fires' step divides by their number.
        BrokenBattle{"NoFires", "/fires", nlohmann::json::array(), "fires"},
        BrokenBattle{"OneSidedPosts", "/posts", {{{"position", {0, 1}}, {"player", true}}, {{"position", {1, 1}}, {"player", true}}},
                     "posts"},
        BrokenBattle{"UnboundedSide", "/aliens/maxUnits", 0, "aliens.maxUnits"},
        BrokenBattle{"NoSpawnPoint", "/player/spawnPoints", nlohmann::json::array(), "player.spawnPoints"},
        BrokenBattle{"NoUnitKind", "/aliens/units", nlohmann::json::array(), "aliens.units"},
        BrokenBattle{"UnitWithoutLife", "/player/units/0/maxHP", 0, "player.units.0.maxHP"},
        BrokenBattle{"CorpsesThatStayForEver", "/aliens/units/1/deathDuration", 0, "aliens.units.1.deathDuration"},
        BrokenBattle{"ShotsThatFlyForEver", "/projectile/maxFlightSeconds", 0, "projectile.maxFlightSeconds"},
        BrokenBattle{"NoBarWidth", "/hud/maxBarWidth", 0, "hud.maxBarWidth"}),
    [](const auto& info) { return caseName(info.param.name); });

}  // namespace
