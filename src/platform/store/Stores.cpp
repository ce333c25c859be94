/*
 * Keeps one lazily created state with two owned in-memory stores and two non-owning pointers
 * saying which store fills each role. Installing re-aims those pointers and mirrors the game one
 * into gameStore_, which the header's inline accessor reads, so the two must change together.
 */
#include "platform/store/Stores.hpp"

#include <memory>

#include "platform/store/MemoryStore.hpp"

namespace {
struct StoresState {
    std::unique_ptr<MemoryStore> builtinGame = std::make_unique<MemoryStore>();
    std::unique_ptr<MemoryStore> builtinPlain = std::make_unique<MemoryStore>();
    PreferencesStore* game = builtinGame.get();
    PreferencesStore* plain = builtinPlain.get();
};

StoresState& state() {
    static StoresState s;
    return s;
}
}  // namespace

PreferencesStore& Stores::builtinGame() { return *state().game; }

PreferencesStore& Stores::plain() { return *state().plain; }

void Stores::install(PreferencesStore* game, PreferencesStore* plain) {
    auto& s = state();
    s.game = game ? game : s.builtinGame.get();
    s.plain = plain ? plain : s.builtinPlain.get();
    gameStore_ = s.game;
}

void Stores::commitAll() {
    auto& s = state();
    s.game->commit();
    // One store may fill both roles; the comparison keeps it from being committed twice.
    if (s.plain != s.game) s.plain->commit();
}

bool Stores::hasUrgentChanges() {
    auto& s = state();
    return s.game->hasUrgentChanges() || s.plain->hasUrgentChanges();
}

void Stores::resetForTests() {
    auto& s = state();
    // Replacing the built-ins destroys the old ones, so pointers to them dangle until re-aimed
    // below.
    s.builtinGame = std::make_unique<MemoryStore>();
    s.builtinPlain = std::make_unique<MemoryStore>();
    s.game = s.builtinGame.get();
    s.plain = s.builtinPlain.get();
    gameStore_ = s.game;
}
