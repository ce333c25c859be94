/*
 * Runs SqliteStore against real files in temporary folders: values are saved, the store is closed,
 * the file or its key is damaged through RawDb or raw bytes, and a new open must report exactly
 * what happened. Since an open store locks its file, nearly every test is a chain of scopes or
 * resets that close one user of the file before the next one starts. Closing a store also writes
 * its pending changes, which many setups rely on instead of calling commit. Crashes are played
 * with forked children that end without destructors, and a full disk with a file size limit on the
 * process.
 */
#include "platform/store/SqliteStore.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "StoreTestFiles.hpp"
#include "platform/engine/Log.hpp"

namespace fs = std::filesystem;

namespace {

using Mode = SqliteStore::Mode;

// Reports a failed open with the store's own error but does not stop the test, so the result can
// be null; tests that must not go on from there assert on it. The notices are copied before the
// store is moved out, and replace whatever the caller's vector held.
std::unique_ptr<SqliteStore> openOk(const fs::path& file, Mode mode, std::vector<std::string>* notices = nullptr) {
    auto opened = SqliteStore::open(file, mode);
    EXPECT_TRUE(opened.store) << opened.error;
    if (notices) *notices = opened.notices;
    return std::move(opened.store);
}

// Counts lines, not occurrences: each comparison adds 0 or 1, so a fragment found twice in one
// line still counts once.
int countLines(const LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.find(fragment) != std::string::npos;
    return n;
}

// Must match the store's log text word for word, since the tests search for it as a fragment.
std::string authFailure(const std::string& key) {
    return "saved value \"" + key + "\" failed to authenticate; reading it as absent";
}

// GoogleTest builds a new fixture for each test, so each starts in a folder of its own. The key
// has the same stem as the database, save.db and save.key, and tests that make their own folder
// follow the same naming.
class SqliteStoreTest : public ::testing::Test {
protected:
    fs::path db() const { return folder_ / "save.db"; }
    fs::path key() const { return folder_ / "save.key"; }
    TempFolder folder_;
};

TEST_F(SqliteStoreTest, CommitWritesChangesAndNothingBefore) {
    { openOk(db(), Mode::Obscured); }  // the key file exists before the child starts
    // A child commits, changes more and ends without committing again (as a
    // killed game would): the file holds the committed state only.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must leave through _exit: a normal return would run the store's destructor, which
    // writes pending changes, and would carry on with the parent's tests. It reports through its
    // exit code instead of assertions, whose failures the parent would not see: 2 for a failed
    // open, 3 for a wrong number of pending changes.
    if (pid == 0) {
        Log::setEchoToStderr(false);
        auto opened = SqliteStore::open(db(), Mode::Obscured);
        if (!opened.store) ::_exit(2);
        opened.store->setInt("level", 2);
        opened.store->commit();
        opened.store->setInt("level", 3);
        opened.store->setText("lastTimestamp", "1/1/0001 12:00:00 AM");
        ::_exit(opened.store->pendingChanges() == 2 ? 0 : 3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A crash of the child and a non-zero code both stop here, before the file is judged.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    {
        // The same two changes that were lost above are now committed, so the only difference
        // between the halves of the test is the commit.
        auto store = openOk(db(), Mode::Obscured);
        EXPECT_EQ(store->getInt("level"), 2);
        EXPECT_FALSE(store->has("lastTimestamp"));
        store->setInt("level", 3);
        store->setText("lastTimestamp", "1/1/0001 12:00:00 AM");
        store->commit();
        EXPECT_EQ(store->pendingChanges(), 0u);
    }
    auto again = openOk(db(), Mode::Obscured);
    EXPECT_EQ(again->getInt("level"), 3);
    EXPECT_EQ(again->getText("lastTimestamp"), "1/1/0001 12:00:00 AM");
}

// The file stays locked while its store is open: a second game on the same
// file is refused with an error naming it, and the first one goes on saving.
TEST_F(SqliteStoreTest, OpenStoreHoldsItsFileForTheSession) {
    auto store = openOk(db(), Mode::Obscured);
    store->setInt("level", 2);
    store->commit();

    // The refusal has to hold even inside one process, where both stores belong to the same test
    // program.
    auto second = SqliteStore::open(db(), Mode::Obscured);
    EXPECT_FALSE(second.store);
    EXPECT_NE(second.error.find(db().string()), std::string::npos) << second.error;
    EXPECT_NE(second.error.find("locked"), std::string::npos) << second.error;
    EXPECT_FALSE(fs::exists(fs::path(db()) += "-shm")) << "the WAL index is kept in memory";

    store->setInt("level", 3);
    store->commit();
    EXPECT_FALSE(store->commitFailing());
    // Gives up the lock; without it the open on the next line would be refused like the second one
    // above.
    store.reset();
    EXPECT_EQ(openOk(db(), Mode::Obscured)->getInt("level"), 3);
}

// Commits every frame for a long session leave a small WAL behind.
TEST_F(SqliteStoreTest, WalStaysSmallOverManyCommits) {
    auto store = openOk(db(), Mode::Obscured);
    std::uintmax_t largest = 0;
    // Each round changes one number and one of 50 text rows of about 200 characters, so the data
    // itself stays small while the writes add up. A WAL takes whole pages: at 4096 bytes each,
    // 3000 commits of at least one page would pass 12 MB if its space were never used again.
    for (int i = 0; i < 3000; ++i) {
        store->setFloat("currentFuel", static_cast<float>(i));
        store->setText("k" + std::to_string(i % 50), std::string(200, 'x') + std::to_string(i));
        store->commit();
        // With an error code, file_size does not throw on a missing WAL but returns the largest
        // uintmax_t. That value would stay in largest and fail the limit below, so a missing WAL
        // cannot pass as a small one.
        std::error_code ec;
        largest = std::max(largest, fs::file_size(fs::path(db()) += "-wal", ec));
    }
    EXPECT_LT(largest, 1024u * 1024u);
    store.reset();
    // The loop ends at i = 2999, a whole number that a float holds exactly.
    EXPECT_EQ(openOk(db(), Mode::Obscured)->getFloat("currentFuel"), 2999.0f);
}

// The same text is stored under two keys and read back raw, past the store, once the inner scope
// has closed it and released the file.
TEST_F(SqliteStoreTest, ObscuredValuesAreNotInClearAndTheKeyFileIsPrivate) {
    {
        auto store = openOk(db(), Mode::Obscured);
        store->setText("GDPR_Consent_Done_At", "3/14/2024 9:26:53 PM");
        store->setText("twice", "3/14/2024 9:26:53 PM");
    }
    struct stat st {};
    ASSERT_EQ(::stat(key().c_str(), &st), 0);
    // The mask drops the file type bits, leaving read and write for the owner and nothing for
    // group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    RawDb raw(db());
    auto a = raw.value("GDPR_Consent_Done_At");
    auto b = raw.value("twice");
    // A piece from the middle of the text is enough: finding it anywhere in the row would mean the
    // value was stored readable.
    std::string clear = "9:26:53";
    EXPECT_EQ(std::search(a.begin(), a.end(), clear.begin(), clear.end()), a.end());
    EXPECT_NE(a, b) << "the same value under two keys must not look the same";
}

// One row edited or replaced by hand: that value reads as absent with one log
// line naming it, everything else loads, and the row stays until rewritten.
TEST_F(SqliteStoreTest, TamperedValuesReadAsAbsentAndAreLoggedOnce) {
    struct Tamper {
        const char* what;
        std::function<void(RawDb&)> edit;
    };
    // Each edit spoils the row of level in a different way. The moved value is the interesting
    // one: its bytes were sealed properly, only under maxSpeed, so it is refused only if the key's
    // name takes part in the sealing. The last two leave something no sealing produces: no bytes
    // at all, and a text where a blob belongs.
    const Tamper tampers[] = {
        {"flipped ciphertext byte", [](RawDb& r) { auto v = r.value("level"); v.back() ^= 1; r.setValue("level", v); }},
        {"flipped nonce byte", [](RawDb& r) { auto v = r.value("level"); v[3] ^= 0x80; r.setValue("level", v); }},
        {"truncated", [](RawDb& r) { auto v = r.value("level"); v.resize(20); r.setValue("level", v); }},
        {"value moved from another key", [](RawDb& r) { r.setValue("level", r.value("maxSpeed")); }},
        {"plain row slipped in", [](RawDb& r) { r.setValue("level", {0x01, 0x00, 99, 0, 0, 0}); }},
        {"empty", [](RawDb& r) { r.exec("UPDATE prefs SET value = x'' WHERE key = 'level'"); }},
        {"text instead of bytes", [](RawDb& r) { r.exec("UPDATE prefs SET value = '7' WHERE key = 'level'"); }},
    };
    for (const auto& t : tampers) {
        SCOPED_TRACE(t.what);
        TempFolder folder;
        fs::path file = folder / "save.db";
        {
            auto store = openOk(file, Mode::Obscured);
            store->setInt("level", 7);
            store->setInt("maxSpeed", 150);
            store->setDouble("cash_Double", 1234.5);
        }
        {
            // RawDb gets a scope of its own so that it is closed before the store opens the file
            // again.
            RawDb raw(file);
            t.edit(raw);
        }
        // Has to be in place before the open, or a line logged while loading would be missed.
        LogCapture log;
        auto store = openOk(file, Mode::Obscured);
        EXPECT_FALSE(store->has("level"));
        EXPECT_EQ(store->getInt("level"), 0);
        EXPECT_EQ(store->getInt("maxSpeed"), 150);
        EXPECT_EQ(store->getDouble("cash_Double"), 1234.5);
        EXPECT_EQ(countLines(log, authFailure("level")), 1);
        // Both has and getInt have asked for the damaged key by now, and this wider fragment would
        // also match a complaint about another key. One match therefore means one line in all,
        // about level.
        EXPECT_EQ(countLines(log, "saved value"), 1);
        // Nothing is pending here, so neither this commit nor the close after it may drop the
        // unreadable row.
        store->commit();
        store.reset();
        EXPECT_TRUE(RawDb(file).hasRow("level")) << "the row is kept until the key is written again";

        store = openOk(file, Mode::Obscured);
        // Writing the key replaces the damaged row; the reset saves it and frees the file. The
        // next open must then find the value and log no complaint.
        store->setInt("level", 8);
        store.reset();
        LogCapture quiet;
        EXPECT_EQ(openOk(file, Mode::Obscured)->getInt("level"), 8);
        EXPECT_EQ(countLines(quiet, "saved value"), 0);
    }
}

// Without the key that sealed its values, a saved game is not opened and not
// written: putting the right key back brings every value back.
TEST_F(SqliteStoreTest, SavedGameWithoutItsKeyIsRefusedUntouchedAndTheKeyBringsItBack) {
    struct KeyLoss {
        const char* what;
        std::function<void(const fs::path&)> apply;
        const char* says;
    };
    // The third case has the right length of 32 bytes and the wrong content, so checking the size
    // of the key file is not enough: the store has to notice that this key does not fit the saved
    // values.
    const KeyLoss losses[] = {
        {"key file deleted", [](const fs::path& k) { fs::remove(k); }, "is missing"},
        {"key file cut short", [](const fs::path& k) { writeBytes(k, {1, 2, 3}); }, "is damaged"},
        {"another install's key", [](const fs::path& k) { writeBytes(k, std::vector<unsigned char>(32, 7)); },
         "another install's key"},
    };
    for (const auto& loss : losses) {
        SCOPED_TRACE(loss.what);
        TempFolder folder;
        const fs::path file = folder / "save.db";
        const fs::path keyFile = folder / "save.key";
        {
            auto store = openOk(file, Mode::Obscured);
            store->setInt("level", 5);
            store->setDouble("cash_Double", 123456);
            store->setBool("hasStarted", true);
        }
        // The good key is kept before the damage so that it can be put back later. The database is
        // read after the store has closed, so its bytes can be compared with those after the
        // refused open.
        const auto goodKey = readBytes(keyFile);
        loss.apply(keyFile);
        const auto dbBefore = readBytes(file);
        // In the deleted case there is no key file to read, and the refused open must not make
        // one. A fresh key would hide the loss and could not open the old values.
        const bool keyExisted = fs::exists(keyFile);
        const auto keyBefore = keyExisted ? readBytes(keyFile) : std::vector<unsigned char>{};

        // The refusal is expected, so its log lines are kept off stderr for this one call, then
        // the echo is turned on again.
        Log::setEchoToStderr(false);
        auto opened = SqliteStore::open(file, Mode::Obscured);
        Log::setEchoToStderr(true);
        EXPECT_FALSE(opened.store);
        // All three losses give the same problem code, also when a key file is present; only the
        // error text tells them apart.
        EXPECT_EQ(opened.problem, SqliteStore::Problem::KeyMissing);
        EXPECT_NE(opened.error.find(loss.says), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(keyFile.string()), std::string::npos) << opened.error;
        EXPECT_EQ(readBytes(file), dbBefore) << "the saved game must stay as it is";
        EXPECT_EQ(fs::exists(keyFile), keyExisted) << "no new key over the old game";
        if (keyExisted) {
            EXPECT_EQ(readBytes(keyFile), keyBefore);
        }

        writeBytes(keyFile, goodKey);
        auto back = openOk(file, Mode::Obscured);
        EXPECT_EQ(back->getInt("level"), 5);
        EXPECT_EQ(back->getDouble("cash_Double"), 123456);
        // An empty list shows that the refused attempt left no value damaged, including ones not
        // read above.
        EXPECT_TRUE(back->unreadableKeys().empty());
    }
}

// The counterpart of the refusal above: the save holds no values, so no value depends on the old
// key and a new one can take its place. The damaged key file is still kept under another name, and
// the caller gets one notice.
TEST_F(SqliteStoreTest, DamagedKeyFileOfAnEmptySaveIsMovedAsideAndReplaced) {
    { openOk(db(), Mode::Obscured); }
    writeBytes(key(), {1, 2, 3});
    LogCapture log;
    std::vector<std::string> notices;
    auto store = openOk(db(), Mode::Obscured, &notices);
    EXPECT_EQ(readBytes(key()).size(), 32u);
    ASSERT_EQ(notices.size(), 1u);
    int moved = 0;
    for (const auto& e : fs::directory_iterator(folder_.path())) {
        // Matches at position 0 only, which makes rfind a "starts with" test; the rest of the name
        // is left open.
        if (e.path().filename().string().rfind("save.key.corrupt-", 0) == 0) {
            ++moved;
            EXPECT_EQ(readBytes(e.path()), (std::vector<unsigned char>{1, 2, 3}));
        }
    }
    EXPECT_EQ(moved, 1);
    // Saving and reopening shows that the new key on disk is the one the store sealed with.
    store->setInt("level", 1);
    store.reset();
    EXPECT_EQ(openOk(db(), Mode::Obscured)->getInt("level"), 1);
}

// One damaged value among good ones: the others load, and the damaged key is named.
TEST_F(SqliteStoreTest, DamagedValuesAreListedByKey) {
    {
        auto store = openOk(db(), Mode::Obscured);
        store->setBool("hasStarted", true);
        store->setInt("level", 5);
    }
    {
        RawDb raw(db());
        auto v = raw.value("hasStarted");
        // Flips one bit near the end; the index needs a sealed value of at least 31 bytes, since
        // operator[] does not check.
        v[30] ^= 0x04;
        raw.setValue("hasStarted", v);
    }
    LogCapture log;
    auto store = openOk(db(), Mode::Obscured);
    EXPECT_EQ(store->unreadableKeys(), std::vector<std::string>{"hasStarted"});
    EXPECT_EQ(store->getInt("level"), 5);
}

// Plain rows have no seal to fail, so here decoding has to catch the bad ones. One row names a
// known type with a payload of 7 that is no valid Bool, the other a type number, 42, that is not
// known. Each gets its own log line, while the good row still loads.
TEST_F(SqliteStoreTest, PlainRowThatDoesNotDecodeReadsAsAbsent) {
    fs::path file = folder_ / "prefs.db";
    { openOk(file, Mode::Plain)->setText("loadingSceneName", "Earth"); }
    {
        RawDb raw(file);
        raw.setValue("bad", {0x01, static_cast<unsigned char>(ValueType::Bool), 7});
        raw.setValue("unknownType", {0x01, 42, 0});
    }
    LogCapture log;
    auto store = openOk(file, Mode::Plain);
    EXPECT_EQ(store->getText("loadingSceneName"), "Earth");
    EXPECT_FALSE(store->has("bad"));
    EXPECT_FALSE(store->has("unknownType"));
    EXPECT_EQ(countLines(log, "saved value \"bad\" could not be decoded; reading it as absent"), 1);
    EXPECT_EQ(countLines(log, "saved value \"unknownType\" could not be decoded"), 1);
}

// A file that cannot be used is kept under another name, never deleted, and
// a fresh store takes its place.
TEST_F(SqliteStoreTest, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Damage {
        const char* what;
        std::function<void(const fs::path&)> apply;
        bool keepsBytes;  // the moved file must hold exactly the old bytes
    };
    const Damage damages[] = {
        {"not a database", [](const fs::path& f) { writeBytes(f, std::vector<unsigned char>(5000, 'z')); }, true},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 // The store needs this inner scope: it must be closed before the bytes are read,
                 // so that the file is no longer in use. The 200 texts of 100 characters make
                 // 20000 bytes, enough to fill more than the two pages the damage needs.
                 auto s = openOk(f, Mode::Obscured);
                 for (int i = 0; i < 200; ++i) s->setText("k" + std::to_string(i), std::string(100, 'v'));
             }
             auto bytes = readBytes(f);
             // An assertion inside a lambda leaves only the lambda. The file would then stay
             // undamaged and the checks on the moved file would fail.
             ASSERT_GT(bytes.size(), 8192u);
             // Overwrites 4088 bytes, from offset 4104 up to 8192. The first page stays whole, so
             // the file still looks like a database at its start and the damage has to be found
             // further in.
             std::fill(bytes.begin() + 4096 + 8, bytes.begin() + 8192, 0xA5);  // second page
             writeBytes(f, bytes);
         },
         true},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        TempFolder folder;
        fs::path file = folder / "save.db";
        d.apply(file);
        // Read after the damage was done: the moved file has to match the damaged bytes, not the
        // earlier good ones.
        auto before = d.keepsBytes ? readBytes(file) : std::vector<unsigned char>{};

        LogCapture log;
        std::vector<std::string> notices;
        auto store = openOk(file, Mode::Obscured, &notices);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->all().empty());
        ASSERT_EQ(notices.size(), 1u);

        fs::path moved;
        for (const auto& e : fs::directory_iterator(folder.path())) {
            if (e.path().filename().string().rfind("save.db.corrupt-", 0) == 0) moved = e.path();
        }
        // The new name must be known before the log and the notice can be searched for it; both
        // have to tell where the old file went.
        ASSERT_FALSE(moved.empty());
        EXPECT_TRUE(log.contains("moved it to \"" + moved.string() + "\""));
        EXPECT_NE(notices[0].find(moved.string()), std::string::npos);
        if (d.keepsBytes) {
            EXPECT_EQ(readBytes(moved), before);
        }

        store->setInt("level", 1);
        store.reset();
        EXPECT_EQ(openOk(file, Mode::Obscured)->getInt("level"), 1);
    }
}

// A file that cannot be read right now, or that is not a saved game of ours,
// is never moved aside or replaced: the open fails, says why, and every file
// stays as it was.
TEST_F(SqliteStoreTest, FilesThatCannotBeReadOrAreForeignAreLeftUntouched) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> apply;
        SqliteStore::Problem problem;
        const char* says;
    };
    // Makes a case out of an edit to a real saved game. The returned lambda copies edit, because
    // the reference parameter may refer to a temporary that is gone by the time the case runs.
    auto withGame = [](const std::function<void(RawDb&)>& edit) {
        return [edit](const fs::path& f) {
            { openOk(f, Mode::Obscured)->setInt("level", 5); }
            RawDb raw(f);
            edit(raw);
        };
    };
    // The first two cannot be read at all and give Unreadable. The others are healthy databases
    // with something in the schema that a saved game does not have, and give Refused with the name
    // of the odd item in the error. The last one is built from nothing by RawDb, with a third
    // column in prefs.
    const Case cases[] = {
        {"a folder in its place", [](const fs::path& f) { fs::create_directory(f); }, SqliteStore::Problem::Unreadable,
         "could not open"},
        {"no permission to read it",
         [](const fs::path& f) {
             { openOk(f, Mode::Obscured)->setInt("level", 5); }
             fs::permissions(f, fs::perms::none);
         },
         SqliteStore::Problem::Unreadable, "could not open"},
        {"a trigger",
         withGame([](RawDb& r) {
             r.exec("CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs WHERE key = 'level'; END");
         }),
         SqliteStore::Problem::Refused, "trigger \"t\""},
        {"a view", withGame([](RawDb& r) { r.exec("CREATE VIEW v AS SELECT key FROM prefs"); }),
         SqliteStore::Problem::Refused, "view \"v\""},
        {"another table", withGame([](RawDb& r) { r.exec("CREATE TABLE extra (x)"); }), SqliteStore::Problem::Refused,
         "table \"extra\""},
        {"an index", withGame([](RawDb& r) { r.exec("CREATE INDEX i ON prefs (value)"); }),
         SqliteStore::Problem::Refused, "index \"i\""},
        {"its table of another shape",
         [](const fs::path& f) { RawDb(f).exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value BLOB, more)"); },
         SqliteStore::Problem::Refused, "another shape"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path file = folder / "save.db";
        c.apply(file);
        if (c.problem == SqliteStore::Problem::Unreadable && std::string(c.what).find("permission") != std::string::npos &&
            ::access(file.c_str(), R_OK) == 0) {
            continue;  // root reads it anyway; the driver tests cover this as another user
        }
        // Takes each name with its bytes. Folders and files without read permission get empty
        // bytes, so for those only the name is compared.
        std::vector<std::pair<std::string, std::vector<unsigned char>>> before;
        for (const auto& e : fs::directory_iterator(folder.path())) {
            before.emplace_back(e.path().filename().string(),
                                fs::is_regular_file(e.path()) && ::access(e.path().c_str(), R_OK) == 0
                                    ? readBytes(e.path())
                                    : std::vector<unsigned char>{});
        }
        LogCapture log;
        auto opened = SqliteStore::open(file, Mode::Obscured);
        EXPECT_FALSE(opened.store);
        EXPECT_EQ(opened.problem, c.problem);
        EXPECT_NE(opened.error.find(c.says), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(file.string()), std::string::npos) << opened.error;
        std::vector<std::pair<std::string, std::vector<unsigned char>>> after;
        for (const auto& e : fs::directory_iterator(folder.path())) {
            if (e.path().filename().string().find("-shm") != std::string::npos ||
                e.path().filename().string().find("-wal") != std::string::npos) {
                continue;  // SQLite's own companions of a WAL file being read
            }
            after.emplace_back(e.path().filename().string(),
                               fs::is_regular_file(e.path()) && ::access(e.path().c_str(), R_OK) == 0
                                   ? readBytes(e.path())
                                   : std::vector<unsigned char>{});
        }
        // The companion files are left out on this side too; otherwise one that came or went with
        // the open would count as a change.
        std::erase_if(before, [](const auto& f) {
            return f.first.find("-shm") != std::string::npos || f.first.find("-wal") != std::string::npos;
        });
        // A directory is listed in no fixed order, so both lists are sorted before they are
        // compared.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before) << "no file moved, made or changed";
    }
}

// The parent folder does not exist, so neither a database nor a key can be made there, and the
// open has to fail with an error instead of a store.
TEST_F(SqliteStoreTest, NoUsableFolderIsAnErrorNamingTheFile) {
    auto opened = SqliteStore::open(folder_ / "missing" / "save.db", Mode::Plain);
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find("save.db"), std::string::npos) << opened.error;
}

// What a store's folder holds on disk right now, as a game killed at this
// moment would leave it: the database, its WAL and the key, copied elsewhere
// and opened there (the store itself keeps its file locked).
std::unique_ptr<SqliteStore> openCopyOnDisk(const fs::path& file, const TempFolder& into) {
    // Committed values may still be in the WAL alone, so copying only the database could show an
    // older state. After a clean close there may be no WAL, hence the check.
    for (const char* suffix : {"", "-wal"}) {
        fs::path from = fs::path(file) += suffix;
        if (fs::exists(from)) fs::copy_file(from, fs::path(into / "save.db") += suffix);
    }
    // Turns save.db into save.key; without its key the copy would be refused.
    fs::copy_file(fs::path(file).replace_extension(".key"), into / "save.key");
    // The store works on files inside the given folder, so that folder must outlive it; the caller
    // declares the folder first for this reason.
    return openOk(into / "save.db", Mode::Obscured);
}

// The disk fills up: no file of this process may grow past its size now.
class DiskFull {
public:
    // A write past the limit raises SIGXFSZ, which ends the process by default. Ignoring it turns
    // the write into an ordinary error that the store can handle. The limit in force now is kept
    // for stop.
    DiskFull() {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
    }
    // Lifts the limit even when a test leaves early; a limit left behind would break the writes of
    // later tests. Calling stop twice does no harm, as it sets the same saved values again.
    ~DiskFull() { stop(); }
    // Lowers only the soft limit. The hard limit stays as it was, since an ordinary process can
    // raise its soft limit again only up to the hard one.
    void start(std::uintmax_t bytes) {
        rlimit tight = saved_;
        tight.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    void stop() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// A commit that cannot be written keeps everything pending, warns once per
// run of failures, and the next commit after the fault is gone writes it all;
// what was committed before is untouched, and a commit is all or nothing.
TEST_F(SqliteStoreTest, FailedCommitIsRetriedWithNothingLost) {
    fs::path file = db();
    auto store = openOk(file, Mode::Obscured);
    store->setInt("level", 3);
    store->setText("old", "kept");
    store->commit();

    LogCapture log;
    {
        DiskFull disk;
        // The limit is the present size of the WAL, so the next commit cannot append to it. It
        // holds for each file the process writes, not for the WAL alone.
        disk.start(fs::file_size(fs::path(file) += "-wal"));
        // One removal, ten new keys and one changed value make the 12 pending changes counted
        // below.
        store->remove("old");
        for (int i = 0; i < 10; ++i) store->setInt("k" + std::to_string(i), i);
        store->setInt("level", 4);
        store->commit();
        EXPECT_TRUE(store->commitFailing());
        // k0 is already pending, so this replaces its value and the count stays at 12. The commit
        // after it fails as well, but in the same run of failures, so it must not warn again.
        store->setInt("k0", 100);  // a change made while failing
        store->commit();
        // The limit has to go before the copy below, which writes files of its own.
        disk.stop();
    }
    EXPECT_EQ(store->pendingChanges(), 12u);
    EXPECT_EQ(countLines(log, "could not write saved values"), 1) << "one warning per run of failures";
    EXPECT_EQ(store->getInt("k0"), 100);
    {
        // Nothing of the failed commits reached the file.
        TempFolder copy;
        auto onDisk = openCopyOnDisk(file, copy);
        EXPECT_EQ(onDisk->getInt("level"), 3);
        EXPECT_EQ(onDisk->getText("old"), "kept");
        EXPECT_FALSE(onDisk->has("k0"));
    }

    // No value is set again before this call: the store must still hold all 12 changes and write
    // them in one go.
    store->commit();
    EXPECT_FALSE(store->commitFailing());
    EXPECT_EQ(store->pendingChanges(), 0u);
    EXPECT_TRUE(log.contains("written to"));
    store.reset();

    auto reader = openOk(file, Mode::Obscured);
    EXPECT_EQ(reader->getInt("level"), 4);
    EXPECT_FALSE(reader->has("old"));
    EXPECT_EQ(reader->getInt("k0"), 100);
    // Starts at 1 because k0 was changed to 100 and is checked above.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(reader->getInt("k" + std::to_string(i)), i);
}

// A child process writes and commits in a loop and is killed at a random
// moment: the file always opens, nothing is moved aside, nothing fails to
// authenticate, and the values are those of one complete commit, the last or
// the one after the last the child reported.
TEST_F(SqliteStoreTest, KilledWriterNeverCorruptsTheFile) {
    constexpr int kKeys = 10;
    { openOk(db(), Mode::Obscured); }  // the key file exists before the children start
    std::mt19937 rng(std::random_device{}());
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The child reports each finished commit through this pipe, so the parent knows how far it
        // came even though the child is killed.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Log::setEchoToStderr(false);
            auto opened = SqliteStore::open(db(), Mode::Obscured);
            if (!opened.store) ::_exit(2);
            // Counts on from the number the last round saved, so a value left over from an earlier
            // round cannot pass for a new one.
            int start = opened.store->getInt("round");
            // Lets the child end by itself if the parent dies before killing it.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            for (int i = start + 1; std::chrono::steady_clock::now() < deadline; ++i) {
                opened.store->setInt("round", i);
                for (int k = 0; k < kKeys; ++k) {
                    // Ties each text to its commit by number and by length: commit 310 writes
                    // "310" and 60 dots. Lengths from 50 to 349 dots keep changing the row sizes,
                    // and a mix of two commits shows up in the final check.
                    opened.store->setText("k" + std::to_string(k), std::to_string(i) + std::string(50 + i % 300, '.'));
                }
                opened.store->commit();
                if (opened.store->commitFailing()) ::_exit(3);
                // Reports only after the commit has succeeded. A kill between the two leaves a
                // commit that was saved but not reported, which is why the check below also
                // accepts last + 1.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        int first = 0;
        // Waits for the first commit, so the kill hits a child that is writing and not one still
        // opening its file.
        ASSERT_EQ(::read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first)) << "child did not start";
        // Up to 150 ms, so that the kill can land at any point of a commit over the rounds.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150000)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that ended by itself proves nothing about being killed; its exit code then tells
        // why: 2 open, 3 commit, 4 report.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended early with " << WEXITSTATUS(status);
        int last = first;
        // Reads the reports still waiting in the pipe and keeps the last one. The loop ends
        // because the child is dead and the parent has closed its own write end; with that end
        // open, read would wait for ever.
        for (int n; ::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) last = n;
        ::close(fds[0]);

        LogCapture log;
        std::vector<std::string> notices;
        auto store = openOk(db(), Mode::Obscured, &notices);
        ASSERT_TRUE(store);
        // A notice here would mean that a file was moved aside, and a fresh store would then hide
        // the loss.
        EXPECT_TRUE(notices.empty());
        EXPECT_EQ(countLines(log, "saved value"), 0);
        int saved = store->getInt("round");
        EXPECT_TRUE(saved == last || saved == last + 1) << saved << " after last reported " << last;
        // All ten texts must come from the same commit as the round number; a single older or
        // newer one means that a commit was split.
        for (int k = 0; k < kKeys; ++k) {
            EXPECT_EQ(store->getText("k" + std::to_string(k)),
                      std::to_string(saved) + std::string(50 + saved % 300, '.'));
        }
    }
    // Checks the database structure itself once all rounds are over, as damage there need not show
    // in the values read above.
    EXPECT_EQ(RawDb(db()).integrityCheck(), "ok");
}

}  // namespace
