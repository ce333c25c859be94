/*
 * Gives store tests a way to look at and alter stored data without going through the store. Whole
 * files can be read and overwritten as bytes, values compared by their stored bits, and the prefs
 * table reached over a separate SQLite connection. RawDb holds that connection for its lifetime,
 * and its methods prepare, run and finalize their own statements, so no statement outlives a call.
 * Failures to open or write are reported as test failures, while the read methods answer with a
 * fallback value.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/store/PreferencesStore.hpp"
#include "support/TempFolder.hpp"

// A file that cannot be opened gives an empty vector, the same as an empty file.
inline std::vector<unsigned char> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating first means that shorter content leaves no tail of the old file behind.
inline void writeBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Same type and same stored bits (0.0 vs -0.0 and decimal scale matter).
inline bool sameStored(const StoredValue& a, const StoredValue& b) {
    // Has to come first: with equal indexes, the std::get calls on b below cannot throw.
    if (a.index() != b.index()) return false;
    // Comparing bits separates 0.0f (0x00000000) from -0.0f (0x80000000), which == calls equal,
    // and lets a NaN match itself, which == denies.
    if (auto* f = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    if (auto* d = std::get_if<double>(&a)) return std::bit_cast<std::uint64_t>(*d) == std::bit_cast<std::uint64_t>(std::get<double>(b));
    if (auto* m = std::get_if<Decimal>(&a)) return m->bits() == std::get<Decimal>(b).bits();
    return a == b;
}

// Direct access to a store's database file, the way a player with a hex
// editor or the sqlite3 tool would touch it.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
        // Waits up to 2000 ms for a lock held by another connection instead of failing at once
        // with SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 2000);
    }
    // sqlite3_close refuses to close while prepared statements remain, so methods added here must
    // finalize theirs.
    ~RawDb() { sqlite3_close(db_); }
    // A copy would share the handle and close it twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (err ? err : "?");
        }
        // The message belongs to the caller; sqlite3_free accepts null, so the success path needs
        // no check.
        sqlite3_free(err);
    }

    // Returns the first row of SQLite's report, which is "ok" for a sound database and otherwise
    // the first problem found; "?" means no row came back.
    std::string integrityCheck() {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &s, nullptr);
        std::string out = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "?";
        sqlite3_finalize(s);
        return out;
    }

    bool hasRow(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT 1 FROM prefs WHERE key = ?1", -1, &s, nullptr);
        // The explicit length keeps keys with embedded zero bytes whole.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        bool found = sqlite3_step(s) == SQLITE_ROW;
        sqlite3_finalize(s);
        return found;
    }

    // An empty table gives 0, a query that fails gives -1.
    int rowCount() {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM prefs", -1, &s, nullptr);
        int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    }

    // A missing key and a zero-length value both come back empty; hasRow tells them apart.
    std::vector<unsigned char> value(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::vector<unsigned char> out;
        if (sqlite3_step(s) == SQLITE_ROW) {
            auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, 0));
            // Copied before the finalize below, which invalidates the blob pointer.
            out.assign(p, p + sqlite3_column_bytes(s, 0));
        }
        sqlite3_finalize(s);
        return out;
    }

    void setValue(const std::string& key, const std::vector<unsigned char>& bytes) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(s, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        // An INSERT yields no rows, so success is SQLITE_DONE rather than SQLITE_ROW.
        if (sqlite3_step(s) != SQLITE_DONE) ADD_FAILURE() << "cannot write row " << key << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(s);
    }

private:
    sqlite3* db_ = nullptr;
};
