#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SqliteStore;

// The rolling backups of a saved game, in "backups/" inside the save folder.
//
// Each backup is a folder named "<UTC yyyymmdd-hhmmss>-<kind>" holding a
// consistent copy of save.db (SQLite's online backup API, never a plain copy
// of a live database) and the save.key it needs. Kinds and how many of each
// are kept (the oldest beyond that are removed):
//   start                    one at each start of the game          (5)
//   recent, hourly, daily    while playing, every 5 min, 1 h, 1 day (3 each)
//   before-new-game, before-import, before-restore, damaged, new-key
//                            before every step that could lose data (10 each)
class SaveBackups {
public:
    struct Info {
        std::string name;             // the folder name, what `save restore` takes
        std::string kind;
        std::time_t time = 0;         // when it was taken (UTC seconds)
        std::optional<int> level;     // read from the copy with its key, when it opens
        std::optional<double> cash;
        std::string problem;          // why its values cannot be read, when they cannot
    };

    // The "every N" kinds and their periods.
    struct Tier {
        const char* kind;
        std::chrono::seconds period;
    };
    static const std::vector<Tier>& tiers();
    static int keepCount(std::string_view kind);

    explicit SaveBackups(std::filesystem::path saveFolder);

    const std::filesystem::path& folder() const { return folder_; }  // <save folder>/backups

    // A backup of the live store's committed state, written at once. Sets
    // name; "" on success, else why not.
    std::string takeFromStore(const SqliteStore& store, std::string_view kind, std::string* name = nullptr);
    // A backup of save.db and save.key as they lie in the folder (no store has
    // them open). A file that is not a database is copied byte for byte.
    std::string takeFromFiles(std::string_view kind, std::string* name = nullptr);
    // Moves save.db (with -wal, -shm) and save.key into a new backup.
    std::string moveIntoBackup(std::string_view kind, std::string* name = nullptr);

    // Every backup, oldest first; withValues reads level and cash from each
    // (decrypting it), else only names, kinds and times.
    std::vector<Info> list(bool withValues = true) const;
    // The folder of backup `name`, or empty (with error) when there is none of that name.
    std::filesystem::path find(std::string_view name, std::string& error) const;
    // The newest time of a backup that holds a save that opens, if any.
    std::optional<std::time_t> latest() const;

    // Removes the oldest backups of each kind beyond its count.
    void prune() const;
    // Removes what a killed run left half-written: backups/.tmp-* folders and
    // NAME.tmp-PID files in the save folder and exports/. Call with the lock held.
    void removeLeftOvers() const;

    // Writes a backup folder from a database copy and key bytes (thread-safe:
    // touches only the files). "" on success.
    std::string write(const std::vector<unsigned char>& database, std::string_view kind, std::string* name) const;

private:
    // The name a new backup of `kind` takes now, creating the backups folder when it
    // is missing. "" on success, else why not.
    std::string newName(std::string_view kind, std::string& name) const;

    std::filesystem::path saveFolder_;
    std::filesystem::path folder_;
};

// Takes the "while playing" backups on time without stalling a frame: the
// copy of the database is made in memory on the game's thread (well under a
// millisecond for a saved game) and written to disk on a worker thread, or
// on the game's thread where there is none to be had (a browser page).
class BackupSchedule {
public:
    using Clock = std::chrono::steady_clock;
    BackupSchedule(SaveBackups& backups, const SqliteStore& store, bool workerThread = true);
    ~BackupSchedule();  // waits for a backup being written
    BackupSchedule(const BackupSchedule&) = delete;
    BackupSchedule& operator=(const BackupSchedule&) = delete;

    // Called once a frame; takes the backups that are due.
    void tick(Clock::time_point now = Clock::now());
    bool writing() const { return pending_.valid(); }
    void wait();

private:
    struct Due {
        std::string kind;
        Clock::time_point next;
    };
    SaveBackups& backups_;
    const SqliteStore& store_;
    std::vector<Due> due_;
    Clock::time_point nextCheck_{};
    bool workerThread_ = true;
    std::future<std::string> pending_;
};
