/*
 * Keeps dated copies of a saved game and its key in folders below the save folder, and thins them
 * out by kind. A folder's name carries its time and kind, so listing, pruning and scheduling need
 * no separate index. Copies are built under a temporary name and renamed into place before older
 * ones are dropped. The schedule looks after the timed kinds: a tick first collects the previous
 * result, then may snapshot the open store and pass the bytes on for writing, with one write
 * pending at most.
 */
#include "app/SaveBackups.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "platform/engine/Log.hpp"
#include "platform/store/FilesAside.hpp"
#include "platform/store/SaveFolder.hpp"
#include "platform/store/SqliteStore.hpp"

namespace fs = std::filesystem;

namespace {

// A session has to last five minutes before its first timed backup; after that the folder is
// looked at no more than once in ten seconds.
constexpr auto kPlayBeforeTimedBackups = std::chrono::minutes(5);
constexpr auto kCheckEvery = std::chrono::seconds(10);

// "20261223-234500-start" -> its time and kind.
bool parseName(const std::string& name, std::time_t& time, std::string& kind) {
    std::tm tm{};
    // In the example the dashes sit at offsets 8 and 15, strptime must stop exactly at 15, and the
    // kind starts at 16, so 17 characters is the shortest name that can pass.
    if (name.size() < 17 || name[8] != '-' || name[15] != '-') return false;
    const char* end = ::strptime(name.c_str(), "%Y%m%d-%H%M%S", &tm);
    if (!end || end != name.c_str() + 15) return false;
    // timegm reads the stamp as UTC, so the result does not depend on the machine's time zone.
    time = ::timegm(&tm);
    kind = name.substr(16);
    return !kind.empty();
}

std::string errnoText() { return std::strerror(errno); }

// Writes bytes to a new file, synced. "" on success.
std::string writeFile(const fs::path& file, const void* data, std::size_t size, mode_t mode) {
    // O_EXCL turns an existing file into an error instead of overwriting it.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return "could not create \"" + file.string() + "\": " + errnoText();
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        // A write may take fewer bytes than asked, so each round continues from done. An
        // interrupted call is repeated, while a result of 0 counts as a failure and ends the loop.
        ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is put together before close, which may change errno.
            std::string error = "could not write \"" + file.string() + "\": " + errnoText();
            ::close(fd);
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    if (SqliteStore::diskSyncs() && ::fsync(fd) != 0) {
        std::string error = "could not write \"" + file.string() + "\": " + errnoText();
        ::close(fd);
        return error;
    }
    ::close(fd);
    return "";
}

bool readWhole(const fs::path& file, std::vector<unsigned char>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Appends to the whole file name and replaces no extension: "x.db" with "-wal" becomes "x.db-wal",
// the way SQLite names the files beside a database.
fs::path withSuffix(const fs::path& p, const char* suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

}  // namespace

const std::vector<SaveBackups::Tier>& SaveBackups::tiers() {
    // Shortest period first: BackupSchedule::tick() goes through the tiers in this order and takes
    // one backup per check.
    static const std::vector<Tier> t{{"recent", std::chrono::minutes(5)},
                                     {"hourly", std::chrono::hours(1)},
                                     {"daily", std::chrono::hours(24)}};
    return t;
}

// How many backups of a kind prune() leaves: five for "start", three for each timed tier, ten for
// any other kind.
int SaveBackups::keepCount(std::string_view kind) {
    if (kind == "start") return 5;
    for (const auto& t : tiers()) {
        if (kind == t.kind) return 3;
    }
    return 10;
}

// folder_ is built from the member because the parameter has been moved from by then, so
// saveFolder_ has to be initialised first.
SaveBackups::SaveBackups(fs::path saveFolder) : saveFolder_(std::move(saveFolder)), folder_(saveFolder_ / "backups") {}

// Picks a free name and creates the backup folder when needed. mkdir makes one level only, so the
// save folder itself must exist; EEXIST is accepted in case the folder appeared after the check.
std::string SaveBackups::newName(std::string_view kind, std::string& name) const {
    std::error_code ec;
    if (!fs::is_directory(folder_, ec) && ::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) {
        return "could not create the backup folder \"" + folder_.string() + "\": " + errnoText();
    }
    const std::string base = fileStampNow() + "-" + std::string(kind);
    name = base;
    // Several in one second each keep their own name.
    for (int n = 2; fs::exists(fs::symlink_status(folder_ / name, ec)); ++n) name = base + "-" + std::to_string(n);
    return "";
}

std::string SaveBackups::write(const std::vector<unsigned char>& database, std::string_view kind,
                               std::string* name) const {
    std::string chosen;
    if (std::string error = newName(kind, chosen); !error.empty()) return error;
    std::error_code ec;
    // Built under a temporary name and renamed, so a backup folder is complete or absent.
    const fs::path tmp = folder_ / (".tmp-" + chosen + "-" + std::to_string(::getpid()));
    // The process id in the name can come round again, and mkdir below fails on an existing
    // folder, so an old one of the same name goes first.
    fs::remove_all(tmp, ec);
    if (::mkdir(tmp.c_str(), 0700) != 0) return "could not create \"" + tmp.string() + "\": " + errnoText();
    // Every failure from here on takes the temporary folder with it and hands the message through.
    auto failed = [&](std::string error) {
        fs::remove_all(tmp, ec);
        return error;
    };
    std::string error = writeFile(tmp / SaveFolder::kGameFile, database.data(), database.size(), 0600);
    if (!error.empty()) return failed(error);
    std::vector<unsigned char> key;
    const fs::path keyFile = saveFolder_ / SaveFolder::kKeyFile;
    // A save without a key file is still backed up, just without a key; a key that exists but
    // cannot be read fails the whole backup.
    if (fs::exists(keyFile, ec)) {
        if (!readWhole(keyFile, key)) return failed("could not read \"" + keyFile.string() + "\"");
        error = writeFile(tmp / SaveFolder::kKeyFile, key.data(), key.size(), 0600);
        // Comes before the error check, so the buffer is overwritten whether or not the key was
        // written.
        std::fill(key.begin(), key.end(), 0);
        if (!error.empty()) return failed(error);
    }
    // The contents are synced before the rename and the parent folder after it, so the final name
    // should not reach the disk ahead of the files it stands for.
    SaveFolder::sync(tmp);
    fs::rename(tmp, folder_ / chosen, ec);
    if (ec) return failed("could not put the backup in place: " + ec.message());
    SaveFolder::sync(folder_);
    if (name) *name = chosen;
    return "";
}

// Copies the game through the open store. Pruning waits for a successful write, so a failed backup
// never costs an older one.
std::string SaveBackups::takeFromStore(const SqliteStore& store, std::string_view kind, std::string* name) {
    std::string error;
    auto bytes = store.snapshot(error);
    if (bytes.empty()) return error;
    error = write(bytes, kind, name);
    if (error.empty()) prune();
    return error;
}

// Works from the files on disk and needs no open store. It copies through SQLite first and falls
// back to the raw bytes.
std::string SaveBackups::takeFromFiles(std::string_view kind, std::string* name) {
    const fs::path db = saveFolder_ / SaveFolder::kGameFile;
    std::error_code ec;
    if (!fs::exists(db, ec)) return "there is no saved game in \"" + saveFolder_.string() + "\" to back up";
    std::string error;
    auto bytes = SqliteStore::snapshotFile(db, error);
    if (bytes.empty()) {
        // Not a database SQLite can copy: keep its bytes as they are.
        if (!readWhole(db, bytes)) return "could not read \"" + db.string() + "\": " + error;
    }
    error = write(bytes, kind, name);
    if (error.empty()) prune();
    return error;
}

// Moves the save away instead of copying it, so on success the save folder no longer holds a game
// or key. The files go straight into the final folder, and nothing is pruned.
std::string SaveBackups::moveIntoBackup(std::string_view kind, std::string* name) {
    std::string chosen;
    if (std::string error = newName(kind, chosen); !error.empty()) return error;
    std::error_code ec;
    const fs::path target = folder_ / chosen;
    if (::mkdir(target.c_str(), 0700) != 0) return "could not create \"" + target.string() + "\": " + errnoText();
    const fs::path db = saveFolder_ / SaveFolder::kGameFile;
    // The "-wal" file can hold changes that are not yet in the database file, so the two have to
    // travel together.
    for (const fs::path& from : {db, withSuffix(db, "-wal"), withSuffix(db, "-shm"), saveFolder_ / SaveFolder::kKeyFile}) {
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target / from.filename(), ec);
        if (ec) return "could not move \"" + from.string() + "\" into the backup \"" + target.string() + "\": " + ec.message();
    }
    SaveFolder::sync(target);
    SaveFolder::sync(saveFolder_);
    if (name) *name = chosen;
    return "";
}

std::vector<SaveBackups::Info> SaveBackups::list(bool withValues) const {
    std::vector<Info> out;
    std::error_code ec;
    // A missing backup folder sets ec at once, so the loop is skipped and the list comes back
    // empty.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        Info info;
        info.name = it->path().filename().string();
        if (!it->is_directory(ec) || !parseName(info.name, info.time, info.kind)) continue;
        // Without values no database is opened, which keeps the call cheap enough for the
        // schedule's regular checks.
        if (!withValues) {
            out.push_back(std::move(info));
            continue;
        }
        auto contents = SqliteStore::read(it->path() / SaveFolder::kGameFile, it->path() / SaveFolder::kKeyFile);
        // A backup that cannot be read stays in the list, with the reason in problem.
        info.problem = contents.error;
        for (const auto& [key, value] : contents.values) {
            if (key == "level" && std::holds_alternative<std::int32_t>(value)) info.level = std::get<std::int32_t>(value);
            if (key == "cash_Double" && std::holds_alternative<double>(value)) info.cash = std::get<double>(value);
        }
        out.push_back(std::move(info));
    }
    // Names start with a fixed-width stamp, year first, so sorting them as text puts the oldest
    // first.
    std::sort(out.begin(), out.end(), [](const Info& a, const Info& b) { return a.name < b.name; });
    return out;
}

// Returns an empty path and sets error when the name is not that of an existing backup folder.
fs::path SaveBackups::find(std::string_view name, std::string& error) const {
    std::time_t t{};
    std::string kind;
    const std::string n(name);
    std::error_code ec;
    // Only a plain backup name: never a path that leads out of the backup folder.
    if (n.find('/') != std::string::npos || !parseName(n, t, kind) || !fs::is_directory(folder_ / n, ec)) {
        error = "there is no backup named \"" + n + "\"; `rocket-colony save backups` lists them";
        return {};
    }
    return folder_ / n;
}

std::optional<std::time_t> SaveBackups::latest() const {
    // By name, newest first; a folder counts only when it holds a save that opens with its key.
    std::vector<std::pair<std::time_t, fs::path>> named;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::time_t t{};
        std::string kind;
        if (it->is_directory(ec) && parseName(it->path().filename().string(), t, kind))
            named.emplace_back(t, it->path());
    }
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [t, path] : named) {
        // Opening a save is the costly part, so it goes from the newest down and stops at the
        // first one that reads without error.
        if (SqliteStore::read(path / SaveFolder::kGameFile, path / SaveFolder::kKeyFile).error.empty()) return t;
    }
    return std::nullopt;
}

void SaveBackups::removeLeftOvers() const {
    // Only this game writes here, under the folder's lock: a ".tmp-" entry is
    // the half-written work of a run that was killed.
    auto sweep = [](const fs::path& folder, auto isLeftOver) {
        std::error_code ec;
        // Paths are collected first and removed afterwards, because deleting entries during a
        // directory walk leaves it unspecified what the iterator still sees.
        std::vector<fs::path> found;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (isLeftOver(it->path().filename().string())) found.push_back(it->path());
        }
        for (const auto& p : found) {
            fs::remove_all(p, ec);
            Log::write("removed \"" + p.string() + "\", left over by a run that was stopped");
        }
    };
    // "NAME.tmp-PID": a file written whole, then renamed into place.
    auto atomicTemp = [](const std::string& name) {
        // Needs at least one digit after ".tmp-" and nothing else: "a.tmp-123" matches,
        // "a.tmp-old" and "a.tmp-" do not.
        const auto at = name.rfind(".tmp-");
        return at != std::string::npos && at + 5 < name.size() &&
               name.find_first_not_of("0123456789", at + 5) == std::string::npos;
    };
    // In the backup folder the mark is at the front of the name, as write() puts it; in the other
    // two folders it is at the end.
    sweep(folder_, [](const std::string& name) { return name.rfind(".tmp-", 0) == 0; });
    sweep(saveFolder_, atomicTemp);
    sweep(saveFolder_ / "exports", atomicTemp);
}

void SaveBackups::prune() const {
    std::error_code ec;
    std::vector<std::pair<std::string, std::string>> all;  // name, kind
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::time_t t{};
        std::string kind;
        std::string name = it->path().filename().string();
        if (parseName(name, t, kind)) {
            // "20261223-234500-start-2" is a second "start" of the same second.
            if (auto dash = kind.rfind('-'); dash != std::string::npos &&
                                             kind.find_first_not_of("0123456789", dash + 1) == std::string::npos) {
                kind.resize(dash);
            }
            all.emplace_back(std::move(name), std::move(kind));
        }
    }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first > b.first; });  // newest first
    // Counts per kind while going from new to old, so the entries that exceed a kind's limit are
    // its oldest.
    std::vector<std::pair<std::string, int>> seen;
    for (const auto& entry : all) {
        const std::string& name = entry.first;
        const std::string& kind = entry.second;
        auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == kind; });
        if (it == seen.end()) it = seen.insert(seen.end(), {kind, 0});
        // With a limit of five for "start", the sixth one met raises the count to 6 and is
        // removed, as is each one after it.
        if (++it->second > keepCount(kind)) fs::remove_all(folder_ / name, ec);
    }
}

BackupSchedule::BackupSchedule(SaveBackups& backups, const SqliteStore& store, bool workerThread)
    : backups_(backups),
      store_(store),
      nextCheck_(Clock::now() + kPlayBeforeTimedBackups),
      workerThread_(workerThread) {}

// A write still running uses the SaveBackups object through a pointer, so the schedule waits for
// it here; that object must outlive the schedule.
BackupSchedule::~BackupSchedule() { wait(); }

// Blocks until the pending write is done and logs its error, if any. get() leaves the future
// invalid, which marks the slot as free again.
void BackupSchedule::wait() {
    if (!pending_.valid()) return;
    std::string error = pending_.get();
    if (!error.empty()) Log::write("warning: a backup of the saved game failed: " + error);
}

void BackupSchedule::tick(Clock::time_point now) {
    if (pending_.valid()) {
        // A zero timeout only asks whether the write has finished, so a slow disk does not hold up
        // the caller.
        if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        wait();
    }
    if (now < nextCheck_) return;
    // Set before any work, so a failed backup is tried again at the next check and not on every
    // tick.
    nextCheck_ = now + kCheckEvery;
    // The newest backup of each timed kind, from the folder names (these
    // carry over from earlier sessions).
    const std::time_t wallNow = std::time(nullptr);
    std::vector<std::time_t> newest(SaveBackups::tiers().size(), 0);
    for (const auto& info : backups_.list(false)) {
        for (std::size_t i = 0; i < newest.size(); ++i) {
            if (info.kind == SaveBackups::tiers()[i].kind) newest[i] = std::max(newest[i], info.time);
        }
    }
    for (std::size_t i = 0; i < newest.size(); ++i) {
        const auto& tier = SaveBackups::tiers()[i];
        // Zero means there is no backup of this kind yet, which makes it due at once whatever its
        // period.
        if (newest[i] != 0 && wallNow - newest[i] < tier.period.count()) continue;
        std::string error;
        // The snapshot is taken on the calling thread; the task gets the finished bytes and never
        // the store.
        auto bytes = store_.snapshot(error);
        if (bytes.empty()) {
            Log::write("warning: a backup of the saved game failed: " + error);
            return;
        }
        SaveBackups* backups = &backups_;
        std::string kind = tier.kind;
        // Shared, so that copying the task into std::async copies a pointer and not the whole
        // database.
        auto data = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
        auto write = [backups, kind, data] {
            std::string name;
            std::string why = backups->write(*data, kind, &name);
            if (why.empty()) backups->prune();
            return why;
        };
        if (workerThread_) {
            pending_ = std::async(std::launch::async, write);
        } else {
            // Without a worker the write runs right here, and its result goes into a ready future,
            // so the next tick or the destructor reports it the same way.
            std::promise<std::string> done;
            done.set_value(write());
            pending_ = done.get_future();
        }
        return;  // one at a time
    }
}
