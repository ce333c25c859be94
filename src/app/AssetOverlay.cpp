/*
 * Applies FILE.key=VALUE changes to a fresh copy of an assets folder and looks up the present
 * value of such a key. parseChange turns the text into a Change, which build and currentValue then
 * resolve inside a folder: XML tables through loadXml and findXml, everything else through
 * loadJson and findJson. Errors travel as text, and an empty string means success. No state is
 * kept between calls, so a document is loaded again for every change or lookup.
 */
#include "app/AssetOverlay.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "platform/engine/AssetFile.hpp"

namespace fs = std::filesystem;

namespace {

// The parts of a dotted path; dots inside [..] belong to their step.
std::vector<std::string> steps(const std::string& key) {
    // Starts with one empty part so out.back() is valid from the first character.
    // "a.row[id=1.5].b" gives "a", "row[id=1.5]" and "b"; an empty key gives one empty part.
    std::vector<std::string> out(1);
    int depth = 0;
    for (char c : key) {
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == '.' && depth == 0)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Refusing '/' and '.' keeps a stem from naming another directory.
bool plainName(const std::string& stem) {
    return !stem.empty() &&
           stem.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") ==
               std::string::npos;
}

// The whole text must be consumed, so "12px" fails, and so do "inf" and "nan", which strtod
// accepts. Empty text needs its own test because there end equals the start.
bool isNumber(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(v);
}

// Text that is not JSON becomes a string, so hello needs no quotes. Digits parse as a number, so a
// string value of 12 has to be written "12", quotes included, to pass sameKind.
nlohmann::json parseValue(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception&) {
        return text;
    }
}

// The library keeps integers, unsigned integers and floats as separate types; treating them as one
// kind lets 2.5 replace 3.
bool sameKind(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}

std::string where(const AssetOverlay::Change& c) { return c.file + "." + c.key; }

// The node or attribute a path names in an XML document; an empty result with why set when none.
struct XmlSpot {
    // Set for every path that was found, also when it names an attribute; callers test it to
    // detect failure.
    pugi::xml_node node;
    pugi::xml_attribute attribute;
};

XmlSpot findXml(pugi::xml_document& doc, const AssetOverlay::Change& c, std::string& why) {
    pugi::xml_node at = doc.document_element();
    auto parts = steps(c.key);
    // The path may begin with the root element's own name, which is dropped because the walk
    // already stands there. It stays when the root has a child of that name, since the step then
    // means the child.
    if (!parts.empty() && parts.front() == at.name() && !at.child(at.name())) parts.erase(parts.begin());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        const bool last = i + 1 == parts.size();
        if (last && !part.empty() && part.front() == '@') part.erase(0, 1);
        // On the last step an attribute wins over a child element of the same name, with or
        // without the leading '@'.
        if (last && part.find('[') == std::string::npos && at.attribute(part.c_str()))
            return {at, at.attribute(part.c_str())};
        const auto open = part.find('[');
        const std::string name = part.substr(0, open);
        pugi::xml_node next;
        if (open == std::string::npos) {
            next = at.child(name.c_str());
        } else {
            if (part.back() != ']') break;
            // For "row[id=3]" open is 3 and the size 9, so four characters from position 4 are
            // taken: "id=3".
            const std::string pick = part.substr(open + 1, part.size() - open - 2);
            if (const auto eq = pick.find('='); eq != std::string::npos) {
                const std::string attr = pick.substr(0, eq), value = pick.substr(eq + 1);
                // With several matching rows the first in document order is used.
                for (pugi::xml_node n : at.children(name.c_str()))
                    if (n.attribute(attr.c_str()) && value == n.attribute(attr.c_str()).value()) {
                        next = n;
                        break;
                    }
            } else if (!pick.empty() && pick.find_first_not_of("0123456789") == std::string::npos) {
                // The index is zero-based and counts only children of this name: [2] picks the
                // third.
                std::size_t index = std::stoul(pick);
                for (pugi::xml_node n : at.children(name.c_str()))
                    if (index-- == 0) {
                        next = n;
                        break;
                    }
            }
        }
        if (!next) {
            why = "--set " + where(c) + ": " + c.file + " has no " + c.key;
            return {};
        }
        at = next;
    }
    return {at, {}};
}

std::string loadXml(const fs::path& file, const AssetOverlay::Change& c, pugi::xml_document& doc) {
    if (!fs::exists(file)) return "--set " + where(c) + ": there is no reference table " + c.file;
    // Comments are not part of pugixml's default parsing; without the extra flag, saving the
    // document would drop them.
    const auto parsed = doc.load_file(file.c_str(), pugi::parse_default | pugi::parse_comments);
    if (!parsed) return c.file + ": not XML: " + parsed.description();
    return {};
}

std::string loadJson(const fs::path& file, const AssetOverlay::Change& c, nlohmann::json& doc) {
    std::ifstream in(file);
    if (!in) return "--set " + where(c) + ": there is no asset file " + c.file;
    try {
        // The asset files keep the designers' notes as comments; the copy loses them.
        doc = nlohmann::json::parse(in, nullptr, true, true);
    } catch (const std::exception& e) {
        return c.file + ": not JSON: " + e.what();
    }
    return {};
}

// The result points into doc, so it is valid only while doc lives and can be assigned through to
// change it.
nlohmann::json* findJson(nlohmann::json& doc, const AssetOverlay::Change& c, std::string& why) {
    nlohmann::json* at = &doc;
    for (const std::string& part : steps(c.key)) {
        if (at->is_object() && at->contains(part)) {
            // Reached only after contains(), because operator[] on an object would insert a
            // missing key.
            at = &(*at)[part];
        } else if (at->is_array() && !part.empty() && part.size() < 9 &&
                   part.find_first_not_of("0123456789") == std::string::npos && std::stoul(part) < at->size()) {
            // The limit of eight digits keeps std::stoul within range.
            at = &(*at)[std::stoul(part)];
        } else {
            why = "--set " + where(c) + ": " + c.file + " has no key " + c.key;
            return nullptr;
        }
    }
    return at;
}

}  // namespace

// "reference/shop.xml.row[id=3].cost=20" yields the file "reference/shop.xml", the key
// "row[id=3].cost" and the value "20". The '=' inside the brackets is passed over because depth is
// 1 there.
bool AssetOverlay::parseChange(const std::string& text, Change& out, std::string& why) {
    // The first '=' outside a row's [attr=value] ends the path.
    std::size_t eq = std::string::npos;
    int depth = 0;
    for (std::size_t i = 0; i < text.size() && eq == std::string::npos; ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']') --depth;
        if (text[i] == '=' && depth == 0) eq = i;
    }
    if (eq == std::string::npos || eq == 0) {
        why = "'" + text + "' is not FILE.key=VALUE";
        return false;
    }
    std::string path = text.substr(0, eq);
    out.value = text.substr(eq + 1);
    if (path.rfind("reference/", 0) == 0) path.erase(0, std::strlen("reference/"));
    // These stay empty when the path has no dot, and plainName then refuses the stem.
    std::string stem, file, key;
    // The explicit extensions are tried before the bare dot, which would otherwise read
    // "shop.xml.cost" as the key "xml.cost" in shop.json.
    if (auto x = path.find(".xml."); x != std::string::npos) {
        stem = path.substr(0, x);
        file = "reference/" + stem + ".xml";
        key = path.substr(x + 5);
    } else if (auto j = path.find(".json."); j != std::string::npos) {
        stem = path.substr(0, j);
        file = stem + ".json";
        key = path.substr(j + 6);
    } else if (auto d = path.find('.'); d != std::string::npos) {
        stem = path.substr(0, d);
        file = stem + ".json";
        key = path.substr(d + 1);
    }
    // The file is a plain name inside the assets folder: letters, digits, '_' and '-'.
    if (!plainName(stem) || key.empty()) {
        why = "'" + path + "' is not FILE.key (an asset file name, a dot and a key)";
        return false;
    }
    out.file = file;
    out.key = key;
    return true;
}

std::string AssetOverlay::currentFolder() { return AssetFile::folder().string(); }

// Writes value only on success. JSON strings come back without quotes, other kinds as JSON text.
std::string AssetOverlay::currentValue(const std::string& folder, const Change& c, std::string& value) {
    const fs::path file = fs::path(folder) / c.file;
    std::string why;
    if (c.file.size() > 4 && c.file.substr(c.file.size() - 4) == ".xml") {
        pugi::xml_document doc;
        if (auto e = loadXml(file, c, doc); !e.empty()) return e;
        const XmlSpot spot = findXml(doc, c, why);
        if (!spot.node) return why;
        value = spot.attribute ? spot.attribute.value() : spot.node.text().get();
        return {};
    }
    nlohmann::json doc;
    if (auto e = loadJson(file, c, doc); !e.empty()) return e;
    const nlohmann::json* at = findJson(doc, c, why);
    if (!at) return why;
    value = at->is_string() ? at->get<std::string>() : at->dump();
    return {};
}

// The folder to is deleted before from is copied, so they must be different folders. Changes apply
// in order, each reading what the previous one wrote, so the last change to a key wins. The first
// error ends the work, with earlier changes already written.
std::string AssetOverlay::build(const std::string& from, const std::string& to, const std::vector<Change>& changes) {
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    if (ec) return "cannot make " + to + ": " + ec.message();
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return "cannot copy the assets from " + from + ": " + ec.message();
    for (const Change& c : changes) {
        const fs::path file = fs::path(to) / c.file;
        std::string why;
        if (c.file.size() > 4 && c.file.substr(c.file.size() - 4) == ".xml") {
            pugi::xml_document doc;
            if (auto e = loadXml(file, c, doc); !e.empty()) return e;
            XmlSpot spot = findXml(doc, c, why);
            if (!spot.node) return why;
            const std::string old = spot.attribute ? spot.attribute.value() : spot.node.text().get();
            // XML values carry no type, so the old text decides: a number may only be replaced by
            // a number, while other text accepts anything.
            if (isNumber(old) && !isNumber(c.value))
                return "--set " + where(c) + ": expects a number like " + old + ", got " + c.value;
            if (spot.attribute)
                spot.attribute.set_value(c.value.c_str());
            else
                spot.node.text().set(c.value.c_str());
            if (!doc.save_file(file.c_str(), "  ")) return "cannot write " + file.string();
            continue;
        }
        nlohmann::json doc;
        if (auto e = loadJson(file, c, doc); !e.empty()) return e;
        nlohmann::json* at = findJson(doc, c, why);
        if (!at) return why;
        nlohmann::json value = parseValue(c.value);
        if (!sameKind(*at, value))
            return "--set " + where(c) + ": expects a value like " + at->dump() + ", got " + c.value;
        *at = value;
        std::ofstream out(file, std::ios::trunc);
        // Written with two-space indents and, as the library's default object type sorts them,
        // keys in alphabetical order.
        out << doc.dump(2) << '\n';
        if (!out) return "cannot write " + file.string();
    }
    return {};
}
