/*
 * Finds the folder for saved games, makes it ready and opens the two databases in it. prepare
 * builds on locate and hands back either a usable path or an error text; openDesktopStores then
 * needs that folder to exist already, since it creates files but no folders. The two stores
 * succeed or fail together. sync serves the moment after new files appear, and refuseOwnFile
 * guards the same folder when a command wants to write its output somewhere.
 */
#include "platform/store/SaveFolder.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/engine/Log.hpp"
#include "platform/store/SqliteStore.hpp"

namespace fs = std::filesystem;

namespace {
constexpr const char* kAppFolder = "rocket-colony";

fs::path homeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset. The text behind getpwuid belongs to the C library and a later
    // call may overwrite it, so it is copied into a path on return.
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}
}  // namespace

fs::path SaveFolder::locate(const fs::path& explicitFolder) {
    if (!explicitFolder.empty()) {
        std::error_code ec;
        fs::path abs = fs::absolute(explicitFolder, ec);
        return ec ? explicitFolder : abs;
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over, so the folder does not depend on where the game is started:
    // /data gives /data/rocket-colony, while data falls through to the home folder.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / kAppFolder;
    fs::path home = homeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share" / kAppFolder;
}

std::string SaveFolder::refuseOwnFile(const fs::path& folder, const fs::path& file) {
    if (folder.empty() || file.empty()) return "";
    std::error_code ec;
    // Both as they resolve, so a link or a relative name reaches the same place.
    const fs::path own = fs::weakly_canonical(folder, ec);
    if (ec) return "";
    fs::path target = fs::weakly_canonical(fs::absolute(file, ec), ec);
    if (ec) return "";
    const fs::path parent = target.parent_path();
    const std::string name = target.filename().string();
    const fs::path backups = own / "backups";
    auto refused = [&] {
        return "\"" + file.string() + "\" is one of the save folder's own files; write it somewhere else";
    };
    // Anything inside backups/, or backups/ itself.
    if (target == backups) return refused();
    // For backups/old/a.db the walk tries backups/old, then backups, and stops there. The root is
    // its own parent, which ends the walk for other files.
    for (fs::path p = parent; !p.empty(); p = p.parent_path()) {
        if (p == backups) return refused();
        if (p == p.parent_path()) break;
    }
    if (parent != own) return "";
    static const char* const names[] = {kGameFile, kKeyFile, kPlainFile, "events.db", "save.lock"};
    for (const char* n : names) {
        // SQLite puts its journals beside a database under these suffixes, so save.db-wal is
        // refused like save.db.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            if (name == std::string(n) + suffix) return refused();
        }
    }
    return "";
}

void SaveFolder::sync(const fs::path& folder) {
    if (!SqliteStore::diskSyncs()) return;  // throw-away saves (the simulator's)
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

SaveFolder::Result SaveFolder::prepare(const fs::path& explicitFolder) {
    Result out;
    fs::path folder = locate(explicitFolder);
    if (folder.empty()) {
        out.error = "no home folder to keep saved games in (HOME is not set); give one with --save-dir";
        return out;
    }
    std::error_code ec;
    auto st = fs::status(folder, ec);
    if (!fs::exists(st)) {
        if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
        if (ec) {
            out.error = "could not create save folder \"" + folder.string() + "\": " + ec.message();
            return out;
        }
        // mkdir gives the last folder alone mode 0700. EEXIST means another process made something
        // of that name in between; the status read again below tells whether it is a folder.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            out.error = "could not create save folder \"" + folder.string() + "\": " + std::strerror(errno);
            return out;
        }
        st = fs::status(folder, ec);
    }
    if (!fs::is_directory(st)) {
        out.error = "save folder \"" + folder.string() + "\" is not a folder";
        return out;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        out.error = "save folder \"" + folder.string() + "\" cannot be written: " + std::strerror(errno);
        return out;
    }
    out.path = folder;
    return out;
}

DesktopStores openDesktopStores(const fs::path& folder) {
    DesktopStores out;
    auto openOne = [&](const char* name, SqliteStore::Mode mode, fs::path keyFile) -> std::unique_ptr<SqliteStore> {
        auto opened = SqliteStore::open(folder / name, mode, std::move(keyFile));
        for (auto& notice : opened.notices) out.messages.push_back(std::move(notice));
        if (!opened.store && out.error.empty()) {
            Log::write("error: " + opened.error);
            out.problem = opened.problem;
            out.error = opened.error;
        }
        return std::move(opened.store);
    };
    std::error_code ec;
    // Asked before the stores open, because opening creates the missing files.
    const bool made =
        !fs::exists(folder / SaveFolder::kGameFile, ec) || !fs::exists(folder / SaveFolder::kPlainFile, ec);
    out.game = openOne(SaveFolder::kGameFile, SqliteStore::Mode::Obscured, folder / SaveFolder::kKeyFile);
    // A game store that failed leaves prefs.db unopened, so at most one error is reported.
    if (out.game) out.plain = openOne(SaveFolder::kPlainFile, SqliteStore::Mode::Plain, {});
    if (!out.ok()) {
        out.game.reset();
        out.plain.reset();
        return out;
    }
    // The files made just now are set up without syncs; one sync of the folder keeps
    // their names before anything of value reaches them (their first checkpoint).
    if (made) SaveFolder::sync(folder);
    return out;
}
