/*
 * Checks that Stores hands out two separate stores, lets a test swap in its own through install,
 * and passes commitAll on to whichever are installed. Installing null brings the built-in ones
 * back with their values intact.
 */
#include "platform/store/Stores.hpp"

#include <gtest/gtest.h>

#include "platform/store/MemoryStore.hpp"

namespace {

// Counts commits and leaves the rest to the base class.
class CountingStore : public PreferencesStore {
public:
    void commit() override { ++commits; }
    int commits = 0;
};

class StoresTest : public ::testing::Test {
protected:
    // The stores are reached through static calls and outlive a test, so values are cleared on
    // both sides of it.
    void SetUp() override { Stores::resetForTests(); }
    void TearDown() override { Stores::resetForTests(); }
};

TEST_F(StoresTest, BuiltInStoresAreSeparateAndResetEmpties) {
    Stores::game().setInt("level", 3);
    Stores::plain().setText("loadingSceneName", "Earth");
    EXPECT_NE(&Stores::game(), &Stores::plain());
    EXPECT_FALSE(Stores::plain().has("level"));
    EXPECT_FALSE(Stores::game().has("loadingSceneName"));
    Stores::commitAll();
    EXPECT_EQ(Stores::game().getInt("level"), 3);

    Stores::resetForTests();
    EXPECT_TRUE(Stores::game().all().empty());
    EXPECT_TRUE(Stores::plain().all().empty());
}

TEST_F(StoresTest, InstalledStoresServeAndCommitUntilUninstalled) {
    Stores::game().setInt("level", 3);
    // Stores refers to these very objects, so they must be uninstalled before they leave scope.
    CountingStore game, plain;
    Stores::install(&game, &plain);
    EXPECT_EQ(&Stores::game(), &game);
    EXPECT_EQ(&Stores::plain(), &plain);
    Stores::commitAll();
    EXPECT_EQ(game.commits, 1);
    EXPECT_EQ(plain.commits, 1);

    Stores::install(&game, &game);  // one store in both roles commits once
    Stores::commitAll();
    // One more than before; a commit per role would have made it 3.
    EXPECT_EQ(game.commits, 2);

    Stores::install(nullptr, nullptr);
    EXPECT_NE(&Stores::game(), &game);
    EXPECT_EQ(Stores::game().getInt("level"), 3) << "the built-in store is back as it was";
}

}  // namespace
