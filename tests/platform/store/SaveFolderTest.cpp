/*
 * Checks where saved games go and what is created there: choosing the folder from the environment,
 * making it, and opening the pair of stores inside it. `EnvVar` swaps HOME or XDG_DATA_HOME for
 * the length of a scope, so results do not depend on the user running the tests. The desktop store
 * test writes through both stores, closes them to save and to release their files, looks at the
 * raw rows with `RawDb`, and then opens the pair again.
 */
#include "platform/store/SaveFolder.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "StoreTestFiles.hpp"
#include "platform/engine/Log.hpp"
#include "platform/store/MemoryStore.hpp"
#include "platform/store/SqliteStore.hpp"

namespace fs = std::filesystem;

namespace {

// Sets (or unsets) an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before the change, because `setenv` may invalidate the pointer that `getenv`
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    // A variable that was unset before is unset again, not left behind as an empty string.
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Kept as a pointer and used again in the destructor, so the name must outlive the object; the
    // tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SaveFolder, LocateFollowsExplicitThenXdgThenHome) {
    struct Case {
        const char* what;
        std::optional<std::string> xdg;
        const char* explicitFolder;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and falls back to HOME. An explicit
    // folder is used as given, without `rocket-colony` added.
    const Case cases[] = {
        {"XDG_DATA_HOME set", "/data/xdg", "", "/data/xdg/rocket-colony"},
        {"XDG_DATA_HOME unset", std::nullopt, "", "/home/pilot/.local/share/rocket-colony"},
        {"XDG_DATA_HOME empty", "", "", "/home/pilot/.local/share/rocket-colony"},
        {"XDG_DATA_HOME relative", "data", "", "/home/pilot/.local/share/rocket-colony"},
        {"explicit folder wins", "/data/xdg", "/tmp/my saves", "/tmp/my saves"},
    };
    EnvVar home("HOME", "/home/pilot");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(SaveFolder::locate(c.explicitFolder), fs::path(c.expected));
    }
}

TEST(SaveFolder, PrepareCreatesAPrivateFolderAndRejectsAFile) {
    TempFolder tmp;
    EnvVar xdg("XDG_DATA_HOME", (tmp / "share").string());
    auto made = SaveFolder::prepare();
    ASSERT_TRUE(made.ok()) << made.error;
    // The test makes neither `share` nor the folder below it, so `prepare` has to create both
    // levels.
    EXPECT_EQ(made.path, tmp / "share" / "rocket-colony");
    struct stat st {};
    ASSERT_EQ(::stat(made.path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits; 0700 leaves access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(SaveFolder::prepare().ok()) << "an existing folder is fine";

    writeBytes(tmp / "plainfile", {1});
    auto bad = SaveFolder::prepare(tmp / "plainfile");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("plainfile"), std::string::npos) << bad.error;
}

TEST(SaveFolder, DesktopStoresAreAnObscuredGameAndAPlainStore) {
    TempFolder tmp;
    {
        auto stores = openDesktopStores(tmp.path());
        EXPECT_TRUE(stores.messages.empty());
        ASSERT_NE(dynamic_cast<SqliteStore*>(stores.game.get()), nullptr);
        ASSERT_NE(dynamic_cast<SqliteStore*>(stores.plain.get()), nullptr);
        stores.game->setText("lastTimestamp", "clear-text-marker");
        stores.plain->setText("loadingSceneName", "SpaceStation");
        stores.game->commit();
        stores.plain->commit();
    }
    EXPECT_TRUE(fs::exists(tmp / "save.key"));
    // `std::search` returns the end when it finds nothing, so the marker must be missing from the
    // game's row while the scene name further down must be found in the plain one.
    auto game = RawDb(tmp / "save.db").value("lastTimestamp");
    std::string marker = "clear-text-marker";
    EXPECT_EQ(std::search(game.begin(), game.end(), marker.begin(), marker.end()), game.end());
    auto plain = RawDb(tmp / "prefs.db").value("loadingSceneName");
    std::string scene = "SpaceStation";
    EXPECT_NE(std::search(plain.begin(), plain.end(), scene.begin(), scene.end()), plain.end());

    auto again = openDesktopStores(tmp.path());
    EXPECT_EQ(again.game->getText("lastTimestamp"), "clear-text-marker");
    EXPECT_EQ(again.plain->getText("loadingSceneName"), "SpaceStation");
}

TEST(SaveFolder, UnopenableStoresAreAnErrorAndNoStore) {
    TempFolder tmp;
    LogCapture log;
    auto stores = openDesktopStores(tmp / "does-not-exist");
    EXPECT_FALSE(stores.ok());
    // Neither store is handed out, so a caller does not end up with half a pair.
    EXPECT_FALSE(stores.game || stores.plain);
    EXPECT_EQ(stores.problem, SqliteStore::Problem::Unreadable);
    EXPECT_NE(stores.error.find("save.db"), std::string::npos) << stores.error;
}

}  // namespace
