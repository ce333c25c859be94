#pragma once

#include "platform/store/PreferencesStore.hpp"

// Where the game reaches its two stores. Until the app installs its own
// (file-backed) stores, both are built-in MemoryStores. Installed stores are
// not owned: whoever installs them keeps them alive until it installs others
// (or nullptr) again.
struct Stores {
    // The saved game (obscured in the desktop build); read many times a frame,
    // so one pointer read once install() or resetForTests() has run.
    static PreferencesStore& game() { return gameStore_ != nullptr ? *gameStore_ : builtinGame(); }
    static PreferencesStore& plain();  // the plain store ("loadingSceneName")

    // nullptr puts the built-in MemoryStore back for that role.
    static void install(PreferencesStore* game, PreferencesStore* plain);

    // Commits both stores (what changed since their last commit).
    static void commitAll();
    // Whether either store holds a change that should not wait for the commit
    // timer (see PreferencesStore::hasUrgentChanges).
    static bool hasUrgentChanges();

    // Fresh, empty built-in MemoryStores in both roles.
    static void resetForTests();

private:
    static PreferencesStore& builtinGame();                // before install(): the built-in store
    static inline PreferencesStore* gameStore_ = nullptr;  // what install() put in the game's role
};
