#pragma once

#include <string>
#include <vector>

// A copy of the game's assets folder with some values changed, for playing the
// real game with other tuning: each change is "FILE.key=VALUE", FILE an asset
// file with or without ".json" ("earth" or "earth.json"), key a dotted path
// into it ("bases.mediumBaseCost", "tiers.2.price"), VALUE JSON (a number,
// true/false, a quoted text) or else a plain text.
//
// The reference tables (XML, in reference/) are named with ".xml":
// "level_requirements.xml.r[lvl=15].req" is the attribute req of the row r whose
// attribute lvl is 15; a step "r[3]" is the fourth r, a last step that names no
// attribute is the element's text.
class AssetOverlay {
public:
    struct Change {
        std::string file;  // "earth.json", "reference/level_requirements.xml"
        std::string key;   // "bases.mediumBaseCost"
        std::string value; // as given
    };

    // Splits "FILE.key=VALUE"; on a malformed one returns false with why.
    static bool parseChange(const std::string& text, Change& out, std::string& why);

    // Copies `from` into `to` (made anew) and applies the changes. Every key
    // must already exist with a value of the same kind (number, text, true/false),
    // so a typo is an error, not a silent no-op. Returns "" or what went wrong.
    static std::string build(const std::string& from, const std::string& to, const std::vector<Change>& changes);

    // The value a change's key holds in the folder's assets, as text ("" or what went wrong).
    static std::string currentValue(const std::string& folder, const Change& change, std::string& value);

    // The assets folder the game reads now.
    static std::string currentFolder();
};
