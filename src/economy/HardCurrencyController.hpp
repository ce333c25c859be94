#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class BoostQueries;
class Label;

// Treats and the timed boosts they buy. A boost is stored only as its end time
// (date-time text); it runs while that time lies ahead of the game's clock.
// The controller also keeps the treat and cash read-outs of the heads-up display
// and the boost indicators up to date.
class HardCurrencyController : public Component, public Published<HardCurrencyController> {
public:
    enum class BoostKind { income, fuelTank };

    // One purchase button: what it costs in treats and what it grants.
    struct BoostOffer {
        BoostKind kind;
        int hours;
        int treats;
    };
    // The six buttons' offers (set by the scene from its data); the defaults are the game's.
    BoostOffer incomeBoost_2hr{BoostKind::income, 2, 125};
    BoostOffer incomeBoost_4hr{BoostKind::income, 4, 200};
    BoostOffer incomeBoost_12hr{BoostKind::income, 12, 550};
    BoostOffer tankBoost_2hr{BoostKind::fuelTank, 2, 175};
    BoostOffer tankBoost_4hr{BoostKind::fuelTank, 4, 325};
    BoostOffer tankBoost_12hr{BoostKind::fuelTank, 12, 850};

    static bool isBoostStillActive(const std::string& endTimeText);
    static bool isIncomeBoostActive();
    static bool isFuelTankBoostActive();
    static bool isRefuelBoostActive();
    // The saved game's question whether a boost runs (DataController's sums), answered by the
    // two above; the session puts it in the engine's services. Lives as long as the program.
    static BoostQueries& boostQueries();

    // Extend a boost by `hours`. Without a ready clock the hours are kept and
    // added as soon as a clock is ready (applyPendingBoosts), so hours that were
    // paid for are never lost.
    static void activeIncomeBoost(int hours);
    static void activeFuelTankBoost(int hours);
    static void activeRefuelBoost(int hours);
    // Hours kept for a clock that was not ready; they start when it is.
    static void applyPendingBoosts();

    // "H:M" of the time left (minutes without a leading zero), empty when the
    // boost is not running or the clock is not ready.
    static std::string getRemainingTime(const std::string& endTimeText);

    // The new end time of a boost extended by `hours`: from its current end
    // while it runs, else from now. Unchanged when the clock is not ready.
    static std::string addHours(const std::string& endTimeText, int hours);

    // The bundles' contents, from saved values alone, so they are granted in
    // full in any scene: boosts, a full tank and silo, treats.
    static void grantStarterBundle();
    static void grantBundle1();

    Label* hardCurrencyCountLabel = nullptr;     // treats on the store screen
    Label* hardCurrencyCountLabelHud = nullptr;  // treats on the heads-up display
    Label* softCurrencyCountHud = nullptr;       // cash
    Label* incomeBoostRemainingTime = nullptr;
    Label* tankBoostRemainingTime = nullptr;
    GameObject* incomeBoostButton = nullptr;  // shown while the income boost runs
    GameObject* tankBoostButton = nullptr;    // shown while the fuel-tank boost runs
    float updateDT = 0;
    float updateInterval = 0.5f;

    void awake() override { publish(); }
    void update(float dt) override;

    void incomeBoost_2hr_OnClick() { buy(incomeBoost_2hr); }
    void incomeBoost_4hr_OnClick() { buy(incomeBoost_4hr); }
    void incomeBoost_12hr_OnClick() { buy(incomeBoost_12hr); }
    void tankBoost_2hr_OnClick() { buy(tankBoost_2hr); }
    void tankBoost_4hr_OnClick() { buy(tankBoost_4hr); }
    void tankBoost_12hr_OnClick() { buy(tankBoost_12hr); }

    void giveStarterBundle() { grantStarterBundle(); }
    void giveBundle1() { grantBundle1(); }

    // At launch: the boost indicators hide until the next refresh.
    void hideButtons();

    // The boost indicators and their remaining-time labels.
    void refreshBoosts();

private:
    void buy(const BoostOffer& offer);
    static void grantBundle(int hours, int treats);

    // What the treat and cash counters show.
    bool countsShown_ = false;
    long long shownTreats_ = 0;
    double shownCash_ = 0;
};
