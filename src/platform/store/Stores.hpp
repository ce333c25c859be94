#pragma once

#include "platform/store/PreferencesStore.hpp"

// Where the game reaches its two stores. Until the app installs its own
// (file-backed) stores, both are built-in MemoryStores. Installed stores are
// not owned: whoever installs them keeps them alive until it installs others
// (or nullptr) again.
struct Stores {
    static PreferencesStore& game();   // the saved game (obscured in the desktop build)
    static PreferencesStore& plain();  // the plain store ("loadingSceneName")

    // nullptr puts the built-in MemoryStore back for that role.
    static void install(PreferencesStore* game, PreferencesStore* plain);

    // The end-of-frame commit of both stores; also called on focus loss and quit.
    static void commitAll();

    // Fresh, empty built-in MemoryStores in both roles.
    static void resetForTests();
};
