#include "state/ReferenceDataController.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <pugixml.hpp>
#include <string_view>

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

const char* attribute(const pugi::xml_node& node, const char* name, const RowContext& at) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) fail(at, std::string("missing attribute '") + name + "'");
    return a.value();
}

int32_t parseInt32(const pugi::xml_node& node, const char* name, const RowContext& at) {
    std::string_view text = trimBlanks(attribute(node, name, at));
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
        fail(at, std::string("attribute '") + name + "' is not a 32-bit integer: \"" + std::string(text) + "\"");
    }
    return value;
}

double parseDouble(const pugi::xml_node& node, const char* name, const RowContext& at) {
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

void ReferenceDataController::loadReferenceData(AssetLoader& assets) {
    // Each error names the file as well as the document and the row.
    const auto load = [&assets](const char* file, const std::function<void(const char*)>& parse) {
        const std::string* text = nullptr;
        try {
            text = &assets.text(file);
        } catch (const AssetError& e) {
            throw ReferenceDataError(e.what());
        }
        try {
            parse(text->c_str());
        } catch (const ReferenceDataError& e) {
            throw ReferenceDataError("assets/" + std::string(file) + ": " + e.what());
        }
    };
    load(levelRequirementsFile, [this](const char* t) { loadLevelXML(t); });
    load(launchEarningFile, [this](const char* t) { loadLaunchEarningXML(t); });
    load(dailyRewardsFile, [this](const char* t) { loadRewardXML(t); });
}

void ReferenceDataController::loadLevelXML(const char* documentText) {
    walkRows(documentText, "level requirement", [this](const pugi::xml_node& r, const RowContext& at) {
        int32_t lvl = parseInt32(r, "lvl", at);
        int32_t req = parseInt32(r, "req", at);
        addOnce(levelUpRequirements, lvl, req, at);
    });
}

void ReferenceDataController::loadLaunchEarningXML(const char* documentText) {
    walkRows(documentText, "launch earning", [this](const pugi::xml_node& r, const RowContext& at) {
        int32_t lvl = parseInt32(r, "lvl", at);
        double modifier = parseDouble(r, "modifier", at);
        addOnce(launchEarningModifiers, lvl, modifier, at);
    });
}

void ReferenceDataController::loadRewardXML(const char* documentText) {
    walkRows(documentText, "daily reward", [this](const pugi::xml_node& r, const RowContext& at) {
        int32_t day = parseInt32(r, "day", at);
        std::string vals = attribute(r, "vals", at);
        addOnce(rewards, day, std::move(vals), at);
    });
}
