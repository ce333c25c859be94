/*
 * Breaks one value at a time in the asset files and checks that the code reading it fails with an
 * error naming both the file and the key. Each table row says what to replace and which builder to
 * run; the test edits a copy of the real file in memory, puts it into the loader registered with
 * the engine's services, and only then builds, as a builder reads its file during the call. Two
 * further tests use a loader of their own to check its caching and its error for text that is not
 * JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/AssetFile.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/VisualParticles.hpp"
#include "scenes/AdScreens.hpp"
#include "scenes/ColonyScene.hpp"
#include "scenes/ConsoleScreens.hpp"
#include "scenes/EarthScene.hpp"
#include "scenes/LoadingScene.hpp"
#include "scenes/OfflineEarningScreen.hpp"
#include "scenes/PlaceholderScene.hpp"
#include "scenes/SaveScreens.hpp"
#include "scenes/TutorialPanels.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

// The run's loader hands the builders a file with one value broken; the error names the file and the key.
struct BrokenFile {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* file;     // in assets/
    // The same place is written two ways: "/rockets/3/finShape" here is "rockets.3.finShape" in
    // `key`. They differ when a whole entry is replaced: "/levelUp/layout/title" gets an entry
    // without a place, and the error must name "levelUp.layout.title.at".
    const char* pointer;  // JSON pointer to the value replaced
    // Covers several sorts of damage: a wrong type ("cheap" for a cost), null, a number out of
    // range (a width of -5, a rate of 0) and a name the reader does not know ("Venus").
    nlohmann::json value;
    const char* key;      // what the error must name
    // A plain function pointer, so the lambdas in the table cannot capture anything; what a
    // builder needs is created from the scene it is given.
    void (*build)(Scene& scene);
};

// Gives the engine a loader that the test can still write to.
class SceneAssets : public BehaviourFixture, public ::testing::WithParamInterface<BrokenFile> {
protected:
    // The base class is complete and `assets` constructed before this body runs, so both can be
    // used here although the member is declared below.
    SceneAssets() { engine->services().put<AssetLoader>(assets); }
    AssetLoader assets;
};

TEST_P(SceneAssets, ABuilderHandedABrokenFileNamesTheFileAndTheKey) {
    const BrokenFile& c = GetParam();
    // A separate loader reads the file as it is on disk, so the document differs from the real one
    // in just the one value.
    nlohmann::json doc = AssetLoader().file(c.file).json();
    // Indexing by pointer creates a key that does not exist. A misspelt pointer therefore adds an
    // unused value, the build succeeds, and the test ends in the FAIL below.
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    assets.put(c.file, doc.dump());
    try {
        c.build(scene());
        // Reached only if nothing was thrown. An exception of another type is not caught below,
        // and gtest counts it as a failure too.
        FAIL() << "built with " << c.file << c.pointer << " = " << c.value.dump();
    } catch (const AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(std::string("assets/") + c.file), std::string::npos) << what;
        EXPECT_NE(what.find(c.key), std::string::npos) << what;
    }
}

// To cover a new builder or key, add a row. The expected key is the full dotted path from the root
// of the file, as a bare last part such as "size" would match too many errors.
INSTANTIATE_TEST_SUITE_P(
    Builders, SceneAssets,
    ::testing::Values(
        BrokenFile{"EarthTuning", "earth.json", "/bases/mediumBaseCost", "cheap", "bases.mediumBaseCost",
                   [](Scene& s) { EarthScene::build(s); }},
        BrokenFile{"LaunchScreenLayout", "earth_layout.json", "/hud/levelLabel/size", "wide", "hud.levelLabel.size",
                   [](Scene& s) { EarthScene::build(s); }},
        // An entry with a size but no place.
        BrokenFile{"OutcomeScreenLayout",
                   "outcome.json",
                   "/levelUp/layout/title",
                   {{"size", {900, 110}}},
                   "levelUp.layout.title.at",
                   [](Scene& s) { EarthScene::build(s); }},
        BrokenFile{"UpgradeScreen", "upgrades.json", "/texts/siloTitle", 7, "texts.siloTitle",
                   [](Scene& s) { EarthScene::build(s); }},
        BrokenFile{"RocketModel", "looks.json", "/rockets/3/finShape", "star", "rockets.3.finShape",
                   [](Scene& s) { EarthScene::build(s); }},
        BrokenFile{"LaunchBase", "looks.json", "/bases/1/width", -5, "bases.1.width",
                   [](Scene& s) { EarthScene::build(s); }},
        // The window reads the particle looks when it first draws an effect.
        BrokenFile{"FlameParticles", "looks.json", "/particles/fire/rate", 0, "particles.fire.rate",
                   [](Scene&) { VisualParticles::forKind("flame"); }},
        BrokenFile{"AdFailureDialog", "ads.json", "/failureDialog/title", nullptr, "failureDialog.title",
                   [](Scene& s) { buildAdFailureDialog(s.createObject("Canvas")); }},
        BrokenFile{"Colony", "colonies.json", "/colonies/MoonColony/stage", "Venus", "colonies.MoonColony.stage",
                   [](Scene& s) { ColonyScene::build(s, "MoonColony"); }},
        BrokenFile{"ArrivalScreen", "colonies.json", "/screens/arrival/layout/titleLabel/at", nullptr,
                   "screens.arrival.layout.titleLabel.at",
                   [](Scene& s) { ColonyScene::buildArrival(s, "LandingMoon"); }},
        BrokenFile{"PlaceholderScreen", "colonies.json", "/screens/placeholder/texts/messageLabel", false,
                   "screens.placeholder.texts.messageLabel",
                   [](Scene& s) { PlaceholderScene::build(s, "LandingMoon"); }},
        // The screens every scene shares, each handed a broken layout entry.
        BrokenFile{"LoadingScreen", "loading.json", "/layout/loadingIcon/size", nullptr, "layout.loadingIcon.size",
                   [](Scene& s) { LoadingScene::build(s); }},
        BrokenFile{"OfflineEarningScreen", "offline.json", "/layout/awayTimeLabel/at", "top", "layout.awayTimeLabel.at",
                   [](Scene& s) { buildOfflineEarningScreen(s.createObject("Canvas"), s.createObject("C"), {}); }},
        BrokenFile{
            "SaveScreen", "save.json", "/screen/layout/saveImportNoButton", nullptr, "screen.layout.saveImportNoButton",
            [](Scene& s) { buildSaveScreen(s.createObject("Settings"), s.createObject("Row"), s.createObject("C")); }},
        BrokenFile{"ConsoleLogScreen", "console.json", "/logLayout/outputArea/size", "tall",
                   "logLayout.outputArea.size",
                   [](Scene& s) { buildConsoleLogScreen(s.createObject("Canvas"), s.createObject("C")); }},
        BrokenFile{"TutorialPanels", "tutorial.json", "/panelLayout/lineLength", 0, "panelLayout.lineLength",
                   [](Scene& s) { buildTutorialPanels(s.createObject("C"), s.createObject("Parent"), "Earth"); }},
        BrokenFile{"AdFailureDetails", "ads.json", "/failureDialog/layout/errorDetails/size", "big",
                   "failureDialog.layout.errorDetails.size",
                   [](Scene& s) { buildAdFailureDialog(s.createObject("Canvas")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// `file` hands back the same object on a second call, shown by comparing addresses. `view` keeps
// what its reader made of the file until `put` replaces that file.
TEST(AssetLoader, ReadsEachFileOnceAndAPutFileReplacesItsViews) {
    AssetLoader assets;
    const AssetFile& first = assets.file("style.json");
    EXPECT_EQ(&assets.file("style.json"), &first);
    int reads = 0;
    // Counts how often the loader really calls the reader. The real file has no "changed" key, so
    // the view is false until the replacement brings one.
    const auto count = [&reads](const AssetFile& f) {
        ++reads;
        return f.has("changed");
    };
    EXPECT_FALSE(assets.view<bool>("style.json", count));
    EXPECT_FALSE(assets.view<bool>("style.json", count));
    // Two requests, one read: the second answer came from the kept view.
    EXPECT_EQ(reads, 1);
    assets.put("style.json", R"({"changed": true})");
    EXPECT_TRUE(assets.view<bool>("style.json", count));
    // The new text made the old view invalid, so the reader ran a second time, and just once.
    EXPECT_EQ(reads, 2);
}

// `put` stands outside the try block, so it has to accept any text; the parse error must come from
// `file`, with the file's name in it.
TEST(AssetLoader, AFileThatIsNotJsonIsNamed) {
    AssetLoader assets;
    assets.put("earth.json", "{ not json");
    try {
        assets.file("earth.json");
        FAIL() << "parsed";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("assets/earth.json: not valid JSON"), std::string::npos) << e.what();
    }
}

}  // namespace
