#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/AssetFile.hpp"

// Every colour of the shared look is either a text colour, a surface that text
// is drawn on, a fill under white captions, or pure decoration. Text must reach
// 4.5:1 (WCAG AA for body text) on each surface it can be drawn on.
namespace {

double channel(float c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(Color c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

double contrast(Color a, Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A see-through surface over the worst backdrop for light text: white.
Color overWhite(Color c) { return {c.r * c.a + (1 - c.a), c.g * c.a + (1 - c.a), c.b * c.a + (1 - c.a), 1}; }

const std::vector<std::string> kTextColours = {"text", "textDim", "accent", "good", "bad"};
const std::vector<std::string> kDarkSurfaces = {"panel", "barBack"};
const std::vector<std::string> kCaptionFills = {"button",     "buttonVideo",  "buttonDisabled",
                                                "buttonGood", "buttonAccent", "buttonBad"};
// Marks that are not text but must be seen (WCAG's 3:1 for non-text contrast) on every dark surface.
const std::vector<std::string> kIndicators = {"focusRing"};
const std::set<std::string> kDecoration = {"panelEdge", "barFuel", "barSilo", "barLevel", "shade"};

TEST(StyleContrast, EveryColourHasAKnownRole) {
    const AssetFile style = AssetFile::load("style.json");
    std::set<std::string> known(kDecoration);
    known.insert(kTextColours.begin(), kTextColours.end());
    known.insert(kDarkSurfaces.begin(), kDarkSurfaces.end());
    known.insert(kCaptionFills.begin(), kCaptionFills.end());
    known.insert(kIndicators.begin(), kIndicators.end());
    for (const auto& [key, value] : style.json().at("colors").items()) {
        EXPECT_TRUE(known.count(key)) << "colors." << key
                                      << " has no role here: say whether text is drawn in it or on it";
    }
    for (const std::string& key : known) EXPECT_TRUE(style.has("colors." + key)) << "colors." << key << " is gone";
}

TEST(StyleContrast, TextColoursReadOnEveryDarkSurface) {
    const AssetFile style = AssetFile::load("style.json");
    for (const std::string& surface : kDarkSurfaces) {
        const Color back = overWhite(style.color("colors." + surface));
        for (const std::string& text : kTextColours) {
            EXPECT_GE(contrast(style.color("colors." + text), back), 4.5) << text << " on " << surface;
        }
    }
}

TEST(StyleContrast, IndicatorsStandOutFromEveryDarkSurfaceAndButtonFill) {
    const AssetFile style = AssetFile::load("style.json");
    std::vector<std::string> under(kDarkSurfaces);
    under.insert(under.end(), kCaptionFills.begin(), kCaptionFills.end());
    for (const std::string& mark : kIndicators) {
        for (const std::string& surface : under) {
            EXPECT_GE(contrast(style.color("colors." + mark), overWhite(style.color("colors." + surface))), 3.0)
                << mark << " on " << surface;
        }
    }
}

TEST(StyleContrast, WhiteCaptionsReadOnEveryButtonFill) {
    const AssetFile style = AssetFile::load("style.json");
    const Color caption = style.color("colors.text");
    for (const std::string& fill : kCaptionFills) {
        EXPECT_GE(contrast(caption, overWhite(style.color("colors." + fill))), 4.5) << "text on " << fill;
    }
}

// The formula itself, on pairs with known ratios.
TEST(StyleContrast, RatiosMatchKnownPairs) {
    EXPECT_NEAR(contrast(Color{1, 1, 1, 1}, Color{0, 0, 0, 1}), 21.0, 1e-6);
    EXPECT_NEAR(contrast(Color{1, 1, 1, 1}, *Color::fromHex("#767676")), 4.54, 0.01);
    EXPECT_NEAR(contrast(*Color::fromHex("#777777"), Color{1, 1, 1, 1}), 4.48, 0.01);
}

}  // namespace
