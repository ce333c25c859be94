#pragma once

#include "platform/store/PreferencesStore.hpp"

// A store that lives in memory only: for tests, and the stand-in the game
// uses until a file-backed store is installed. commit() writes nothing; it
// only forgets which keys changed.
class MemoryStore final : public PreferencesStore {
public:
    void commit() override;
};
