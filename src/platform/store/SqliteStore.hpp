#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PreferencesStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

// A preferences store kept in an SQLite database file.
//
// open() loads every row into memory; reads never touch the file. commit()
// writes every key changed or removed since the last commit in one
// transaction, so a commit is all or nothing.
//
// Durability: the database runs in WAL mode with synchronous=NORMAL. A
// committed transaction is in the WAL (the operating system's file cache) as
// soon as commit() returns, so killing the process at any moment loses only
// what was not committed yet, and the file is never left corrupt. NORMAL
// skips the fsync on every commit; the price is that a power cut or kernel
// crash (not a killed game) may roll back the last commits before the WAL was
// synced at a checkpoint.
//
// The file is opened in exclusive locking mode and stays locked while the
// store is open: another process cannot open it (open() fails with "locked"),
// and a commit costs no lock calls. The WAL is checkpointed every 200 pages
// and cut back to 1 MB, so it stays under 1 MB.
//
// Modes:
// - Plain: values are stored in clear (type tag + value).
// - Obscured: each value (type tag + value) is sealed with
//   XChaCha20-Poly1305 under a per-install 32-byte key, with a fresh random
//   nonce for every write and the value's key as additional data, so an edited
//   value, or a value copied under another key, does not authenticate. The key
//   lives in a key file next to the database, created with mode 0600.
//   A value that does not authenticate or decode reads as absent and writes
//   one log line naming its key; its row stays in the file until the key is
//   written or removed.
//
// Row format (table "prefs", key TEXT PRIMARY KEY, value BLOB):
//   plain:    0x01, type tag (ValueType), value bytes
//   obscured: 0x02, 24-byte nonce, sealed (type tag, value bytes) + 16-byte tag
// Value bytes: int32 / float bits / double bits little-endian; a decimal as
// its four 32-bit words (bits() order) little-endian; a bool as one byte 0 or
// 1; a text as its UTF-8 bytes.
//
// Safety: the connection runs with SQLite's defensive settings (no writes to
// the schema tables, no untrusted functions in the schema), and a file is
// accepted only when its schema is exactly the one table below: a save file
// carrying triggers, views, indexes or other tables is refused and left as it
// is (Problem::Refused).
//
// Faults:
// - Only a file that SQLite reports as not a database or as malformed, or
//   that fails PRAGMA quick_check, is damaged: it is moved aside to
//   "<name>.corrupt-<UTC timestamp>" (never deleted; its -wal and -shm go
//   along with the same suffix), a fresh database is started, the move is
//   logged and reported in Opened::notices.
// - Any other failure to open (I/O error, disk full, no permission, a folder
//   in its place, read-only) touches no file: open() fails with
//   Problem::Unreadable and says which file and why.
// - Obscured mode: when the file holds sealed values and the key file is
//   missing, damaged or opens none of them, open() fails with
//   Problem::KeyMissing and writes nothing, so putting the right key back
//   recovers the game. Without sealed values a missing key is made, and a key
//   file of the wrong size is moved aside like a damaged file and replaced.
// - Values that fail to authenticate or decode read as absent; their keys are
//   listed in unreadableKeys().
// - A failed commit (disk full, I/O error, database locked by another
//   process) keeps every change in memory and pending, logs one warning per
//   run of failures, and is retried by the next commit().
// The destructor commits what is still pending.
class SqliteStore final : public PreferencesStore {
public:
    enum class Mode { Plain, Obscured };

    // Why a store could not be opened.
    enum class Problem {
        None,
        Unreadable,  // the file could not be read (I/O, permission, disk full, ...); nothing was touched
        Refused,     // the file's schema is not the game's own (triggers, views, other tables)
        KeyMissing,  // sealed values, but no key that opens them
    };

    struct Opened {
        std::unique_ptr<SqliteStore> store;  // null when the store could not be opened
        Problem problem = Problem::None;     // why, when store is null
        std::string error;                   // why, when store is null, for the player
        std::vector<std::string> notices;    // things the player should be told (a file moved aside)
    };

    // Opens (creating) the database, and in Obscured mode the key file
    // (creating it when missing). keyFile defaults to dbFile with the
    // extension ".key" ("save.db" -> "save.key"). Fails only when no usable
    // database can be had at that place (missing or unwritable folder, file in
    // use or read-only, ...); the error says which file and why.
    static Opened open(std::filesystem::path dbFile, Mode mode, std::filesystem::path keyFile = {});

    ~SqliteStore() override;

    void commit() override;

    // Whether the stores of this process wait for the disk: SQLite's synchronous=NORMAL
    // and a synced key file (the default). A program whose saves are thrown away (the
    // simulator's runs) turns it off before it opens any store: synchronous=OFF and no
    // fsync, so a killed process still loses nothing committed, while a power cut may
    // lose or damage the file.
    static void setDiskSyncs(bool on);
    static bool diskSyncs();

    const std::filesystem::path& file() const { return file_; }
    Mode mode() const { return mode_; }
    // True while the latest commit failed (its changes are still pending).
    bool commitFailing() const { return failedCommits_ > 0; }
    std::string commitError() const override { return failedCommits_ > 0 ? lastError_ : std::string(); }
    // Keys whose rows failed to authenticate or decode when the file was opened.
    const std::vector<std::string>& unreadableKeys() const { return unreadableKeys_; }

    // A consistent copy of the committed database, as the bytes of a database
    // file in rollback-journal mode (SQLite's online backup API into memory).
    // Empty, with error set, when it fails.
    std::vector<unsigned char> snapshot(std::string& error) const;
    // The same of a database file no store has open.
    static std::vector<unsigned char> snapshotFile(const std::filesystem::path& dbFile, std::string& error);
    // Replaces the database in `to` by a copy of `from` in one transaction
    // (online backup API). "" on success.
    static std::string copyInto(const std::filesystem::path& from, const std::filesystem::path& to);

    // Every value of an obscured database file, read without writing to it
    // (a backup being listed or checked); error says why it cannot be read.
    struct Contents {
        std::vector<std::pair<std::string, StoredValue>> values;
        std::vector<std::string> unreadable;  // keys whose values did not open
        std::string error;
    };
    static Contents read(const std::filesystem::path& dbFile, const std::filesystem::path& keyFile);

private:
    SqliteStore(std::filesystem::path file, Mode mode);

    void closeDatabase();
    bool writeChanges();
    void encode(const StoredValue& value, std::string_view key);  // into rowBuf_
    bool decode(std::string_view key, const unsigned char* data, std::size_t size, StoredValue& out) const;

    std::filesystem::path file_;
    Mode mode_;
    std::array<unsigned char, 32> key_{};
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commitTx_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::vector<unsigned char> plainBuf_;  // reused for every value: no allocation per commit
    std::vector<unsigned char> rowBuf_;
    int failedCommits_ = 0;
    std::string lastError_;
    std::vector<std::string> unreadableKeys_;

    friend struct SqliteStoreOpener;
};
