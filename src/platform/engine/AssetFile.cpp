/*
 * Turns JSON text into a document whose values are fetched by dotted key and checked on the way
 * out. Both ways of building one from content insist on an object at the top. The getters resolve
 * their key through find, which falls back to walk on a cache miss, and call fail when the value
 * is absent or unsuitable. Since fail throws and never returns, the code after a check can use the
 * node without testing it again.
 */
#include "platform/engine/AssetFile.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/engine/Executable.hpp"

// Where an installed game keeps its assets, relative to the folder of its
// executable (games/ or bin/ beside share/).
#ifndef RC_INSTALLED_ASSETS
#define RC_INSTALLED_ASSETS "../share/rocket-colony"
#endif

namespace {

// The installed tree's asset folder beside the executable, else the build
// tree's (the build links assets/ next to what it builds). When neither is
// there, the installed one: a missing file then names where it should be.
// Without an executable to go by (a browser), assets/ of the working folder.
std::filesystem::path folderBesideExecutable() {
    const std::filesystem::path here = runningExecutable().parent_path();
    if (here.empty()) return "assets";
    const std::filesystem::path installed = (here / RC_INSTALLED_ASSETS).lexically_normal();
    std::error_code ec;
    // The error_code overloads answer false when a path cannot be examined, where the plain ones
    // would throw. The build tree's folder wins only if the installed one is absent and it exists
    // itself.
    if (!std::filesystem::is_directory(installed, ec) && std::filesystem::is_directory(here / "assets", ec))
        return here / "assets";
    return installed;
}

}  // namespace

std::filesystem::path AssetFile::folder() {
    // An empty variable counts as unset. It is looked up on every call, so a change takes effect
    // at the next one, whereas the folder found beside the executable is worked out once and kept
    // for the process.
    if (const char* env = std::getenv("RC_ASSETS_DIR"); env && *env) return env;
    static const std::filesystem::path found = folderBesideExecutable();
    return found;
}

AssetFile AssetFile::load(const std::string& name) {
    const auto path = folder() / name;
    std::ifstream in(path);
    if (!in) throw AssetError("assets/" + name + ": cannot be read (looked at " + path.string() + ")");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return fromText(name, buffer.str());
}

AssetFile AssetFile::fromJson(const std::string& name, nlohmann::json doc) {
    if (!doc.is_object()) throw AssetError("assets/" + name + ": expected a JSON object at the top");
    return AssetFile(name, std::move(doc));
}

AssetFile AssetFile::fromText(const std::string& name, const std::string& jsonText) {
    try {
        // Comments in the JSON are skipped, so asset files may carry notes.
        auto doc = nlohmann::json::parse(jsonText, nullptr, true, /*ignore_comments=*/true);
        if (!doc.is_object()) throw AssetError("assets/" + name + ": expected a JSON object at the top");
        return AssetFile(name, std::move(doc));
    } catch (const nlohmann::json::parse_error& e) {
        // Only parse errors are reworded here; the AssetError thrown above for a top that is no
        // object is of another type and passes through as it is.
        throw AssetError("assets/" + name + ": not valid JSON: " + e.what());
    }
}

// Needs to tell a missing key from a wrong value, so it looks the key up again and quotes the
// value it finds as JSON.
void AssetFile::fail(const std::string& key, const std::string& expected) const {
    const nlohmann::json* v = find(key);
    std::string got = v ? "got " + v->dump() : "it is missing";
    // Keeps a large object or list from flooding the message: 77 characters plus the three dots
    // make 80.
    if (got.size() > 80) got = got.substr(0, 77) + "...";
    throw AssetError("assets/" + name_ + ": key '" + key + "': expected " + expected + ", " + got);
}

// The cached pointers lead into the document about to be replaced, so they are dropped and not
// copied; the other file's pointers would lead into its own document.
AssetFile& AssetFile::operator=(const AssetFile& other) {
    if (this != &other) {
        found_.clear();
        name_ = other.name_;
        doc_ = other.doc_;
    }
    return *this;
}

AssetFile& AssetFile::operator=(AssetFile&& other) noexcept {
    if (this != &other) {
        found_.clear();
        // The nodes the source had cached may now belong to this document, so its cache has to go
        // as well.
        other.found_.clear();
        name_ = std::move(other.name_);
        doc_ = std::move(other.doc_);
    }
    return *this;
}

// A key that leads nowhere is walked again each time. The cached pointers hold as long as doc_ is
// not changed, which only assignment or moving from this file does.
const nlohmann::json* AssetFile::find(const std::string& key) const {
    if (auto it = found_.find(std::string_view(key)); it != found_.end()) return it->second;
    const nlohmann::json* node = walk(key);
    if (node != nullptr) found_.emplace(key, node);
    return node;
}

// Follows the key one dotted part at a time from the top of the document. For "pads.0.position" it
// takes member "pads", then entry 0 of that list, then member "position", and returns that node
// because no dot is left. Any step that cannot be taken gives nullptr.
const nlohmann::json* AssetFile::walk(std::string_view whole) const {
    // No copies of the key's parts.
    const nlohmann::json* node = &doc_;
    size_t start = 0;
    while (true) {
        const size_t dot = whole.find('.', start);
        const std::string_view part =
            whole.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (node->is_array()) {
            // "list.2.size": a whole number indexes an array.
            if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos || part.size() > 9)
                return nullptr;
            size_t index = 0;
            // At most nine digits get this far, so the index fits and the conversion cannot
            // overflow.
            std::from_chars(part.data(), part.data() + part.size(), index);
            if (index >= node->size()) return nullptr;
            node = &(*node)[index];
        } else {
            // A number, text or null has nothing inside it, so a key that goes on past one leads
            // nowhere.
            if (!node->is_object()) return nullptr;
            const auto& object = node->get_ref<const nlohmann::json::object_t&>();
            // In an object a part made of digits is an ordinary member name, not an index.
            auto it = object.find(part);
            if (it == object.end()) return nullptr;
            node = &it->second;
        }
        if (dot == std::string_view::npos) return node;
        start = dot + 1;
    }
}

// A key whose value is JSON null is there too, so this is true for it.
bool AssetFile::has(const std::string& key) const { return find(key) != nullptr; }

const nlohmann::json& AssetFile::raw(const std::string& key) const {
    const nlohmann::json* v = find(key);
    if (!v) fail(key, "a value");
    return *v;
}

double AssetFile::number(const std::string& key) const {
    const nlohmann::json* v = find(key);
    if (!v || !v->is_number()) fail(key, "a number");
    return v->get<double>();
}

double AssetFile::numberWithin(const std::string& key, double lo, double hi, const std::string& expected) const {
    const nlohmann::json* v = find(key);
    if (!v || !v->is_number()) fail(key, expected);
    const double d = v->get<double>();
    // Both ends are allowed. Written as a negated test so that NaN, which fails every comparison,
    // is refused as well.
    if (!(d >= lo && d <= hi)) fail(key, expected);
    return d;
}

float AssetFile::real(const std::string& key) const {
    double d = number(key);
    // Tested while still a double, since a value such as 1e39 does not fit a float.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) fail(key, "a number within single precision");
    return static_cast<float>(d);
}

int64_t AssetFile::integer64(const std::string& key) const {
    const nlohmann::json* v = find(key);
    // A number written with a fraction or exponent is stored as floating point, so 3.0 is refused
    // although it is whole.
    if (!v || !v->is_number_integer()) fail(key, "a whole number");
    return v->get<int64_t>();
}

int32_t AssetFile::integer(const std::string& key) const {
    int64_t v = integer64(key);
    // The range is tested at 64 bits, before the cast could drop the upper ones.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        fail(key, "a whole number within 32 bits");
    }
    return static_cast<int32_t>(v);
}

bool AssetFile::boolean(const std::string& key) const {
    const nlohmann::json* v = find(key);
    if (!v || !v->is_boolean()) fail(key, "true or false");
    return v->get<bool>();
}

std::string AssetFile::text(const std::string& key) const {
    const nlohmann::json* v = find(key);
    if (!v || !v->is_string()) fail(key, "a text");
    return v->get<std::string>();
}

// One entry of another type fails the whole list, with the list's key in the error; an empty list
// gives an empty vector.
std::vector<std::string> AssetFile::texts(const std::string& key) const {
    const nlohmann::json* v = find(key);
    if (!v || !v->is_array()) fail(key, "a list of texts");
    std::vector<std::string> out;
    for (const auto& e : *v) {
        if (!e.is_string()) fail(key, "a list of texts");
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::vector<double> AssetFile::numbers(const std::string& key) const {
    const nlohmann::json* v = find(key);
    if (!v || !v->is_array()) fail(key, "a list of numbers");
    std::vector<double> out;
    for (const auto& e : *v) {
        if (!e.is_number()) fail(key, "a list of numbers");
        out.push_back(e.get<double>());
    }
    return out;
}

std::vector<int32_t> AssetFile::integers(const std::string& key) const {
    const nlohmann::json* v = find(key);
    if (!v || !v->is_array()) fail(key, "a list of whole numbers");
    std::vector<int32_t> out;
    for (const auto& e : *v) {
        if (!e.is_number_integer()) fail(key, "a list of whole numbers");
        // Each entry is read at 64 bits and range-checked before it is narrowed, as integer does
        // for a single value.
        int64_t x = e.get<int64_t>();
        if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max()) {
            fail(key, "a list of whole numbers within 32 bits");
        }
        out.push_back(static_cast<int32_t>(x));
    }
    return out;
}

float AssetFile::positive(const std::string& key) const {
    // Judged after narrowing to float: 1e-50 is above 0 as a double but becomes 0 here and is
    // refused.
    const float v = real(key);
    if (!(v > 0)) fail(key, "a number above 0");
    return v;
}

float AssetFile::nonNegative(const std::string& key) const {
    const float v = real(key);
    if (!(v >= 0)) fail(key, "a number of 0 or more");
    return v;
}

int32_t AssetFile::atLeastOne(const std::string& key) const {
    const int32_t v = integer(key);
    if (v < 1) fail(key, "a whole number of 1 or more");
    return v;
}

Vec2 AssetFile::size(const std::string& key) const {
    const Vec2 v = vec2(key);
    if (!(v.x > 0 && v.y > 0)) fail(key, "a width and height above 0");
    return v;
}

size_t AssetFile::count(const std::string& key, size_t atLeast) const {
    const nlohmann::json* v = find(key);
    // With atLeast at 0 an empty list passes; a value that is no list fails whatever atLeast is.
    if (!v || !v->is_array() || v->size() < atLeast) {
        fail(key, atLeast > 0 ? "a list of at least " + std::to_string(atLeast) : std::string("a list"));
    }
    return v->size();
}

// Builds the key text only; whether that entry exists is found out when the key is read.
std::string AssetFile::at(const std::string& key, size_t index) { return key + "." + std::to_string(index); }

Vec3 AssetFile::vec3(const std::string& key) const {
    const nlohmann::json* v = find(key);
    if (!v || !v->is_array() || (v->size() != 2 && v->size() != 3)) fail(key, "[x, y] or [x, y, z]");
    for (const auto& e : *v) {
        if (!e.is_number()) fail(key, "[x, y] or [x, y, z]");
    }
    // Two numbers describe a point in the plane, so z becomes 0.
    return Vec3{(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : 0.0f};
}

// Exactly two numbers are accepted; a third is an error and is not ignored.
Vec2 AssetFile::vec2(const std::string& key) const {
    const nlohmann::json* v = find(key);
    if (!v || !v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) fail(key, "[x, y]");
    return Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

Color AssetFile::color(const std::string& key) const {
    const nlohmann::json* v = find(key);
    const char* expected = "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] from 0 to 1";
    if (!v) fail(key, expected);
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail(key, expected);
        // Every digit is checked first because stoi would stop quietly at a bad second character,
        // reading "1g" as 1, and throw its own exception for a bad first one.
        for (size_t i = 1; i < s.size(); ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) fail(key, expected);
        }
        // Two hex digits from 0 to 255 are scaled to 0 to 1: "#ff8000" gives red 255/255 = 1,
        // green 128/255, about 0.5, and blue 0.
        auto channel = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
        return Color{channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    }
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        // Starts at 1 throughout so that a list of three leaves alpha opaque.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_number()) fail(key, expected);
            c[i] = (*v)[i].get<float>();
            if (c[i] < 0.0f || c[i] > 1.0f) fail(key, expected);
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    // Reached by a list of another length and by any value that is neither text nor list.
    fail(key, expected);
}
