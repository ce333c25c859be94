/*
 * Runs the save commands export, import, backups and restore, and defines the export format that
 * two of them use. An export is JSON with typed values and a SHA-256 checksum; reading one back
 * goes through size, nesting, structure, checksum, type and range checks before a value reaches
 * the store. runCommand locks the save folder first and keeps the lock until the command returns.
 * Import and restore check their source, then back up the save they find, and only then replace
 * it. Helpers report failure as a text, empty on success, which the commands print before
 * returning 1.
 */
#include "app/SaveTools.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <memory>
#include <system_error>

#include "app/SaveBackups.hpp"
#include "app/SaveRanges.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/store/SaveFolder.hpp"
#include "platform/store/SaveLock.hpp"
#include "platform/store/SqliteStore.hpp"
#include "platform/values/DateTime.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/DataController.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// These names are part of the export format: valueJson writes them and parseValue compares against
// them, so renaming one makes existing exports fail to import.
const char* typeName(ValueType t) {
    switch (t) {
        case ValueType::Int: return "int";
        case ValueType::Float: return "float";
        case ValueType::Double: return "double";
        case ValueType::Decimal: return "decimal";
        case ValueType::Bool: return "bool";
        case ValueType::Text: return "text";
    }
    return "?";
}

// to_chars without a precision gives the shortest text that reads back as the same value of the
// same type. The float 0.1f gives "0.1"; widened to double first, it would give
// "0.10000000149011612".
template <class T>
std::string shortest(T v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string hexOf(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The bytes are taken as unsigned, because a negative char would give an index outside digits.
    // 0xC3 becomes "c3".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reads the digits in pairs, in either case. On failure out may hold the bytes decoded so far, so
// callers use it only after true; an empty hex text gives empty bytes.
bool unhex(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
        // A pair such as "1g" parses as 1 with no error but stops after one character, which the
        // position test catches.
        if (ec != std::errc() || p != hex.data() + i + 2) return false;
        out += static_cast<char>(v);
    }
    return true;
}

// Hashes the document without its checksum entry, so the same function serves exportText, before
// the entry exists, and checkExportText, where it is present. The hash covers the compact dump
// with sorted keys, not the file's bytes: indenting an export differently keeps its checksum,
// changing a value breaks it.
std::string checksumOf(const json& doc) {
    json body = doc;
    body.erase("checksum");
    const std::string text = body.dump();
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return "sha256:" + hexOf(std::string_view(reinterpret_cast<const char*>(hash), sizeof hash));
}

// Numbers are written as texts so that no JSON number conversion can round them: the int 5 becomes
// type "int" with value "5". Only a bool is kept as a JSON literal. A text that is not valid UTF-8
// goes under "hex" instead of "value", since dump throws on such a string.
json valueJson(const StoredValue& value) {
    json v;
    v["type"] = typeName(typeOf(value));
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::int32_t>) v["value"] = std::to_string(x);
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) v["value"] = shortest(x);
            else if constexpr (std::is_same_v<T, Decimal>) v["value"] = x.toString();
            else if constexpr (std::is_same_v<T, bool>) v["value"] = x;
            else if (SaveTools::validUtf8(x)) v["value"] = x;
            else v["hex"] = hexOf(x);
        },
        value);
    return v;
}

// One value of an export, checked against the type the game keeps under its key.
std::string parseValue(const SavedKeyInfo& info, const json& v, StoredValue& out) {
    const std::string key(info.key);
    // The order matters: operator[] on a const json needs the key to exist, so contains is asked
    // first here and for "value" below.
    if (!v.is_object() || !v.contains("type") || !v["type"].is_string()) return key + ": no type";
    if (v["type"].get<std::string>() != typeName(info.type)) {
        return key + ": the game keeps " + typeName(info.type) + " here, the file has " + v["type"].get<std::string>();
    }
    // Only a text may come as hex; for other types a "hex" entry is ignored and the missing
    // "value" is reported. When a text has both entries, hex wins.
    if (info.type == ValueType::Text && v.contains("hex")) {
        std::string bytes;
        if (!v["hex"].is_string() || !unhex(v["hex"].get<std::string>(), bytes)) return key + ": hex is not hex digits";
        out = std::move(bytes);
        return "";
    }
    if (!v.contains("value")) return key + ": no value";
    const json& x = v["value"];
    if (info.type == ValueType::Bool) {
        if (!x.is_boolean()) return key + ": expected true or false";
        out = x.get<bool>();
        return "";
    }
    // Mirrors valueJson: a bare JSON number is refused, so "value": 5 fails where "value": "5"
    // passes.
    if (!x.is_string()) return key + ": expected its value as a text";
    const std::string text = x.get<std::string>();
    const char* b = text.data();
    const char* e = text.data() + text.size();
    auto bad = [&](const char* what) { return key + ": '" + text + "' is not " + what; };
    switch (info.type) {
        case ValueType::Int: {
            std::int32_t n = 0;
            auto [p, ec] = std::from_chars(b, e, n);
            // The whole text must be the number. from_chars skips no spaces, stops at the point in
            // "12.5", and sets ec for "2147483648", which is one too many for 32 bits.
            if (text.empty() || ec != std::errc() || p != e) return bad("a 32-bit whole number");
            out = n;
            return "";
        }
        case ValueType::Float: {
            float f = 0;
            auto [p, ec] = std::from_chars(b, e, f);
            // from_chars also accepts "inf" and "nan", so finiteness needs its own test. A number
            // beyond the float range, such as "1e39", already fails on ec.
            if (text.empty() || ec != std::errc() || p != e || !std::isfinite(f)) return bad("a finite single-precision number");
            out = f;
            return "";
        }
        case ValueType::Double: {
            double d = 0;
            auto [p, ec] = std::from_chars(b, e, d);
            if (text.empty() || ec != std::errc() || p != e || !std::isfinite(d)) return bad("a finite number");
            out = d;
            return "";
        }
        case ValueType::Decimal: {
            auto d = Decimal::parse(text);
            if (!d) return bad("a decimal number");
            out = *d;
            return "";
        }
        case ValueType::Text:
            out = text;
            return "";
        // Bools have returned above; the case is here so that the switch names each type.
        case ValueType::Bool: break;
    }
    return key + ": unknown type";
}

// Writes a temporary file beside the target and renames it over the target when complete, so a
// reader finds the old file or the whole new one. The temporary must lie in the same folder,
// because rename does not work across file systems. Until the rename succeeds, the target is
// untouched.
std::string writeAtomically(const fs::path& file, const std::string& text) {
    fs::path tmp = file;
    tmp += ".tmp-" + std::to_string(::getpid());
    // Mode 0600 lets only the owner read the file, which matters because putKey writes the key
    // through here. O_TRUNC clears a leftover with the same process number.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return "could not write \"" + file.string() + "\": " + std::strerror(errno);
    std::size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal can interrupt write before it has written anything; that is a retry, not a
        // failure. A short write just moves done forward.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // fsync comes before the rename, otherwise a power cut could leave the new name on data that
    // never reached the disk. The message is built before close, which may overwrite errno.
    std::string error = ok && ::fsync(fd) == 0 ? "" : "could not write \"" + file.string() + "\": " + std::strerror(errno);
    ::close(fd);
    if (error.empty() && ::rename(tmp.c_str(), file.c_str()) != 0) {
        error = "could not write \"" + file.string() + "\": " + std::strerror(errno);
    }
    // A failed write leaves no temporary behind.
    if (!error.empty()) ::unlink(tmp.c_str());
    return error;
}

// How deep arrays and objects nest in JSON text (brackets inside strings do not count).
int nestingDepth(std::string_view text) {
    // One pass without recursion, so the depth of the input costs no stack. {"a":[1]} gives 2 and
    // {"a":"[["} gives 1. Brackets are not matched up here; text where they do not pair is left
    // for the parser to refuse.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The flag covers exactly one character after a backslash, so an escaped quote stays
            // inside the string, while a quote after an escaped backslash ends it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// Reads a whole file of at most `limit` bytes into out; "" or why not.
std::string readAtMost(const fs::path& file, std::size_t limit, std::string& out) {
    const std::string cannot = "cannot read \"" + file.string() + "\": ";
    // O_NONBLOCK keeps open from waiting for a writer when the path is a named pipe; the fstat
    // test then turns the pipe away. On a plain file it has no effect.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return cannot + std::strerror(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return cannot + "it is not a plain file";
    }
    out.clear();
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Copied before close, which may change errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            return cannot + why;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        // The limit applies to bytes really read, so a file that grows after its size was checked
        // is still stopped, at most one 64 KiB buffer past the limit.
        if (out.size() > limit) {
            ::close(fd);
            return "\"" + file.string() + "\" is too big to be an exported saved game";
        }
    }
    ::close(fd);
    return "";
}

// Always UTC, whatever the machine's time zone: 0 gives "1970-01-01T00:00:00Z".
std::string utcIso(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

namespace {

// The length of the valid UTF-8 sequence at text[i], or 0 when there is none
// (no overlong forms, surrogates or code points past U+10FFFF).
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The top bits of the first byte give the length: 110 means 2, 1110 means 3, 11110 means 4. A
    // continuation byte (10) in first place gives 0.
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > text.size()) return 0;
    // Keeps the payload bits of the first byte; the loop adds six from each following byte. For E2
    // 82 AC the value goes 0x2, 0x82, 0x20AC.
    std::uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (cc & 0x3F);
    }
    // An overlong form has a value that would fit fewer bytes: C0 80 decodes to 0 in two bytes and
    // is refused.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return len;
}

}  // namespace

// An empty text counts as valid. valueJson relies on this answer to choose between "value" and
// "hex".
bool SaveTools::validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = utf8Length(text, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// Makes text fit for a message: valid sequences are copied, and each byte that starts none becomes
// \x and two digits, so the bytes 61 FF 62 give a\xffb. Backslashes already in the text are not
// escaped, so the result cannot be turned back reliably.
std::string SaveTools::escapeInvalidUtf8(std::string_view text) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t len = utf8Length(text, i); len > 0) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            const auto c = static_cast<unsigned char>(text[i]);
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
            // Moving on by a single byte lets a valid sequence right after a bad byte still be
            // recognised.
            ++i;
        }
    }
    return out;
}

std::string SaveTools::exportText(const PreferencesStore& store) {
    json doc;
    doc["format"] = kFormat;
    doc["version"] = kVersion;
    doc["exportedAt"] = utcIso(std::time(nullptr));
    // Starts as an object, not null, so a store without values still exports an empty "values"
    // that checkExportText accepts.
    json values = json::object();
    for (const auto& info : DataController::savedKeys()) {
        const StoredValue* v = store.find(info.key);
        // A key that is absent, or stored with another type than the game keeps, is left out;
        // parseValue would refuse the wrong type on import.
        if (v && typeOf(*v) == info.type) values[std::string(info.key)] = valueJson(*v);
    }
    doc["values"] = values;
    // Must be the last entry set: the checksum covers all the others, the export time included.
    doc["checksum"] = checksumOf(doc);
    return doc.dump(2) + "\n";
}

std::string SaveTools::exportTo(const PreferencesStore& store, const fs::path& file) {
    if (file.empty()) return "the export needs a file name";
    std::error_code ec;
    // With an error code, is_directory answers false for a name that does not exist yet, so a new
    // file passes.
    if (fs::is_directory(file, ec)) return "\"" + file.string() + "\" is a folder; give a file name";
    return writeAtomically(file, exportText(store));
}

SaveTools::Checked SaveTools::checkExportText(std::string_view text) {
    Checked out;
    // Clearing the values means a failed result never carries the part that was read before the
    // failure.
    auto fail = [&](std::string why) {
        out.values.clear();
        out.error = std::move(why);
        return std::move(out);
    };
    if (sodium_init() < 0) return fail("could not start the crypto library");
    // An export nests three levels deep (the document, its values, one value);
    // anything deeper is refused before a step that walks the tree.
    if (nestingDepth(text) > kMaxNesting) {
        return fail("it nests deeper than an exported saved game (at most " + std::to_string(kMaxNesting) + " levels)");
    }
    // The last argument turns exceptions off: broken text gives a discarded value, tested on the
    // next line.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("it is not an exported saved game (not complete JSON)");
    if (!doc.contains("format") || doc["format"] != kFormat) return fail("it is not an exported saved game (no \"format\": \"rocket-colony-save\")");
    if (!doc.contains("version") || !doc["version"].is_number_integer()) return fail("it has no format version");
    if (doc["version"].get<long long>() != kVersion) {
        return fail("it is format version " + doc["version"].dump() + "; this game reads version " +
                    std::to_string(kVersion));
    }
    if (!doc.contains("exportedAt") || !doc["exportedAt"].is_string()) return fail("it has no export time");
    if (!doc.contains("checksum") || !doc["checksum"].is_string()) return fail("it has no checksum");
    // Compared before the values are looked at, so damage is reported as damage and not as some
    // odd value.
    if (doc["checksum"].get<std::string>() != checksumOf(doc)) {
        return fail("its checksum does not match: the file was changed or cut short after it was exported");
    }
    if (!doc.contains("values") || !doc["values"].is_object()) return fail("it has no values");
    // Each key must be known, but known keys may be absent; replaceValues then removes them from
    // the store.
    for (const auto& [key, v] : doc["values"].items()) {
        const SavedKeyInfo* info = nullptr;
        for (const auto& k : DataController::savedKeys()) {
            if (k.key == key) info = &k;
        }
        if (!info) return fail("it holds \"" + escapeInvalidUtf8(key) + "\", which is not a saved value of this game");
        StoredValue value;
        if (std::string why = parseValue(*info, v, value); !why.empty()) return fail("value " + why);
        out.values.emplace_back(key, std::move(value));
    }
    try {
        // Built once for all values, since the constructor loads the tables. It may throw, and the
        // catch turns that into a refusal, so values are never accepted unchecked.
        const SaveRanges ranges(AssetLoader::current());
        for (const auto& [key, value] : out.values) {
            // The reason can quote a text that came in as hex, so it is escaped before it is
            // shown.
            if (std::string why = ranges.check(key, value); !why.empty())
                return fail("value " + escapeInvalidUtf8(why));
        }
    } catch (const std::exception& e) {
        return fail(std::string("the game's tables to check it against do not load: ") + e.what());
    }
    return out;
}

SaveTools::Checked SaveTools::checkExportFile(const fs::path& file) {
    Checked out;
    std::error_code ec;
    if (file.empty()) {
        out.error = "the import needs a file name";
        return out;
    }
    // A first test that refuses a big file without reading it; readAtMost applies the same limit
    // again while reading.
    auto size = fs::file_size(file, ec);
    if (ec) {
        out.error = "cannot read \"" + file.string() + "\": " + ec.message();
        return out;
    }
    if (size > kMaxExportBytes) {
        out.error = "\"" + file.string() + "\" is too big to be an exported saved game";
        return out;
    }
    std::string text;
    if (std::string why = readAtMost(file, kMaxExportBytes, text); !why.empty()) {
        out.error = why;
        return out;
    }
    out = checkExportText(text);
    if (!out.ok()) out.error = "\"" + file.string() + "\" cannot be imported: " + out.error;
    return out;
}

// Leaves the store with exactly the given values: a store of a and b given b and c ends with b and
// c. alsoRemove is for keys that all() may not list, such as unreadable ones; a key that is also
// in values is kept. The caller commits.
void SaveTools::replaceValues(PreferencesStore& store, const Values& values, const std::vector<std::string>& alsoRemove) {
    std::set<std::string, std::less<>> keep;
    for (const auto& [key, value] : values) keep.insert(key);
    for (const auto& [key, value] : store.all()) {
        if (!keep.count(key)) store.remove(key);
    }
    for (const auto& key : alsoRemove) {
        if (!keep.count(key)) store.remove(key);
    }
    for (const auto& [key, value] : values) store.set(key, value);
}

std::string SaveTools::localTimeText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, so 126 and 2 stand for March 2026.
    return DateTime::fromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec).toString();
}

namespace {

std::string levelAndCash(const SaveBackups::Info& b) {
    if (!b.problem.empty()) return "cannot be read: " + b.problem;
    return "level " + (b.level ? TextFormat::toString(*b.level) : std::string("?")) + ", cash " +
           (b.cash ? TextFormat::toString(*b.cash) : std::string("?"));
}

// The folder, locked for the tool's work.
struct ToolFolder {
    fs::path path;
    // Owns the lock, so the struct must live as long as the work in the folder; runCommand holds
    // it to its end.
    std::unique_ptr<SaveLock> lock;
    std::string error;
};

// The folder is prepared first, because the lock is taken on the path that gives. On failure error
// is set, and the caller must test it before using path.
ToolFolder lockFolder(const std::string& saveDir) {
    ToolFolder out;
    auto folder = SaveFolder::prepare(saveDir);
    if (!folder.ok()) {
        out.error = folder.error;
        return out;
    }
    out.path = folder.path;
    auto locked = SaveLock::acquire(folder.path);
    if (!locked.lock) out.error = locked.error;
    out.lock = std::move(locked.lock);
    return out;
}

// Writes key bytes to save.key, complete or not at all.
std::string putKey(const fs::path& folder, const fs::path& fromKey) {
    std::ifstream in(fromKey, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened yields no bytes, so it is refused here too, before save.key is
    // touched.
    if (bytes.size() != 32) return "the backup's key \"" + fromKey.string() + "\" is not a key";
    std::string error = writeAtomically(folder / SaveFolder::kKeyFile, bytes);
    // Wipes this copy of the key whether or not the write worked; unlike a plain memset, the call
    // is not optimized away.
    sodium_memzero(bytes.data(), bytes.size());
    return error;
}

int exportCommand(const fs::path& folder, const std::string& file, std::ostream& out, std::ostream& err) {
    // Asked before the stores are opened and before the rename in writeAtomically could replace
    // the target.
    if (std::string why = SaveFolder::refuseOwnFile(folder, file); !why.empty()) {
        err << "error: " << why << "\n";
        return 1;
    }
    auto stores = openDesktopStores(folder);
    if (!stores.ok()) {
        err << "error: " << stores.error << "\n";
        return 1;
    }
    if (std::string why = SaveTools::exportTo(*stores.game, file); !why.empty()) {
        err << "error: " << why << "\n";
        return 1;
    }
    out << "exported the saved game (level " << stores.game->getInt("level") << ", cash "
        << TextFormat::toString(stores.game->getDouble("cash_Double")) << ") to " << file << "\n";
    return 0;
}

int importCommand(const fs::path& folder, const std::string& file, std::ostream& out, std::ostream& err) {
    // The whole file is checked before the save is opened, so a bad import ends with the save as
    // it was.
    auto checked = SaveTools::checkExportFile(file);
    if (!checked.ok()) {
        err << "error: " << checked.error << "; nothing was changed\n";
        return 1;
    }
    SaveBackups backups(folder);
    std::string backupName;
    auto stores = openDesktopStores(folder);
    // Three ways on: a save without its key is moved away and a store opened in its place, a save
    // that holds something is copied, and an empty one needs no backup, which leaves backupName
    // empty.
    if (!stores.ok() && stores.problem == SqliteStore::Problem::KeyMissing) {
        // The old save cannot be opened here; it goes whole into a backup.
        if (std::string why = backups.moveIntoBackup("before-import", &backupName); !why.empty()) {
            err << "error: " << why << "; nothing was imported\n";
            return 1;
        }
        stores = openDesktopStores(folder);
    } else if (stores.ok() && (!stores.game->all().empty() || !stores.game->unreadableKeys().empty())) {
        // Unreadable values count as content too, so a save holding nothing else is still backed
        // up before they are removed.
        if (std::string why = backups.takeFromStore(*stores.game, "before-import", &backupName); !why.empty()) {
            err << "error: could not back up the current save first: " << why << "; nothing was changed\n";
            return 1;
        }
    }
    if (!stores.ok()) {
        err << "error: " << stores.error << "; nothing was changed\n";
        return 1;
    }
    SaveTools::replaceValues(*stores.game, checked.values, stores.game->unreadableKeys());
    stores.game->commit();
    // Changes still pending after the commit are how a failed write shows; commitError then gives
    // the reason.
    if (stores.game->pendingChanges() > 0) {
        err << "error: not saved: " << stores.game->commitError() << "\n";
        return 1;
    }
    out << "imported " << checked.values.size() << " saved values from " << file;
    if (!backupName.empty()) out << "; the save before is kept as backup " << backupName;
    out << "\n";
    return 0;
}

int backupsCommand(const fs::path& folder, std::ostream& out) {
    SaveBackups backups(folder);
    auto all = backups.list();
    // Having no backups is not an error; the command still returns 0.
    if (all.empty()) out << "no backups yet in " << backups.folder().string() << "\n";
    for (const auto& b : all) out << b.name << "  " << SaveTools::localTimeText(b.time) << "  " << levelAndCash(b) << "\n";
    return 0;
}

int restoreCommand(const fs::path& folder, const std::string& name, std::ostream& out, std::ostream& err) {
    SaveBackups backups(folder);
    std::string error;
    fs::path from = backups.find(name, error);
    if (from.empty()) {
        err << "error: " << error << "\n";
        return 1;
    }
    // Reads the backup with its own key before anything in the folder changes, so one that does
    // not open is refused while the current save is intact.
    auto contents = SqliteStore::read(from / SaveFolder::kGameFile, from / SaveFolder::kKeyFile);
    if (!contents.error.empty()) {
        err << "error: backup " << name << " cannot be restored: " << contents.error << "; nothing was changed\n";
        return 1;
    }
    const fs::path db = folder / SaveFolder::kGameFile;
    std::string before;
    std::error_code ec;
    // Without a save.db there is nothing to back up; before stays empty and the last message
    // leaves it out.
    if (fs::exists(db, ec)) {
        if (std::string why = backups.takeFromFiles("before-restore", &before); !why.empty()) {
            err << "error: could not back up the current save first: " << why << "; nothing was changed\n";
            return 1;
        }
    }
    if (std::string why = SqliteStore::copyInto(from / SaveFolder::kGameFile, db); !why.empty()) {
        // The current file is not a database that can take the copy: it is in
        // the backup just taken, so a fresh file takes its place.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::path f = db;
            f += suffix;
            fs::remove(f, ec);
        }
        if (std::string again = SqliteStore::copyInto(from / SaveFolder::kGameFile, db); !again.empty()) {
            err << "error: " << again << "\n";
            return 1;
        }
    }
    // The restored values need the key they were stored with, so the backup's key replaces the one
    // in the folder.
    if (std::string why = putKey(folder, from / SaveFolder::kKeyFile); !why.empty()) {
        err << "error: " << why << "\n";
        return 1;
    }
    // Opens the result the way the game's stores are opened, which proves that database and key
    // fit together.
    auto check = openDesktopStores(folder);
    if (!check.ok()) {
        err << "error: the restored save does not open: " << check.error << "\n";
        return 1;
    }
    // Values of the backup that do not open are dropped now. hasStarted is
    // only ever written true, so when it is among them in a save that holds a
    // game, the game had started: keeping it false would set a new game up
    // over the restored one.
    std::vector<std::string> dropped = check.game->unreadableKeys();
    // Walks a copy of the list, so removing keys from the store cannot disturb the loop.
    for (const auto& key : dropped) check.game->remove(key);
    const std::string hasStarted(DataController::hasStarted.key());
    // Both conditions are needed: the flag was among the dropped values, and something else is
    // left. A save with nothing left is not marked as started.
    if (std::find(dropped.begin(), dropped.end(), hasStarted) != dropped.end() && !check.game->all().empty()) {
        check.game->setBool(hasStarted, true);
    }
    check.game->commit();
    if (check.game->pendingChanges() > 0) {
        err << "error: not saved: " << check.game->commitError() << "\n";
        return 1;
    }
    // Filled only to reuse levelAndCash; problem stays empty, so the level and cash are printed.
    SaveBackups::Info info;
    info.level = check.game->getInt("level");
    info.cash = check.game->getDouble("cash_Double");
    out << "restored backup " << name << " (" << levelAndCash(info) << ")";
    if (!dropped.empty()) {
        std::string keys;
        for (const auto& k : dropped) keys += (keys.empty() ? "" : ", ") + k;
        out << "; dropped its damaged values " << keys;
    }
    if (!before.empty()) out << "; the save before is kept as backup " << before;
    out << "\n";
    return 0;
}

}  // namespace

// Takes the lock before looking at the command, so export and backups hold it too. Returns 0 on
// success, 1 when the folder or the command fails, and 2 for an unknown command.
int SaveTools::runCommand(const std::string& saveDir, const std::string& command, const std::string& argument,
                          std::ostream& out, std::ostream& err) {
    ToolFolder folder = lockFolder(saveDir);
    if (!folder.error.empty()) {
        err << "error: " << folder.error << "\n";
        return 1;
    }
    if (command == "export") return exportCommand(folder.path, argument, out, err);
    if (command == "import") return importCommand(folder.path, argument, out, err);
    if (command == "backups") return backupsCommand(folder.path, out);
    if (command == "restore") return restoreCommand(folder.path, argument, out, err);
    err << "error: unknown save command '" << command << "'\n";
    return 2;
}
