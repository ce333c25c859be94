#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/PreferencesStore.hpp"

class SaveBackups;

// Moving a saved game between machines and back in time.
//
// An export is a JSON file anyone can read:
//   {"format": "rocket-colony-save", "version": 1, "exportedAt": "2026-12-23T23:45:00Z",
//    "values": {"level": {"type": "int", "value": "5"}, "soundOn": {"type": "bool", "value": true}, ...},
//    "checksum": "sha256:<hex>"}
// Each value is in its plain form: numbers as exact texts (shortest round-trip
// form, so nothing is lost), decimals with their scale, bools as JSON bools,
// texts as JSON strings (a text that is not valid UTF-8 as "hex" instead of
// "value"). The checksum is SHA-256 of the compact JSON (sorted keys) of
// every member but the checksum. An import checks all of it before anything
// changes.
class SaveTools {
public:
    static constexpr const char* kFormat = "rocket-colony-save";
    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxExportBytes = 4 * 1024 * 1024;
    static constexpr int kMaxNesting = 3;

    using Values = std::vector<std::pair<std::string, StoredValue>>;

    // The saved game's values of the store as export text.
    static std::string exportText(const PreferencesStore& store);
    // Writes an export of the store to file (complete or not at all). "" on success.
    static std::string exportTo(const PreferencesStore& store, const std::filesystem::path& file);

    struct Checked {
        Values values;
        std::string error;  // why the file cannot be imported; nothing was changed
        bool ok() const { return error.empty(); }
    };
    static Checked checkExportText(std::string_view text);
    static Checked checkExportFile(const std::filesystem::path& file);

    // Makes the store hold exactly these values (plus nothing else of the
    // saved game), as pending changes; `alsoRemove` lists keys of rows the
    // store could not read.
    static void replaceValues(PreferencesStore& store, const Values& values,
                              const std::vector<std::string>& alsoRemove = {});

    // The command line `rocket-colony save export FILE | import FILE | backups | restore NAME`.
    // Prints the result on out, errors on err; returns the exit code.
    static int runCommand(const std::string& saveDir, const std::string& command, const std::string& argument,
                          std::ostream& out, std::ostream& err);

    // Text of a backup time in the platform's local date-time form.
    static std::string localTimeText(std::time_t t);

    // Text with every byte that is not part of valid UTF-8 written as \xNN.
    static std::string escapeInvalidUtf8(std::string_view text);
    static bool validUtf8(std::string_view text);
};
