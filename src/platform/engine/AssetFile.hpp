#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/engine/Vec.hpp"

// A tunable value that is missing or malformed: names the file, the key and what was expected.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One JSON file of scene data from assets/, read with checked, typed getters.
// Keys may be paths into nested objects and arrays: "gauge.maxValue", "pads.0.position".
class AssetFile {
public:
    // Loads assets/<name> from folder().
    static AssetFile load(const std::string& name);
    static AssetFile fromText(const std::string& name, const std::string& jsonText);
    static AssetFile fromJson(const std::string& name, nlohmann::json doc);
    // RC_ASSETS_DIR from the environment when set, else the folder found beside
    // the executable: share/rocket-colony/ of an installed tree, or the build
    // tree's assets/.
    static std::filesystem::path folder();

    // A copy or a move starts with an empty lookup cache (the cache points into its own document).
    AssetFile(const AssetFile& other) : name_(other.name_), doc_(other.doc_) {}
    AssetFile(AssetFile&& other) noexcept : name_(std::move(other.name_)), doc_(std::move(other.doc_)) {
        other.found_.clear();
    }
    AssetFile& operator=(const AssetFile& other);
    AssetFile& operator=(AssetFile&& other) noexcept;

    const std::string& name() const { return name_; }

    double number(const std::string& key) const;
    // A number from lo to hi; `expected` says so in the error ("seconds from 0 to 60").
    double numberWithin(const std::string& key, double lo, double hi, const std::string& expected) const;
    float real(const std::string& key) const;  // single precision, range-checked
    int32_t integer(const std::string& key) const;
    int64_t integer64(const std::string& key) const;
    bool boolean(const std::string& key) const;
    std::string text(const std::string& key) const;
    std::vector<std::string> texts(const std::string& key) const;
    std::vector<double> numbers(const std::string& key) const;
    std::vector<int32_t> integers(const std::string& key) const;
    Vec3 vec3(const std::string& key) const;   // [x, y, z] or [x, y]
    Vec2 vec2(const std::string& key) const;   // [x, y]
    Color color(const std::string& key) const; // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1
    // Checked readers for values a builder cannot use otherwise; the error says what was expected.
    float positive(const std::string& key) const;      // a number above 0
    float nonNegative(const std::string& key) const;   // a number of 0 or more
    int32_t atLeastOne(const std::string& key) const;  // a whole number of 1 or more
    Vec2 size(const std::string& key) const;           // [w, h], both above 0
    // The length of the list at `key`, which must hold at least `atLeast` entries.
    size_t count(const std::string& key, size_t atLeast = 0) const;
    // The key of entry `index` of the list at `key`: "pads", 2 -> "pads.2".
    static std::string at(const std::string& key, size_t index);
    bool has(const std::string& key) const;
    // The value at `key`, or nullptr when there is none.
    const nlohmann::json* node(const std::string& key) const { return find(key); }
    const nlohmann::json& raw(const std::string& key) const;
    const nlohmann::json& json() const { return doc_; }  // the whole document

    // Throws the AssetError for a key whose value is not what the reader expected.
    [[noreturn]] void fail(const std::string& key, const std::string& expected) const;

private:
    AssetFile(std::string name, nlohmann::json doc) : name_(std::move(name)), doc_(std::move(doc)) {}
    const nlohmann::json* find(const std::string& key) const;
    const nlohmann::json* walk(std::string_view key) const;

    std::string name_;
    nlohmann::json doc_;
    // Where the keys asked for so far lead: a scene's builders ask for the same few hundred
    // keys at every build of the scene. Only keys that lead somewhere are kept.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    mutable std::unordered_map<std::string, const nlohmann::json*, KeyHash, std::equal_to<>> found_;
};
