/*
 * Reads tutorial.json into one panel table per scene and checks it while reading, so that mistakes
 * are reported with the key they stand under. get passes fromAsset to the asset loader as the
 * parser; fromAsset walks scenes and panels, using byName to turn texts into enum values and
 * nonEmptyText for required texts. forScene and allIds then only look things up. The same name
 * arrays serve nameOf for the way back from value to text.
 */
#include "ui/TutorialTables.hpp"

#include <set>

#include "platform/engine/AssetFile.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/values/TextFormat.hpp"

namespace {

// A name's place in the array is its enum value, both for byName and for nameOf, so the order must
// match RequiredScreen; inserting a name in the middle shifts all that follow.
constexpr const char* requiredNames[] = {
    "none",           "inGameUI",          "upgradeUI",       "spaceScene_Outside",    "spaceScene_Inside",
    "levelUpUI",      "inGameUI_OnLv2",    "inGameUI_HaveSS", "inGameUI_Have5Billion", "upgradeUI_Have2Billion",
    "spaceStationLevel3", "inGameUI_OnLv4", "specialFuelUI",  "launched_1_sec",        "spaceStationUFOAppear",
    "levelUpUI_Lv8",  "inGameUI_OnLv8",    "timeTravelUI",    "levelUpUI_Lv4",
};
// Ordered like SpecialFunctions, under the same rule.
constexpr const char* functionNames[] = {
    "none", "forceSpecialFuelIconShake", "forceSpecialFuelIconStop", "giveFreeFill", "clearFreeFill", "pauseUFO",
    "enable_RVx5_FREE",
};
// Ordered like TutorialButton, under the same rule.
constexpr const char* buttonNames[] = {
    "tutorialNextButtonOnClick", "sf_LaunchTutorialOnClick", "sf_UpgradeOnClick",      "sf_SpeedUpgradeOnClick",
    "sf_FuelUpgradeOnClick",     "sf_OfflineEarningUpgradeOnClick", "sf_BuildSSModuleOnClick", "sf_SpecialFuelOnClick",
    "sf_FreeFillOnClick",        "sf_CloseSpecialFuelUI",    "sf_ClickUFO",            "sf_RVx5_Free_OnClick",
};

// Finds the text in the array and casts its index to the enum: "giveFreeFill" is at index 3 of
// functionNames and gives the value 3. N is deduced from the array, so the search covers its full
// length. An unknown text fails with the list of accepted names; nothing is returned after that,
// so fail must not come back.
template <class E, size_t N>
E byName(const AssetFile& f, const std::string& key, const char* const (&names)[N], const std::string& what) {
    const std::string value = f.text(key);
    for (size_t i = 0; i < N; ++i) {
        if (value == names[i]) return static_cast<E>(i);
    }
    std::string known;
    for (size_t i = 0; i < N; ++i) known += (i ? ", " : "") + std::string(names[i]);
    f.fail(key, what + " (one of " + known + "), got '" + value + "'");
}

std::string nonEmptyText(const AssetFile& f, const std::string& key) {
    std::string t = f.text(key);
    if (t.empty()) f.fail(key, "a text that is not empty");
    return t;
}

}  // namespace

// A value beyond the array gives "?"; a negative one becomes a huge size_t and ends up there too.
const char* nameOf(RequiredScreen r) {
    const auto i = static_cast<size_t>(r);
    return i < std::size(requiredNames) ? requiredNames[i] : "?";
}
const char* nameOf(SpecialFunctions f) {
    const auto i = static_cast<size_t>(f);
    return i < std::size(functionNames) ? functionNames[i] : "?";
}
const char* nameOf(TutorialButton b) {
    const auto i = static_cast<size_t>(b);
    return i < std::size(buttonNames) ? buttonNames[i] : "?";
}

std::string TutorialPanelSpec::objectName() const { return TextFormat::toString(id) + " " + name; }

const TutorialTables& TutorialTables::get() {
    return AssetLoader::current().view<TutorialTables>("tutorial.json", fromAsset);
}

TutorialTables TutorialTables::fromAsset(const AssetFile& f) {
    TutorialTables result;
    result.fileName = f.name();
    if (!f.has("scenes") || !f.raw("scenes").is_object()) f.fail("scenes", "an object of panel tables by scene name");
    // Declared outside the scene loop, so an id must be unique across all scenes, not just within
    // its own table.
    std::map<int, std::string> seen;  // id -> where it was first given
    for (const auto& [scene, body] : f.raw("scenes").items()) {
        const std::string base = "scenes." + scene;
        TutorialTable table;
        if (!f.has(base + ".panels") || !f.raw(base + ".panels").is_array()) f.fail(base + ".panels", "a list of panels");
        const size_t count = f.raw(base + ".panels").size();
        for (size_t i = 0; i < count; ++i) {
            const std::string k = base + ".panels." + std::to_string(i);
            TutorialPanelSpec p;
            if (f.raw(k).is_null()) {
                // The empty entry keeps the later panels at their indices: in a list of panel,
                // null, panel the last one stays at index 2. The finish milestone is such an
                // index.
                table.panels.push_back(p);  // a place holder: never shows
                continue;
            }
            if (!f.raw(k).is_object()) f.fail(k, "a panel (an object) or null for an empty place");
            p.empty = false;
            p.id = f.integer(k + ".id");
            if (p.id <= 0) f.fail(k + ".id", "a whole number above 0");
            // emplace leaves an existing entry alone and returns it, so the message can name the
            // panel that had the id first.
            if (auto [at, fresh] = seen.emplace(p.id, k); !fresh) {
                f.fail(k + ".id", "an id no other panel has (" + TextFormat::toString(p.id) + " is also " + at->second + ".id)");
            }
            p.name = nonEmptyText(f, k + ".name");
            p.title = nonEmptyText(f, k + ".title");
            p.text = nonEmptyText(f, k + ".text");
            p.stepID = f.integer(k + ".step");
            // A missing flag means false; f.boolean is called only when the key is there.
            p.isFinishTutorial = f.has(k + ".finish") && f.boolean(k + ".finish");
            p.hideAllOtherUIs = f.has(k + ".hideOthers") && f.boolean(k + ".hideOthers");
            // Without the key the field keeps the default from TutorialPanelSpec; the same goes
            // for action, button and position.
            if (f.has(k + ".requires")) p.requirement = byName<RequiredScreen>(f, k + ".requires", requiredNames, "a condition");
            if (f.has(k + ".action")) p.action = byName<SpecialFunctions>(f, k + ".action", functionNames, "an action");
            if (f.has(k + ".button")) p.button = byName<TutorialButton>(f, k + ".button", buttonNames, "a button");
            // A missing caption becomes NEXT, but one that is given and empty is an error.
            p.caption = f.has(k + ".caption") ? nonEmptyText(f, k + ".caption") : std::string("NEXT");
            if (f.has(k + ".position")) p.position = f.vec2(k + ".position");
            table.panels.push_back(std::move(p));
        }
        table.initialTutorialFinishMilestone = f.integer(base + ".initialTutorialFinishMilestone");
        // A table of 4 panels accepts 0 to 3. The size is raised to at least 1, so a table without
        // panels still accepts 0 and nothing else.
        if (table.initialTutorialFinishMilestone < 0 ||
            table.initialTutorialFinishMilestone >= static_cast<int>(std::max<size_t>(table.panels.size(), 1))) {
            f.fail(base + ".initialTutorialFinishMilestone", "a panel index of this table (0 to " +
                                                                 std::to_string(table.panels.size() ? table.panels.size() - 1 : 0) + ")");
        }
        result.tables.emplace(scene, std::move(table));
    }
    return result;
}

// The pointer leads into this object's own map, so it must not outlive the tables; a scene without
// a table gives nullptr.
const TutorialTable* TutorialTables::forScene(const std::string& sceneName) const {
    auto it = tables.find(sceneName);
    return it == tables.end() ? nullptr : &it->second;
}

std::vector<int> TutorialTables::allIds() const {
    std::vector<int> ids;
    for (const auto& [scene, table] : tables) {
        for (const auto& p : table.panels) {
            // Place holders carry no id from the file and are left out, so the result can be
            // shorter than the panel lists.
            if (!p.empty) ids.push_back(p.id);
        }
    }
    return ids;
}
