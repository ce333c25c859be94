/*
 * Keeps a PreferencesStore in one SQLite table whose rows are either plain or sealed with
 * XChaCha20-Poly1305 under a per-install key. open reads the key, lets SqliteStoreOpener check the
 * database and collect its raw rows, decodes them, and only then calls prepareWrites and loads the
 * values into memory. That order matters: a save whose key does not fit is turned away before its
 * table or settings are written. Later, commit encodes the changed keys and writes them in one
 * transaction, keeping them pending when it fails. The static functions read or copy database
 * files without a live game store.
 */
#include "platform/store/SqliteStore.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/engine/Log.hpp"
#include "platform/store/FilesAside.hpp"

namespace fs = std::filesystem;

namespace {

// The first byte of a stored value tells its form. A plain row is this byte, the type tag and the
// value; a sealed one is this byte, the nonce, then the encrypted tag and value with the MAC at
// the end. The Int 5 takes 6 bytes plain (01 00 05 00 00 00) and 1 + 24 + 5 + 16 = 46 sealed.
constexpr unsigned char kPlainRow = 0x01;
constexpr unsigned char kSealedRow = 0x02;
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kMacBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Key files and sealed rows already on disk depend on these sizes, so a library with other ones
// must stop the build rather than misread them.
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);
static_assert(kNonceBytes == 24 && kMacBytes == 16);

// Busy waits: generous while opening, short for the end-of-frame commit (a
// locked database then fails this commit and the next one retries).
constexpr int kOpenBusyMs = 1000;
constexpr int kCommitBusyMs = 10;

// A checkpoint syncs the file: every 200 pages (800 KB) keeps that rare, and
// the WAL under 1 MB.
constexpr int kCheckpointPages = 200;
constexpr long kWalLimitBytes = 1024 * 1024;

// A key or path as log text: quoted, with control characters escaped, so a
// tampered file cannot forge log lines.
std::string quoted(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            // A line feed, 0x0a, becomes \x0a: the high four bits pick the first digit, the low
            // four the second. Bytes from 0x80 up pass unchanged, so UTF-8 names stay readable.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

std::string quoted(const fs::path& p) { return quoted(std::string_view(p.native())); }

// Lowest byte first on every machine, so the stored form does not depend on the processor:
// 0x01020304 is written as 04 03 02 01.
void putU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void putU64(std::vector<unsigned char>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
std::uint32_t getU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint64_t getU64(const unsigned char* p) { return std::uint64_t(getU32(p)) | std::uint64_t(getU32(p + 4)) << 32; }

// Type tag + value bytes.
void serialise(const StoredValue& value, std::vector<unsigned char>& out) {
    out.clear();
    // The variant's index serves as the type tag, which is why its alternatives must keep the
    // order of ValueType. clear leaves the buffer's capacity in place, so a run of values reuses
    // the memory.
    out.push_back(static_cast<unsigned char>(value.index()));
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                putU32(out, static_cast<std::uint32_t>(v));
            } else if constexpr (std::is_same_v<T, float>) {
                putU32(out, std::bit_cast<std::uint32_t>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                putU64(out, std::bit_cast<std::uint64_t>(v));
            } else if constexpr (std::is_same_v<T, Decimal>) {
                for (std::uint32_t w : v.bits()) putU32(out, w);
            } else if constexpr (std::is_same_v<T, bool>) {
                out.push_back(v ? 1 : 0);
            } else {
                // Text carries no length of its own: it runs to the end of the row, and zero bytes
                // inside it survive.
                out.insert(out.end(), v.begin(), v.end());
            }
        },
        value);
}

// The reverse of serialise, strict about sizes: a number with a byte too few or too many is
// refused, and so is an unknown tag, which drops out of the switch. After false, `out` may already
// hold the refused value, so callers must not use it.
bool deserialise(const unsigned char* data, std::size_t size, StoredValue& out) {
    if (size < 1) return false;
    const unsigned char* p = data + 1;
    const std::size_t n = size - 1;
    switch (static_cast<ValueType>(data[0])) {
        case ValueType::Int:
            if (n != 4) return false;
            out.emplace<std::int32_t>(static_cast<std::int32_t>(getU32(p)));
            return true;
        case ValueType::Float:
            if (n != 4) return false;
            out.emplace<float>(std::bit_cast<float>(getU32(p)));
            // Writes refuse NaN and infinities, but bytes from a file did not pass that check, so
            // it is repeated here and for double.
            return std::isfinite(std::get<float>(out));
        case ValueType::Double:
            if (n != 8) return false;
            out.emplace<double>(std::bit_cast<double>(getU64(p)));
            return std::isfinite(std::get<double>(out));
        case ValueType::Decimal: {
            if (n != 16) return false;
            std::array<std::uint32_t, 4> bits{getU32(p), getU32(p + 4), getU32(p + 8), getU32(p + 12)};
            try {
                // Bits that fromBits rejects with this exception cost one row, not the whole load.
                out.emplace<Decimal>(Decimal::fromBits(bits));
            } catch (const std::invalid_argument&) {
                return false;
            }
            return true;
        }
        case ValueType::Bool:
            if (n != 1 || p[0] > 1) return false;
            out.emplace<bool>(p[0] == 1);
            return true;
        case ValueType::Text:
            out.emplace<std::string>(reinterpret_cast<const char*>(p), n);
            return true;
    }
    return false;
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    // += joins the text directly where / would add a separator: save.db and -wal give save.db-wal.
    out += std::string(suffix);
    return out;
}

// Moves a file that cannot be used aside (see moveAside of FilesAside), along
// with the given sidecars. Returns the new path, or an empty path and the error.
fs::path moveAside(const fs::path& file, std::initializer_list<std::string_view> sidecars, std::string& error) {
    // The leading :: is needed to reach the function of FilesAside, which this one of the same
    // name hides.
    const MovedAside moved = ::moveAside(file, sidecars);
    if (moved.to.empty()) {
        error = "could not move " + quoted(file) + " aside: " + moved.error.message();
        return {};
    }
    // Once the main file has moved, the move counts as done; a sidecar left behind is only logged.
    for (const auto& [from, why] : moved.sidecarsLeft) {
        Log::write("could not move " + quoted(from) + " aside: " + why.message());
    }
    return moved.to;
}

std::string errnoText() { return std::strerror(errno); }

// Shared by the whole process. prepareWrites reads it while a store is being opened, so a later
// change does not alter the sync mode of a store already open.
bool gDiskSyncs = true;

// Writes a fresh random key to keyFile (mode 0600). The key appears at its
// name complete or not at all: it is written to a temporary file, synced and
// linked into place.
std::string createKey(const fs::path& keyFile, std::array<unsigned char, 32>& key) {
    // The key goes straight into the caller's array, before anything is on disk. After an error
    // the caller must not seal values with it, since no file may hold it.
    crypto_aead_xchacha20poly1305_ietf_keygen(key.data());
    fs::path tmp = withSuffix(keyFile, ".tmp-" + std::to_string(::getpid()));
    ::unlink(tmp.c_str());
    // O_EXCL insists on a new file. The process id in the name keeps two processes apart, and the
    // unlink above clears what an earlier process with the same id may have left.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "could not create the key file " + quoted(keyFile) + ": " + errnoText();
    // The chain stops at the first failure. fchmod sets the mode again because the umask can take
    // bits away from the one given to open, and a write of fewer than 32 bytes counts as failed.
    bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
              (!gDiskSyncs || ::fsync(fd) == 0);
    // The text is made before close, which could replace errno.
    std::string error = ok ? "" : "could not write the key file " + quoted(keyFile) + ": " + errnoText();
    ::close(fd);
    // link refuses a name that exists, where rename would replace it, so a key another process has
    // just put there survives. rename is tried only when link failed for some other reason.
    if (ok && ::link(tmp.c_str(), keyFile.c_str()) != 0) {
        if (errno == EEXIST) {
            error = "the key file " + quoted(keyFile) + " appeared while it was being created; try again";
        } else if (::rename(tmp.c_str(), keyFile.c_str()) != 0) {  // file systems without hard links
            error = "could not create the key file " + quoted(keyFile) + ": " + errnoText();
        }
    }
    ::unlink(tmp.c_str());
    // The fsync above kept the contents; the new name belongs to the folder and needs a sync of
    // its own. A folder that cannot be opened for this is passed over, as the key file itself is
    // complete.
    if (error.empty() && gDiskSyncs) {
        int dir = ::open(keyFile.parent_path().empty() ? "." : keyFile.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return error;
}

// What the key file held.
enum class KeyState { Loaded, Missing, Damaged };

// Reads the install's key. A file that cannot be read at all is an error
// (nothing is touched); one of the wrong size is Damaged.
std::string readKey(const fs::path& keyFile, std::array<unsigned char, 32>& key, KeyState& state) {
    // `state` is set only when the returned text is empty; after an error it keeps whatever the
    // caller put in it.
    int fd = ::open(keyFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            state = KeyState::Missing;
            return "";
        }
        return "could not read the key file " + quoted(keyFile) + ": " + errnoText();
    }
    // One byte more than a key, so that a longer file shows: 32 bytes read means Loaded, while 31,
    // or a full buffer of 33, means Damaged.
    unsigned char buf[33];
    std::size_t got = 0;
    // read may return less than asked or be interrupted by a signal, so it goes on until the end
    // of the file or a full buffer.
    while (got < sizeof buf) {
        ssize_t n = ::read(fd, buf + got, sizeof buf - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string error = "could not read the key file " + quoted(keyFile) + ": " + errnoText();
            ::close(fd);
            sodium_memzero(buf, sizeof buf);
            return error;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    state = got == key.size() ? KeyState::Loaded : KeyState::Damaged;
    if (state == KeyState::Loaded) std::memcpy(key.data(), buf, key.size());
    sodium_memzero(buf, sizeof buf);
    return "";
}

// SQLite's extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
// is 11, SQLITE_CORRUPT.
int primaryCode(int rc) { return rc & 0xff; }

}  // namespace

// The game's one table, exactly as SQLite keeps its text in the schema.
constexpr const char* kTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID";

// What one attempt at opening the database found.
struct SqliteStoreOpener {
    // Damaged lets open move the file aside and start afresh; Failed leaves it where it is and
    // reports `problem`.
    enum class Result { Ok, Damaged, Failed };
    struct Row {
        std::string key;
        std::vector<unsigned char> value;
    };

    explicit SqliteStoreOpener(SqliteStore& s) : store(s) {}

    // Not owned. read puts the connection into its db_ and prepareWrites adds the statements, so
    // the store closes them, also after a failure halfway.
    SqliteStore& store;
    bool readOnly = false;  // look, never write (a backup being listed or checked)
    bool foundTable = false;  // the last read found the game's table
    std::string error;
    SqliteStore::Problem problem = SqliteStore::Problem::Unreadable;  // when Failed
    std::vector<Row> rows;
    bool fresh = false;  // no table yet: a file made just now, or one that never held a value

    Result fail(int rc, std::string_view what) {
        error = std::string(what) + ": " + (store.db_ ? sqlite3_errmsg(store.db_) : sqlite3_errstr(rc));
        if (store.db_) {
            // The system's reason helps with I/O faults, such as a full disk. For a damaged file
            // it would only be a leftover from some earlier call, so it is left out.
            if (int sys = sqlite3_system_errno(store.db_); sys != 0 && primaryCode(rc) != SQLITE_CORRUPT &&
                                                              primaryCode(rc) != SQLITE_NOTADB) {
                error += std::string(" (") + std::strerror(sys) + ")";
            }
        }
        // Only what SQLite itself calls damage moves a file aside; anything
        // else (I/O, permissions, a full disk, a folder in the way) may be a
        // healthy save that cannot be reached right now.
        switch (primaryCode(rc)) {
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
                return Result::Damaged;
            default:
                problem = SqliteStore::Problem::Unreadable;
                return Result::Failed;
        }
    }

    int exec(const char* sql) { return sqlite3_exec(store.db_, sql, nullptr, nullptr, nullptr); }

    int prepare(const char* sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(store.db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    }

    // Runs a statement and keeps the first column of its first row as text.
    int firstText(const char* sql, std::string& out) {
        sqlite3_stmt* stmt = nullptr;
        int rc = prepare(sql, &stmt);
        if (rc != SQLITE_OK) return rc;
        out.clear();
        // Steps to the end although one row is wanted, so an error in a later row still reaches
        // the caller. When quick_check lists several faults, the first is the one kept.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (out.empty() && text) out = text;
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Anything in the schema besides the game's table; empty when it is exactly ours (or empty).
    int foreignSchema(std::string& found, bool& hasTable) {
        sqlite3_stmt* stmt = nullptr;
        int rc = prepare("SELECT type, name, sql FROM sqlite_schema", &stmt);
        if (rc != SQLITE_OK) return rc;
        found.clear();
        hasTable = false;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            auto text = [&](int col) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
                return std::string(t ? t : "");
            };
            std::string type = text(0), name = text(1), sql = text(2);
            // The text must match to the letter, so a prefs table with other columns counts as
            // foreign. Being WITHOUT ROWID, the table keeps its primary key in itself and adds no
            // automatic index to the schema, which would otherwise be reported here.
            if (type == "table" && name == "prefs" && sql == kTableSql) {
                hasTable = true;
            } else if (found.empty()) {
                found = type + " " + quoted(std::string_view(name));
                if (type == "table" && name == "prefs") found = "a table " + quoted(std::string_view(name)) + " of another shape";
            }
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Opens the file and reads every row, writing nothing.
    Result read() {
        const fs::path& file = store.file_;
        // open calls this again after moving a damaged file aside, so the first attempt's findings
        // are dropped. The store must have closed its old connection by then, because db_ is
        // overwritten below.
        rows.clear();
        foundTable = false;
        // Without the create flag a missing file is an error in read-only use, not a new empty
        // database. NOMUTEX leaves out SQLite's own locking of the connection, which fits the
        // store's rule of one thread.
        const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        int rc = sqlite3_open_v2(file.c_str(), &store.db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        // SQLite usually hands out a connection even when opening fails. fail takes the message
        // from it, and closeDatabase frees it later.
        if (rc != SQLITE_OK) return fail(rc, "could not open it");
        sqlite3_extended_result_codes(store.db_, 1);
        sqlite3_busy_timeout(store.db_, kOpenBusyMs);
        // A save file may come from anywhere: nothing in it may run code or
        // reach past the database.
        sqlite3_db_config(store.db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(store.db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(store.db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        // The game's own file stays locked for the session, so a commit takes
        // no file locks and the WAL index lives in memory (no -shm file). Set
        // before the first read, which takes the lock.
        if (!readOnly && (rc = exec("PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc, "could not lock it");
        // Asked to open for writing, SQLite quietly falls back to reading when the file allows no
        // more. Checking now turns that into an error at the start instead of at each commit.
        if (!readOnly && sqlite3_db_readonly(store.db_, "main") == 1) {
            error = "it is read-only";
            problem = SqliteStore::Problem::Unreadable;
            return Result::Failed;
        }

        // Reading the header first tells a file that is not a database apart.
        if ((rc = exec("SELECT count(*) FROM sqlite_schema")) != SQLITE_OK) return fail(rc, "could not read it");
        std::string verdict;
        if ((rc = firstText("PRAGMA quick_check", verdict)) != SQLITE_OK) return fail(rc, "could not check it");
        if (verdict != "ok") {
            error = "it is damaged: " + verdict;
            return Result::Damaged;
        }
        std::string foreign;
        bool hasTable = false;
        if ((rc = foreignSchema(foreign, hasTable)) != SQLITE_OK) return fail(rc, "could not read its schema");
        if (!foreign.empty()) {
            error = "it holds " + foreign + ", which is not part of a saved game";
            // Refused rather than Damaged: a healthy database of some other program must stay
            // under its own name.
            problem = SqliteStore::Problem::Refused;
            return Result::Failed;
        }
        foundTable = hasTable;
        fresh = !hasTable;
        if (!hasTable) return Result::Ok;

        sqlite3_stmt* select = nullptr;
        if ((rc = prepare("SELECT key, value FROM prefs", &select)) != SQLITE_OK) return fail(rc, "could not read it");
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            Row row;
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            // column_text comes before column_bytes, so the length is that of the UTF-8 text just
            // fetched. Both pointers last only until the next step, hence the copies.
            row.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
            const auto* value = static_cast<const unsigned char*>(sqlite3_column_blob(select, 1));
            row.value.assign(value, value + sqlite3_column_bytes(select, 1));
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(select);
        // An error can also end the loop after some rows. Reporting it keeps part of a save from
        // passing for the whole.
        if (rc != SQLITE_DONE) return fail(rc, "could not read it");
        return Result::Ok;
    }

    // Sets the file up for the game's writes (the first writes to it).
    Result prepareWrites() {
        const fs::path& file = store.file_;
        int rc;
        // A file without the table holds nothing to lose: it turns to WAL and gets its table
        // without a disk sync (the caller syncs the folder that holds the new file once).
        // From then on the WAL is synced as it is checkpointed.
        const char* syncMode = gDiskSyncs ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=OFF";
        if ((rc = exec(fresh ? "PRAGMA synchronous=OFF" : syncMode)) != SQLITE_OK) {
            return fail(rc, "could not set its sync mode");
        }
        std::string journal;
        if ((rc = firstText("PRAGMA journal_mode=WAL", journal)) != SQLITE_OK) return fail(rc, "could not set WAL mode");
        if (journal != "wal") {
            Log::write("saved values file " + quoted(file) + " runs in journal mode " + journal + ", not WAL");
        }
        // A small WAL: checkpointed every kCheckpointPages pages and cut back to
        // kWalLimitBytes after a checkpoint (a saved game is a few pages).
        const std::string walSize = "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages) +
                                    "; PRAGMA journal_size_limit=" + std::to_string(kWalLimitBytes);
        if ((rc = exec(walSize.c_str())) != SQLITE_OK) return fail(rc, "could not limit its journal");
        // SQLite leaves IF NOT EXISTS out of the text it keeps in the schema. The stored text
        // therefore equals kTableSql, which foreignSchema compares against at the next start.
        const std::string create = std::string("CREATE TABLE IF NOT EXISTS") + (kTableSql + std::strlen("CREATE TABLE"));
        if ((rc = exec(create.c_str())) != SQLITE_OK) return fail(rc, "could not create its table");
        if (fresh && (rc = exec(syncMode)) != SQLITE_OK) return fail(rc, "could not set its sync mode");

        // IMMEDIATE takes the write lock at the start, so a busy database fails at BEGIN with
        // nothing written. The chain stops at the first statement that cannot be prepared;
        // closeDatabase finalises those made before it.
        if ((rc = prepare("BEGIN IMMEDIATE", &store.begin_)) != SQLITE_OK ||
            (rc = prepare("COMMIT", &store.commitTx_)) != SQLITE_OK ||
            (rc = prepare("ROLLBACK", &store.rollback_)) != SQLITE_OK ||
            (rc = prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &store.upsert_)) != SQLITE_OK ||
            (rc = prepare("DELETE FROM prefs WHERE key = ?1", &store.delete_)) != SQLITE_OK) {
            return fail(rc, "could not prepare its statements");
        }
        sqlite3_busy_timeout(store.db_, kCommitBusyMs);
        return Result::Ok;
    }
};

SqliteStore::SqliteStore(fs::path file, Mode mode) : file_(std::move(file)), mode_(mode) {}

SqliteStore::~SqliteStore() {
    // One last try for changes made since the latest commit. There is no later one, so what is
    // still pending afterwards is reported as lost.
    if (db_ && pendingChanges() > 0) commit();
    if (pendingChanges() > 0) {
        Log::write("warning: " + std::to_string(pendingChanges()) + " changed saved values could not be written to " +
                   quoted(file_) + " and are lost");
    }
    closeDatabase();
    sodium_memzero(key_.data(), key_.size());
}

void SqliteStore::closeDatabase() {
    // Statements go before the connection, since close_v2 keeps a connection alive while any of
    // its statements exist. Finalising null does nothing, and the pointers are cleared, so a
    // second call, as after a damaged file, is harmless.
    for (sqlite3_stmt** s : {&begin_, &commitTx_, &rollback_, &upsert_, &delete_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteStore::Opened SqliteStore::open(fs::path dbFile, Mode mode, fs::path keyFile) {
    Opened out;
    // sodium_init returns 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0) {
        out.problem = Problem::Unreadable;
        out.error = "could not start the crypto library";
        return out;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(dbFile), mode));
    const fs::path& file = store->file_;
    // Notices gathered so far stay in the result. The half-open store is a local of open, so
    // returning destroys it, which closes the database and wipes the key.
    auto failed = [&](Problem problem, std::string error) {
        out.store.reset();
        out.problem = problem;
        out.error = std::move(error);
        return std::move(out);
    };

    KeyState keyState = KeyState::Loaded;
    if (mode == Mode::Obscured) {
        // save.db gives save.key. The copy is needed because replace_extension changes the path it
        // is called on.
        if (keyFile.empty()) keyFile = fs::path(file).replace_extension(".key");
        std::string error = readKey(keyFile, store->key_, keyState);
        if (!error.empty()) return failed(Problem::Unreadable, error);
    }

    // A key beside the file means the game wrote a save here: a file without
    // the game's table (empty, or cut down to nothing) lost it, and is kept
    // aside as damaged rather than taken for a new game.
    std::error_code ec;
    // Asked before read, which creates a missing file and would make the answer true every time.
    const bool savedBefore = mode == Mode::Obscured && keyState == KeyState::Loaded && fs::is_regular_file(file, ec);
    SqliteStoreOpener opener(*store);
    auto result = opener.read();
    if (result == SqliteStoreOpener::Result::Ok && savedBefore && !opener.foundTable) {
        opener.error = "it holds no saved values table";
        result = SqliteStoreOpener::Result::Damaged;
    }
    if (result == SqliteStoreOpener::Result::Damaged) {
        store->closeDatabase();
        std::string moveError;
        // The connection is closed first, so it does not go on using the moved file. The -wal goes
        // along because it belongs to the old database and must not lie beside a new one of the
        // same name.
        fs::path moved = moveAside(file, {"-wal", "-shm"}, moveError);
        if (moved.empty()) {
            return failed(Problem::Unreadable, "saved values file " + quoted(file) + " is damaged (" + opener.error +
                                                   ") and " + moveError);
        }
        Log::write("saved values file " + quoted(file) + " could not be read (" + opener.error + "); moved it to " +
                   quoted(moved) + " and started a fresh one");
        out.notices.push_back("The saved data in " + file.string() + " was damaged. It was kept as " +
                              moved.string() + " and a fresh start was made.");
        // Normally finds nothing and creates an empty file. savedBefore is not tested again, or
        // this new file without a table would itself be called damaged. A key already loaded stays
        // in use.
        result = opener.read();
    }
    if (result != SqliteStoreOpener::Result::Ok) {
        return failed(opener.problem, "could not open saved values file " + quoted(file) + ": " + opener.error);
    }

    // Which rows open, before anything is written: without the key that
    // sealed them, the file must stay exactly as it is.
    std::vector<std::pair<std::string, StoredValue>> values;
    std::size_t sealedRows = 0;
    for (auto& row : opener.rows) {
        if (!row.value.empty() && row.value[0] == kSealedRow) ++sealedRows;
    }
    // With no sealed row there is nothing the old key is needed for, so a missing or damaged key
    // file is then no obstacle and is replaced further down.
    if (mode == Mode::Obscured && sealedRows > 0 && keyState != KeyState::Loaded) {
        return failed(Problem::KeyMissing,
                      "the saved game in " + quoted(file) + " is sealed with a key, and its key file " +
                          quoted(keyFile) + (keyState == KeyState::Missing ? " is missing" : " is damaged") +
                          ". Put back the save.key that belongs to this saved game, or start a new game (the old "
                          "save and key are then kept in backups/).");
    }
    if (mode == Mode::Obscured && sealedRows > 0) {
        // Whether the key opens anything at all, before one log line per row.
        bool any = false;
        std::vector<unsigned char> plain;
        for (const auto& row : opener.rows) {
            const auto& v = row.value;
            // A sealed row has at least 1 + 24 + 16 = 41 bytes. Passing over shorter ones also
            // keeps the subtraction on the next line from wrapping round to a huge size.
            if (v.size() < 1 + kNonceBytes + kMacBytes || v[0] != kSealedRow) continue;
            plain.resize(v.size() - 1 - kNonceBytes - kMacBytes);
            // The row's key goes in as associated data, just as encode gave it, so a value opens
            // only under the name it was sealed for. One row that opens is enough to show that the
            // key fits.
            any = crypto_aead_xchacha20poly1305_ietf_decrypt(
                      plain.data(), nullptr, nullptr, v.data() + 1 + kNonceBytes, v.size() - 1 - kNonceBytes,
                      reinterpret_cast<const unsigned char*>(row.key.data()), row.key.size(), v.data() + 1,
                      store->key_.data()) == 0;
            if (any) break;
        }
        sodium_memzero(plain.data(), plain.size());
        if (!any) {
            return failed(Problem::KeyMissing,
                          "the key file " + quoted(keyFile) + " does not open any value of the saved game in " +
                              quoted(file) + ": it is another install's key. Put back the save.key that belongs to "
                              "this saved game, or start a new game (the old save and key are then kept in backups/).");
        }
    }
    std::size_t opened = 0;
    for (auto& row : opener.rows) {
        StoredValue value;
        if (store->decode(row.key, row.value.data(), row.value.size(), value)) {
            ++opened;
            values.emplace_back(std::move(row.key), std::move(value));
        } else {
            // Only the name is kept here; the row stays in the database until a later write or
            // removal of that key replaces or deletes it.
            store->unreadableKeys_.push_back(std::move(row.key));
        }
    }
    if (mode == Mode::Obscured && sealedRows > 0 && opened == 0) {
        return failed(Problem::KeyMissing,
                      "the key file " + quoted(keyFile) + " does not open any value of the saved game in " +
                          quoted(file) + ": it is another install's key. Put back the save.key that belongs to "
                          "this saved game, or start a new game (the old save and key are then kept in backups/).");
    }

    // Reached only without sealed rows, so a new key shuts nobody out of stored values. A damaged
    // key file is moved aside first, because createKey does not replace a file that exists.
    if (mode == Mode::Obscured && keyState != KeyState::Loaded) {
        std::string error;
        if (keyState == KeyState::Damaged) {
            fs::path moved = moveAside(keyFile, {}, error);
            if (moved.empty()) return failed(Problem::Unreadable, error);
            Log::write("key file " + quoted(keyFile) + " is not a valid key; moved it to " + quoted(moved) +
                       " and made a new one");
            out.notices.push_back("The saved game's key file " + keyFile.string() + " was damaged. It was kept as " +
                                  moved.string() + " and a new key was made.");
        }
        error = createKey(keyFile, store->key_);
        if (!error.empty()) return failed(Problem::Unreadable, error);
    }

    if (opener.prepareWrites() != SqliteStoreOpener::Result::Ok) {
        return failed(Problem::Unreadable, "could not open saved values file " + quoted(file) + ": " + opener.error);
    }
    // load does not count as a change, so a store just opened has nothing to commit.
    for (auto& [key, value] : values) store->load(std::move(key), std::move(value));
    out.store = std::move(store);
    return out;
}

namespace {

// The database behind `source` as the bytes of a database file in
// rollback-journal mode, copied with the online backup API.
std::vector<unsigned char> copyDatabase(sqlite3* source, std::string& error) {
    std::vector<unsigned char> bytes;
    sqlite3* copy = nullptr;
    // The copy is built in memory first, so no temporary file is needed. SQLite may return a
    // connection even on failure, and closing null does nothing, so both cases end in the same
    // close.
    if (sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
        error = "could not make a copy in memory";
        sqlite3_close(copy);
        return bytes;
    }
    // When init fails, the reason is stored in the destination connection, not the source. A step
    // of -1 copies all pages at once, and SQLITE_DONE is the one result that means a full copy.
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
    if (backup) sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        error = std::string("could not copy the saved game: ") + sqlite3_errstr(rc);
        sqlite3_close(copy);
        return bytes;
    }
    sqlite3_int64 size = 0;
    unsigned char* data = sqlite3_serialize(copy, "main", &size, 0);
    if (!data) {
        error = "could not copy the saved game: out of memory";
    } else {
        bytes.assign(data, data + size);
        sqlite3_free(data);
        // Header bytes 18 and 19: 1 = rollback journal, so the copy opens on
        // its own, read-only, without -wal and -shm files.
        if (bytes.size() >= 100) bytes[18] = bytes[19] = 1;
    }
    sqlite3_close(copy);
    return bytes;
}

// Returns an open connection the caller must close, or null with `error` set.
sqlite3* openDefensive(const fs::path& file, int flags, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = "could not open " + quoted(file) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kOpenBusyMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return db;
}

}  // namespace

std::vector<unsigned char> SqliteStore::snapshot(std::string& error) const {
    if (!db_) {
        error = "the store is not open";
        return {};
    }
    // Goes through the store's own connection, because the exclusive lock keeps a second one out.
    // Changes not committed yet live only in memory and are missing from the copy.
    return copyDatabase(db_, error);
}

std::vector<unsigned char> SqliteStore::snapshotFile(const fs::path& dbFile, std::string& error) {
    // Write access, because a database in WAL mode may need its log recovered or its -shm file
    // made before it can be read. Without the create flag a wrong path gives an error, not an
    // empty database.
    sqlite3* db = openDefensive(dbFile, SQLITE_OPEN_READWRITE, error);
    if (!db) return {};
    auto bytes = copyDatabase(db, error);
    sqlite3_close(db);
    return bytes;
}

std::string SqliteStore::copyInto(const fs::path& from, const fs::path& to) {
    std::string error;
    sqlite3* source = openDefensive(from, SQLITE_OPEN_READONLY, error);
    if (!source) return error;
    sqlite3* dest = openDefensive(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!dest) {
        sqlite3_close(source);
        return error;
    }
    // Replaces the whole content of `to`. Pages are copied as they are, so sealed rows stay sealed
    // and still need the key they were written with.
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(dest);
    if (backup) sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) error = "could not copy " + quoted(from) + " into " + quoted(to) + ": " + sqlite3_errstr(rc);
    sqlite3_close(dest);
    sqlite3_close(source);
    return error;
}

SqliteStore::Contents SqliteStore::read(const fs::path& dbFile, const fs::path& keyFile) {
    Contents out;
    if (sodium_init() < 0) {
        out.error = "could not start the crypto library";
        return out;
    }
    // A throw-away store that lends its key and decode. It loads no values and has no changes, so
    // its destructor just closes the database and wipes the key.
    SqliteStore store(dbFile, Mode::Obscured);
    KeyState keyState = KeyState::Loaded;
    out.error = readKey(keyFile, store.key_, keyState);
    if (!out.error.empty()) return out;
    // Unlike open, this creates no key and moves nothing aside: the files are only being looked
    // at.
    if (keyState != KeyState::Loaded) {
        out.error = "its key file " + quoted(keyFile) + (keyState == KeyState::Missing ? " is missing" : " is damaged");
        return out;
    }
    SqliteStoreOpener opener(store);
    opener.readOnly = true;
    if (opener.read() != SqliteStoreOpener::Result::Ok) {
        out.error = opener.error;
        return out;
    }
    if (!opener.foundTable) {
        out.error = "it holds no saved game";
        return out;
    }
    for (auto& row : opener.rows) {
        StoredValue value;
        if (store.decode(row.key, row.value.data(), row.value.size(), value)) {
            out.values.emplace_back(std::move(row.key), std::move(value));
        } else {
            out.unreadable.push_back(std::move(row.key));
        }
    }
    // A table without rows is not an error. Some unreadable rows beside readable ones are not
    // either; their names are in `unreadable`.
    if (out.values.empty() && !out.unreadable.empty()) out.error = "its key does not open any of its values";
    return out;
}

bool SqliteStore::decode(std::string_view key, const unsigned char* data, std::size_t size, StoredValue& out) const {
    if (mode_ == Mode::Plain) {
        if (size >= 1 && data[0] == kPlainRow && deserialise(data + 1, size - 1, out)) return true;
        Log::write("saved value " + quoted(key) + " could not be decoded; reading it as absent");
        return false;
    }
    std::vector<unsigned char> plain;
    // A plain row in an obscured store fails this test and ends at the last message, as if its
    // seal were broken. For the 46-byte Int row, sealedSize is 21 and the opened value 5 bytes.
    if (size >= 1 + kNonceBytes + kMacBytes && data[0] == kSealedRow) {
        const unsigned char* nonce = data + 1;
        const unsigned char* sealed = nonce + kNonceBytes;
        const std::size_t sealedSize = size - 1 - kNonceBytes;
        plain.resize(sealedSize - kMacBytes);
        unsigned long long plainSize = 0;
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plainSize, nullptr, sealed, sealedSize,
                                                       reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                                                       nonce, key_.data()) == 0) {
            bool ok = deserialise(plain.data(), static_cast<std::size_t>(plainSize), out);
            sodium_memzero(plain.data(), plain.size());
            if (ok) return true;
            Log::write("saved value " + quoted(key) + " could not be decoded; reading it as absent");
            return false;
        }
    }
    Log::write("saved value " + quoted(key) + " failed to authenticate; reading it as absent");
    return false;
}

// Leaves the result in rowBuf_, where it lasts until the next call.
void SqliteStore::encode(const StoredValue& value, std::string_view key) {
    serialise(value, plainBuf_);
    if (mode_ == Mode::Plain) {
        rowBuf_.clear();
        rowBuf_.push_back(kPlainRow);
        rowBuf_.insert(rowBuf_.end(), plainBuf_.begin(), plainBuf_.end());
        return;
    }
    rowBuf_.resize(1 + kNonceBytes + plainBuf_.size() + kMacBytes);
    rowBuf_[0] = kSealedRow;
    unsigned char* nonce = rowBuf_.data() + 1;
    // A fresh nonce for each write, even of an unchanged value, since repeating one under the same
    // key would break the encryption. At 24 bytes, random ones need no counter to stay distinct.
    randombytes_buf(nonce, kNonceBytes);
    unsigned long long sealedSize = 0;
    // Sealed straight into the row behind the nonce. The associated data must be the same key
    // bytes that decode passes, or the row will not open again.
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceBytes, &sealedSize, plainBuf_.data(), plainBuf_.size(),
                                               reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr,
                                               nonce, key_.data());
    sodium_memzero(plainBuf_.data(), plainBuf_.size());
}

bool SqliteStore::writeChanges() {
    // The message is taken before the reset and the cleanup. Resetting makes the statement ready
    // for the next key, and clearing drops its pointers into the key and rowBuf_.
    auto step = [this](sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    };
    if (!step(begin_)) return false;
    bool ok = true;
    for (const Change* change : changes()) {
        const std::string& key = change->first;
        if (change->second.present) {
            encode(change->second.value, key);
            // SQLITE_STATIC means SQLite makes no copy, so the key and rowBuf_ must stay unchanged
            // until the step is over. The next encode, which overwrites rowBuf_, comes after that.
            sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_blob(upsert_, 2, rowBuf_.data(), static_cast<int>(rowBuf_.size()), SQLITE_STATIC);
            ok = step(upsert_);
        } else {
            sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            // Deleting a key that was set and removed between two commits matches no row and still
            // succeeds.
            ok = step(delete_);
        }
        if (!ok) break;
    }
    if (ok) ok = step(commitTx_);
    // After some errors, such as a full disk, SQLite has already rolled back by itself; autocommit
    // is then on again and a ROLLBACK would fail. lastError_ is put back so the log names the
    // first cause, not the rollback's.
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string why = lastError_;
        step(rollback_);
        lastError_ = why;
    }
    return ok;
}

void SqliteStore::setDiskSyncs(bool on) { gDiskSyncs = on; }
bool SqliteStore::diskSyncs() { return gDiskSyncs; }

void SqliteStore::commit() {
    if (pendingChanges() == 0 || !db_) return;
    // The transaction is all or nothing, so the changes are forgotten only after it has gone
    // through. Until then they stay marked, and the next commit writes their values as they are at
    // that time.
    if (writeChanges()) {
        if (failedCommits_ > 0) {
            Log::write("saved values written to " + quoted(file_) + " again after " + std::to_string(failedCommits_) +
                       " failed attempts");
        }
        failedCommits_ = 0;
        markCommitted();
        return;
    }
    // One warning per run of failures, since commit may be tried again many times a second. Five
    // failures and a success give two log lines, the second naming 5 failed attempts.
    if (failedCommits_ == 0) {
        Log::write("warning: could not write saved values to " + quoted(file_) + " (" + lastError_ + "); keeping " +
                   std::to_string(pendingChanges()) + " changes in memory and retrying");
    }
    ++failedCommits_;
}
