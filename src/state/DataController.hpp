#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "state/Saved.hpp"
#include "state/SavedValues.hpp"

// What the headless driver and the debug tools know of one saved value.
struct SavedKeyInfo {
    std::string_view property;  // the name the game reaches it by
    std::string_view key;       // the store key
    ValueType type;
};

// The saved game. Each saved value is a class-wide property named after its
// key; the controller sets up a new game, folds older saved forms into the
// current one and computes the few values derived from the saved state.
// GameController and SpaceSceneController build on it.
class DataController : public Component {
public:
#define RC_DECLARE_SAVED(T, name, key) static inline Saved<T> name{key};
    RC_SAVED_VALUES(RC_DECLARE_SAVED)
#undef RC_DECLARE_SAVED

    // Every saved value, in the order of the saved-state tables.
    static std::span<const SavedKeyInfo> savedKeys();
    // By property name first ("cash" is the balance), then by store key ("cash_Double");
    // nullptr when neither matches.
    static const SavedKeyInfo* findSavedKey(std::string_view keyOrProperty);

    void setupNewGame();
    void converstions();

    static void addCash(double amount, bool canApplyIncomeBoost);
    static void deductCash(double amount);
    static float getMaxSiloSize();
    static bool getTutorialShown(int tutorialPanelIndex);
    // The ids of the shown tutorial panels, sorted (what getTutorialShown looks in).
    static const std::vector<int>& tutorialShownIds();
    static void setTutorialShown(int tutorialPanelIndex);
    static double getTotalOfflineEarning_PerSecond();
    static double getTotalOfflineEarning_PerDay();

    // Every game earns 1,000 a day before any colony: 1000 / (60 * 60 * 24).
    static constexpr double baseIncomePerSecond = 0.011574074074074073;
};
