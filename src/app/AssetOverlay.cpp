/*
 * Makes a changed copy of an assets folder. parseChange() splits one text into file, key and
 * value; build() copies the folder and writes such changes into the copied JSON files. No state is
 * kept between calls. Changes are applied in list order and each one reads its file again, so a
 * later change to the same file sees the earlier ones. The first failure ends the build and leaves
 * the copy as it stands.
 */
#include "app/AssetOverlay.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/AssetFile.hpp"

namespace fs = std::filesystem;

bool AssetOverlay::parseChange(const std::string& text, Change& out, std::string& why) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        why = "'" + text + "' is not FILE.key=VALUE";
        return false;
    }
    std::string path = text.substr(0, eq);
    out.value = text.substr(eq + 1);
    std::string file, key;
    // The long form is tried first, or its key would begin with "json.". In
    // "earth.json.bases.mediumBaseCost" the match is at 5, so the file is the first 10 characters
    // and the key starts at 11.
    if (auto j = path.find(".json."); j != std::string::npos) {
        file = path.substr(0, j + 5);
        key = path.substr(j + 6);
    } else if (auto d = path.find('.'); d != std::string::npos) {
        file = path.substr(0, d) + ".json";
        key = path.substr(d + 1);
    }
    // The file is a plain name inside the assets folder: letters, digits, '_' and '-', then ".json".
    const std::string stem = file.size() > 5 ? file.substr(0, file.size() - 5) : std::string();
    const bool plain = !stem.empty() && stem.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                               "0123456789_-") == std::string::npos;
    if (!plain || key.empty()) {
        why = "'" + path + "' is not FILE.key (an asset file name, a dot and a key)";
        return false;
    }
    out.file = file;
    out.key = key;
    return true;
}

std::string AssetOverlay::currentFolder() { return AssetFile::folder().string(); }

namespace {

// Text that is not JSON becomes a string: 12 gives a number, true a boolean, abc the string "abc".
// Quotes force a string, so "12" in quotes is text.
nlohmann::json parseValue(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception&) {
        return text;
    }
}

// The library stores 5, -5 and 5.5 as three different types, so numbers are matched as a group;
// otherwise 5 could not replace 5.5.
bool sameKind(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}

}  // namespace

std::string AssetOverlay::build(const std::string& from, const std::string& to, const std::vector<Change>& changes) {
    std::error_code ec;
    // Whatever is in `to` is deleted before the copy, so it must be a folder of its own, apart
    // from `from`.
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    if (ec) return "cannot make " + to + ": " + ec.message();
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return "cannot copy the assets from " + from + ": " + ec.message();
    for (const Change& c : changes) {
        const fs::path file = fs::path(to) / c.file;
        std::ifstream in(file);
        if (!in) return "--set " + c.file + "." + c.key + ": there is no asset file " + c.file;
        nlohmann::json doc;
        try {
            // The asset files keep the designers' notes as comments; the copy loses them.
            doc = nlohmann::json::parse(in, nullptr, true, true);
        } catch (const std::exception& e) {
            return c.file + ": not JSON: " + e.what();
        }
        nlohmann::json* at = &doc;
        std::stringstream parts(c.key);
        for (std::string part; std::getline(parts, part, '.');) {
            // contains() comes first because [] on a non-const object would add a missing key as
            // null.
            if (at->is_object() && at->contains(part)) {
                at = &(*at)[part];
            } else if (at->is_array() && !part.empty() && part.find_first_not_of("0123456789") == std::string::npos &&
                       std::stoul(part) < at->size()) {
                at = &(*at)[std::stoul(part)];
            } else {
                return "--set " + c.file + "." + c.key + ": " + c.file + " has no key " + c.key;
            }
        }
        nlohmann::json value = parseValue(c.value);
        // `at` points into doc, so the value it finds is both the pattern for the check and the
        // place to overwrite.
        if (!sameKind(*at, value))
            return "--set " + c.file + "." + c.key + ": expects a value like " + at->dump() + ", got " + c.value;
        *at = value;
        std::ofstream out(file, std::ios::trunc);
        out << doc.dump(2) << '\n';
        if (!out) return "cannot write " + file.string();
    }
    return {};
}
