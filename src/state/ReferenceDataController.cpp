/*
 * Fills three lookup maps from XML documents, one row per element under the root. The asset path
 * parses each document into a cached row list and copies that into the maps, while the load...XML
 * methods parse given text straight into them. Both paths share the row readers and addOnce, so a
 * bad attribute or repeated key raises ReferenceDataError either way. The maps are not cleared
 * before loading, so loading the same rows twice into one component throws at the first repeated
 * key.
 */
#include "state/ReferenceDataController.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <pugixml.hpp>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/Engine.hpp"

namespace {

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

struct RowContext {
    const char* document;
    int row;
};

[[noreturn]] void fail(const RowContext& at, const std::string& what) {
    throw ReferenceDataError(std::string(at.document) + " document, row " + std::to_string(at.row) + ": " + what);
}

// Only an absent attribute fails here; a present but empty one is returned as "". The pointer
// belongs to the parsed document, so it must be copied to outlive walkRows.
const char* attribute(const pugi::xml_node& node, const char* name, const RowContext& at) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) fail(at, std::string("missing attribute '") + name + "'");
    return a.value();
}

int32_t parseInt32(const pugi::xml_node& node, const char* name, const RowContext& at) {
    std::string_view text = trimBlanks(attribute(node, name, at));
    // from_chars accepts a leading minus but not a plus, so the plus is removed first: " +5 " is
    // read as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking ptr rejects trailing characters, as in "12a"; ec catches values too large for 32
    // bits, such as 3000000000.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
        fail(at, std::string("attribute '") + name + "' is not a 32-bit integer: \"" + std::string(text) + "\"");
    }
    return value;
}

double parseDouble(const pugi::xml_node& node, const char* name, const RowContext& at) {
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    std::string text(trimBlanks(attribute(node, name, at)));
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    bool hex = text.find_first_of("xX") != std::string::npos;
    if (text.empty() || hex || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) {
        fail(at, std::string("attribute '") + name + "' is not a number: \"" + text + "\"");
    }
    return value;
}

template <class Map>
void addOnce(Map& map, int32_t key, typename Map::mapped_type value, const RowContext& at) {
    // emplace leaves an existing entry untouched, so the first value stays in the map when a
    // duplicate throws.
    if (!map.emplace(key, std::move(value)).second) fail(at, "key " + std::to_string(key) + " is already present");
}

// Walks the root's children in document order; each row goes through `addRow`.
void walkRows(const char* documentText, const char* documentName,
              const std::function<void(const pugi::xml_node&, const RowContext&)>& addRow) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_string(documentText);
    if (!parsed) {
        throw ReferenceDataError(std::string(documentName) + " document does not parse: " + parsed.description());
    }
    pugi::xml_node root = doc.first_child();
    int row = 0;
    for (pugi::xml_node node : root.children()) {
        // Comments and stray text between rows are not counted, so row 1 in an error is the first
        // element.
        if (node.type() != pugi::node_element) continue;
        addRow(node, RowContext{documentName, ++row});
    }
}

}  // namespace

ReferenceDataController* ReferenceDataController::getInstance() {
    if (!Engine::exists()) return nullptr;
    GameObject* holder = Engine::current().scenes().activeScene().findWithTag(tagName);
    return holder ? holder->getComponent<ReferenceDataController>() : nullptr;
}

void ReferenceDataController::loadReferenceData() { loadReferenceData(AssetLoader::current()); }

namespace {

// One document's rows in document order, as read once per asset loader.
template <class V>
using Rows = std::vector<std::pair<int32_t, V>>;

std::pair<int32_t, int32_t> levelRow(const pugi::xml_node& r, const RowContext& at) {
    return {parseInt32(r, "lvl", at), parseInt32(r, "req", at)};
}
std::pair<int32_t, double> earningRow(const pugi::xml_node& r, const RowContext& at) {
    return {parseInt32(r, "lvl", at), parseDouble(r, "modifier", at)};
}
// vals is stored whole, without splitting or trimming. The std::string copy is needed because the
// XML document is gone once walkRows returns.
std::pair<int32_t, std::string> rewardRow(const pugi::xml_node& r, const RowContext& at) {
    return {parseInt32(r, "day", at), attribute(r, "vals", at)};
}

template <class Map, class Row>
void loadRows(Map& map, const char* documentText, const char* documentName, Row row) {
    // Rows go into the map as they are read, so those before a faulty row remain after the throw.
    walkRows(documentText, documentName, [&](const pugi::xml_node& r, const RowContext& at) {
        auto [key, value] = row(r, at);
        addOnce(map, key, std::move(value), at);
    });
}

}  // namespace

void ReferenceDataController::loadReferenceData(AssetLoader& assets) {
    // Each error names the file as well as the document and the row.
    const auto load = [&assets](const char* file, auto& map, const char* documentName, auto row) {
        using Value = typename std::remove_reference_t<decltype(map)>::mapped_type;
        const Rows<Value>* rows = nullptr;
        const std::string* text = nullptr;
        try {
            // Fetched before the rows so that text is already set if the parse callback throws and
            // the fallback below needs it.
            text = &assets.text(file);
            // Each scene load asks again: the document is parsed once per run.
            rows = &assets.textView<Rows<Value>>(file, [&](const std::string& t) {
                Rows<Value> out;
                walkRows(t.c_str(), documentName,
                         [&](const pugi::xml_node& r, const RowContext& at) { out.push_back(row(r, at)); });
                return out;
            });
        } catch (const AssetError& e) {
            // Callers then have one error type to catch. This throw leaves the function directly,
            // so the "assets/" prefix below is not added to it.
            throw ReferenceDataError(e.what());
        } catch (const ReferenceDataError&) {
            rows = nullptr;  // a broken document: read again below, for the rows before the fault and its error
        }
        try {
            if (rows == nullptr) {
                // This second read is expected to throw at the same fault, after adding the good
                // rows before it.
                loadRows(map, text->c_str(), documentName, row);
                return;
            }
            // The cached list holds one entry per element, so counting from 1 gives the same row
            // numbers as walkRows. Duplicate keys are still present in that list and are found
            // only here. Values are copied, leaving the cache intact for the next load.
            int number = 0;
            for (const auto& [key, value] : *rows) addOnce(map, key, value, RowContext{documentName, ++number});
        } catch (const ReferenceDataError& e) {
            // A full message reads like "assets/reference/daily_rewards.xml: daily reward
            // document, row 3: missing attribute 'day'".
            throw ReferenceDataError("assets/" + std::string(file) + ": " + e.what());
        }
    };
    // If the second document fails, the first map is already filled and the third has not been
    // touched.
    load(levelRequirementsFile, levelUpRequirements, "level requirement", levelRow);
    load(launchEarningFile, launchEarningModifiers, "launch earning", earningRow);
    load(dailyRewardsFile, rewards, "daily reward", rewardRow);
}

// Text passed in directly bypasses the asset cache, and its errors carry the document name and row
// but no file name.
void ReferenceDataController::loadLevelXML(const char* documentText) {
    loadRows(levelUpRequirements, documentText, "level requirement", levelRow);
}

void ReferenceDataController::loadLaunchEarningXML(const char* documentText) {
    loadRows(launchEarningModifiers, documentText, "launch earning", earningRow);
}

void ReferenceDataController::loadRewardXML(const char* documentText) {
    loadRows(rewards, documentText, "daily reward", rewardRow);
}
