#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.hpp"

// The folder that holds the player's saved files:
//   the folder given explicitly (--save-dir), else
//   $XDG_DATA_HOME/rocket-colony/ when XDG_DATA_HOME is set to an absolute path, else
//   ~/.local/share/rocket-colony/ (HOME, or the account's home folder when HOME is unset).
class SaveFolder {
public:
    static constexpr const char* kGameFile = "save.db";   // the saved game, obscured
    static constexpr const char* kKeyFile = "save.key";   // its per-install key
    static constexpr const char* kPlainFile = "prefs.db"; // the plain store

    struct Result {
        std::filesystem::path path;  // absolute; set when error is empty
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // Where the folder is; empty when there is no home folder to put it in.
    static std::filesystem::path locate(const std::filesystem::path& explicitFolder = {});

    // locate(), then creates the folder (mode 0700, parents as needed) if it
    // is missing. Fails when it cannot be created, is not a folder or cannot
    // be written.
    static Result prepare(const std::filesystem::path& explicitFolder = {});

    // "" when `file` may be written as the output of a command; otherwise why
    // not: it is one of the folder's own files (the saves, their journals and
    // key, the lock, the event store, anything under backups/).
    static std::string refuseOwnFile(const std::filesystem::path& folder, const std::filesystem::path& file);

    // Syncs a folder's entries (the names of the files made or moved in it) to disk, unless
    // the saves run without disk syncs (SqliteStore::setDiskSyncs).
    static void sync(const std::filesystem::path& folder);
};

// The desktop game's two stores, opened from a save folder.
struct DesktopStores {
    // Both set, or both null when either file cannot be opened (then error
    // says which and why, and no file was changed by the failed one). The
    // game never starts over a save it could not read.
    std::unique_ptr<SqliteStore> game;   // obscured: <folder>/save.db, key <folder>/save.key
    std::unique_ptr<SqliteStore> plain;  // plain: <folder>/prefs.db
    SqliteStore::Problem problem = SqliteStore::Problem::None;
    std::string error;
    std::vector<std::string> messages;  // to show the player (files moved aside)
    bool ok() const { return game && plain; }
};

DesktopStores openDesktopStores(const std::filesystem::path& folder);
