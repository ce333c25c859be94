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
// skips the fsync on every commit, which keeps the end-of-frame commit well
// under a millisecond; the price is that a power cut or kernel crash (not a
// killed game) may roll back the last commits before the WAL was synced at a
// checkpoint. FULL would fsync every frame, costing milliseconds per frame for
// protection the game does not need.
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
// Faults:
// - A database file that cannot be read or is corrupt is moved aside to
//   "<name>.corrupt-<UTC timestamp>" (never deleted; its -wal and -shm go
//   along with the same suffix), a fresh database is started, the move is
//   logged and reported in Opened::notices.
// - A key file of the wrong size is moved aside the same way and a new key is
//   made (the old values then read as absent, each logged).
// - A failed commit (disk full, I/O error, database locked by another
//   process) keeps every change in memory and pending, logs one warning per
//   run of failures, and is retried by the next commit().
// The destructor commits what is still pending.
class SqliteStore final : public PreferencesStore {
public:
    enum class Mode { Plain, Obscured };

    struct Opened {
        std::unique_ptr<SqliteStore> store;  // null when the store could not be opened
        std::string error;                   // why, when store is null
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

    const std::filesystem::path& file() const { return file_; }
    Mode mode() const { return mode_; }
    // True while the latest commit failed (its changes are still pending).
    bool commitFailing() const { return failedCommits_ > 0; }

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

    friend struct SqliteStoreOpener;
};
