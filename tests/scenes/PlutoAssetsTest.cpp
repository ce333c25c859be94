#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/engine/AssetFile.hpp"
#include "scenes/PlutoDefence.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

namespace fs = std::filesystem;

struct BrokenValue {
    const char* name;
    const char* pointer;  // JSON pointer into pluto.json
    nlohmann::json value;
    const char* key;      // what the error must name
};

// A copy of the assets folder with one value of pluto.json changed.
class PlutoAssets : public BehaviourFixture, public ::testing::WithParamInterface<BrokenValue> {
protected:
    void SetUp() override {
        const fs::path original = AssetFile::folder();
        static int serial = 0;
        dir = fs::temp_directory_path() / ("rc-pluto-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::copy(original, dir, fs::copy_options::recursive);
        nlohmann::json doc = AssetFile::load("pluto.json").json();
        doc[nlohmann::json::json_pointer(GetParam().pointer)] = GetParam().value;
        std::ofstream(dir / "pluto.json") << doc.dump(2);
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

TEST_P(PlutoAssets, AValueTheDefenceCannotUseIsAnErrorNamingFileAndKey) {
    try {
        PlutoDefence::build(scene());
        FAIL() << "the defence was built with " << GetParam().pointer;
    } catch (const AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("assets/pluto.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().key), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Broken, PlutoAssets,
    ::testing::Values(
        BrokenValue{"GoalMissing", "/ships/goals", {{-8, 3, -3}}, "ships.goals"},
        BrokenValue{"NoSpawnPoint", "/ships/spawnPoints", nlohmann::json::array(), "ships.spawnPoints"},
        BrokenValue{"GoalShortOfTheExit", "/ships/goals/1", {-8, 3, 0}, "ships.goals.1"},
        BrokenValue{"SpawnPastTheExit", "/ships/spawnPoints/0", {6, 3, -5}, "ships.spawnPoints.0"},
        BrokenValue{"UnboundedSky", "/ships/maxShips", 0, "ships.maxShips"},
        BrokenValue{"SpawningEveryFrame", "/ships/spawnInterval", 0, "ships.spawnInterval"},
        BrokenValue{"ShipsThatNeverGo", "/ships/lifetimeSeconds", 0, "ships.lifetimeSeconds"},
        BrokenValue{"ShipWithoutHitPoints", "/ships/kinds/0/maxHP", 0, "ships.kinds.0.maxHP"},
        BrokenValue{"ShipThatStandsStill", "/ships/kinds/1/speed", 0, "ships.kinds.1.speed"},
        BrokenValue{"NoShipKinds", "/ships/kinds", nlohmann::json::array(), "ships.kinds"},
        BrokenValue{"UnboundedShots", "/turrets/maxProjectiles", 0, "turrets.maxProjectiles"},
        BrokenValue{"TurretFiringEveryFrame", "/turrets/guns/0/shootInterval", 0, "turrets.guns.0.shootInterval"},
        BrokenValue{"SpentShotsThatStay", "/projectile/destroyDelay", 0, "projectile.destroyDelay"},
        BrokenValue{"ShotsThatFlyForEver", "/projectile/maxFlightSeconds", 0, "projectile.maxFlightSeconds"},
        BrokenValue{"HarmlessShots", "/projectile/damage", 0, "projectile.damage"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
