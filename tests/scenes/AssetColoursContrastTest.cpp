#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/AssetFile.hpp"
#include "platform/engine/VisualText.hpp"

// Every colour in assets/ outside the shared look (which StyleContrastTest covers)
// has a role here: text or a mark drawn on a surface, checked against it, or the
// art of the world, which carries no text.
namespace {

double channel(float c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(Color c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }
double contrast(Color a, Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// A see-through colour over white: the worst backdrop for light text.
Color overWhite(Color c) { return {c.r * c.a + (1 - c.a), c.g * c.a + (1 - c.a), c.b * c.a + (1 - c.a), 1}; }

// "file:key.path", or "white" (captions), or "outline" (the edge drawn round texts in the world).
Color colourOf(const std::string& ref) {
    if (ref == "white") return {1, 1, 1, 1};
    if (ref == "outline") return overWhite(VisualText{}.outlineColor);
    const size_t colon = ref.find(':');
    return overWhite(AssetFile::load(ref.substr(0, colon)).color(ref.substr(colon + 1)));
}

struct Pair {
    std::string front, back;
    double least;  // 4.5 for text (WCAG AA), 3 for marks that are not text
};

const std::vector<Pair> kPairs = {
    // The demo ad network's video screen.
    {"ads.json:demoNetwork.screen.text", "ads.json:demoNetwork.screen.panel", 4.5},
    {"ads.json:demoNetwork.screen.text", "ads.json:demoNetwork.screen.backdrop", 4.5},
    {"ads.json:demoNetwork.screen.text", "ads.json:demoNetwork.screen.button", 4.5},
    {"ads.json:demoNetwork.screen.accent", "ads.json:demoNetwork.screen.panel", 4.5},
    // The demo store's confirmation dialog: its note is drawn in the cancel colour.
    {"store.json:demoStore.screen.text", "store.json:demoStore.screen.panel", 4.5},
    {"store.json:demoStore.screen.cancel", "store.json:demoStore.screen.panel", 4.5},
    {"white", "store.json:demoStore.screen.buy", 4.5},
    {"white", "store.json:demoStore.screen.cancel", 4.5},
    // A price tag in treats the player cannot afford, under its white amount.
    {"white", "store.json:screen.priceTagNoMoney", 4.5},
    // The loading screen.
    {"loading.json:colors.icon", "loading.json:colors.background", 3},
    {"style.json:colors.text", "loading.json:colors.background", 4.5},
    // The colony screen's destination picker, under its white caption.
    {"white", "colonies.json:common.pickerColor", 4.5},
    {"white", "colonies.json:common.pickerDisabledColor", 4.5},
    // Texts that float over the world, each drawn with a dark outline.
    {"rockets.json:floatingTextStyles.default.color", "outline", 4.5},
    {"rockets.json:floatingTextStyles.headline.color", "outline", 4.5},
    {"rockets.json:floatingTextStyles.gain.color", "outline", 4.5},
    {"colonies.json:common.floatingText.color", "outline", 4.5},
};

// The world's art: skies, ground, buildings, ships, the bars and icons with no text on them.
const std::vector<std::string> kArt = {
    R"(bases\.json:.*)",
    R"(earth_layout\.json:world\..*)",
    R"(colonies\.json:(colonies|arrivals)\..*)",
    R"(colonies\.json:common\.colonyIconColors\.\*)",
    R"(pluto\.json:(projectile|ships|turrets)\..*)",
    R"(alpha\.json:(aliens|buildings|player|projectile|hud|finishPanel\.confettiRain)\..*)",
    R"(upgrades\.json:(destinations|skills)\..*)",
    R"(travel\.json:progress\.iconColors\.\*)",
    R"(ads\.json:demoNetwork\.screen\.backdrop)",
    R"(store\.json:demoStore\.screen\.backdrop)",
};

bool isColour(const nlohmann::json& v) {
    static const std::regex hex("#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?");
    return v.is_string() && std::regex_match(v.get<std::string>(), hex);
}

void collect(const nlohmann::json& v, const std::string& at, std::set<std::string>& out) {
    if (v.is_object()) {
        for (const auto& [k, x] : v.items()) collect(x, at.back() == ':' ? at + k : at + "." + k, out);
    } else if (v.is_array()) {
        for (const auto& x : v) collect(x, at.back() == ':' ? at + "*" : at + ".*", out);
    } else if (isColour(v)) {
        out.insert(at);
    }
}

std::set<std::string> everyColour() {
    std::set<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(AssetFile::folder())) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json" || name == "style.json") continue;
        collect(AssetFile::load(name).json(), name + ":", out);
    }
    return out;
}

TEST(AssetColoursContrast, EveryColourHasARole) {
    std::set<std::string> checked;
    for (const Pair& p : kPairs) checked.insert({p.front, p.back});
    const std::set<std::string> all = everyColour();
    ASSERT_FALSE(all.empty());
    for (const std::string& colour : all) {
        bool known = checked.count(colour) > 0;
        for (const std::string& art : kArt) known = known || std::regex_match(colour, std::regex(art));
        EXPECT_TRUE(known) << colour << " has no role here: say what is drawn on it or in it, or that it is art";
    }
}

TEST(AssetColoursContrast, TextsAndMarksReadOnWhatTheyAreDrawnOn) {
    for (const Pair& p : kPairs) {
        EXPECT_GE(contrast(colourOf(p.front), colourOf(p.back)), p.least) << p.front << " on " << p.back;
    }
}

}  // namespace
