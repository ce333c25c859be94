/*
 * Keeps the rules of the saved game: starting it anew, folding older amounts into the current
 * ones, and the sums for cash, silo size, offline income and shown tutorial panels. The saved
 * values are class-wide, so the methods share one state whichever controller calls them. What
 * concerns the colonies goes through ColonyTable, whose rows refer back to these same values, and
 * boosts are asked of BoostQueries at the moment of each sum.
 */
#include "state/DataController.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "platform/values/TextFormat.hpp"
#include "state/BoostQueries.hpp"
#include "state/ColonyTable.hpp"

namespace {

// Chosen at compile time from the exact type. A type without a branch of its own is reported as
// Text, so a new kind of saved value needs one here.
template <class T>
constexpr ValueType valueTypeOf() {
    if constexpr (std::is_same_v<T, int32_t>) return ValueType::Int;
    else if constexpr (std::is_same_v<T, float>) return ValueType::Float;
    else if constexpr (std::is_same_v<T, double>) return ValueType::Double;
    else if constexpr (std::is_same_v<T, Decimal>) return ValueType::Decimal;
    else if constexpr (std::is_same_v<T, bool>) return ValueType::Bool;
    else return ValueType::Text;
}

// Expands the same list that declares the properties, so the table and the properties can't drift
// apart. #name turns the property's name into text, and the trailing comma lets the entries form
// one array, whose size is deduced.
#define RC_KEY_INFO(T, name, key) SavedKeyInfo{#name, key, valueTypeOf<T>()},
constexpr std::array savedKeyTable{RC_SAVED_VALUES(RC_KEY_INFO)};
#undef RC_KEY_INFO

}  // namespace

std::span<const SavedKeyInfo> DataController::savedKeys() { return savedKeyTable; }

// Two full passes make a property name win wherever it stands. A single pass testing both would
// let an earlier entry's key hide a later entry's property.
const SavedKeyInfo* DataController::findSavedKey(std::string_view keyOrProperty) {
    for (const auto& info : savedKeyTable) {
        if (info.property == keyOrProperty) return &info;
    }
    for (const auto& info : savedKeyTable) {
        if (info.key == keyOrProperty) return &info;
    }
    return nullptr;
}

void DataController::setupNewGame() {
    // On the first start the remote variables in the store can only be what the ad network
    // delivered in this run (it often answers before the launch scene sets the game up):
    // they are kept. A later new game (a reset) empties them, so they are fetched again.
    const bool firstStart = !hasStarted;
    // firstStart has to be read before this line; afterwards each start would look like a later
    // one and the delivered remote variables would be emptied.
    hasStarted = true;

    level = 1;
    maxFuel = 20.0f;
    maxSilo = 500.0f;
    currentSilo = 500.0f;
    siloSpeed = 0.05f;
    maxSpeed = 10;
    speedBonus = 0;
    offlineCashBonus = 0;
    baseID = 1;
    siloUpgradeLevel = 0;
    speedUpgradeLevel = 0;
    maxDistance = Decimal(10);
    go_attempts = Decimal(0);
    justLeveledUp = false;
    launchCashEarn = 0.0;

    cash = 1000.0;

    // The row is const but landed is a reference, so this writes the saved flag. Afterwards
    // firstUnvisited gives the first colony again.
    for (const ColonyRow& colony : ColonyTable::all()) colony.landed = false;
    isGameFinished = false;

    for (const ColonyRow& colony : ColonyTable::all()) colony.level = 0;
    for (const ColonyRow& colony : ColonyTable::all()) colony.systemLevel = 0;
    for (const ColonyRow& colony : ColonyTable::all()) colony.income = 0.0;

    lastTimestamp = std::string();
    offlineEarningDue = 0.0;
    offlineEarningFuel = 0.0f;
    offlineEarningAwaySeconds = 0.0f;
    lastDailyReward = -1;
    hardCurrency = 50;
    refuelBoostEnd = std::string();
    incomeBoostEnd = std::string();
    fuelTankBoostEnd = std::string();
    lastSpecialFuelBoostTimeStamps = std::string();
    specialFuelReserve = 0;
    specialFuelFreeFill = 0;
    hasShownSpaceRV = false;
    randomRVCollectCount = 0;
    TT_RV_WatchCount = 0;
    TTCoolDownFinishTimeStamps = std::string();
    TT_LastPerfLvl = 0;

    tutorialShown = std::string();
    latestTutorialFinishedID = 0;
    SpecialFuelRVTutorialDone = false;

    soundOn = true;
    vibrateOn = true;
    reviewRequested = false;
    isPlayingAd = false;
    isJustFinishedAd = false;
    isJustFinishedLaunch = false;
    if (!firstStart) {
        interstitial_shown = std::string();
        min_level_show_ad = std::string();
        interstitial_delay = std::string();
        experiment_group = std::string();
    }
    Starter_Bundle_Purchased = false;
    gameVersion = 10702.0f;
}

// Can run repeatedly: an older amount is added once and then zeroed. With 250 in the older form
// and 1000 in the current one, the first call leaves 0 and 1250, and the second changes nothing.
void DataController::converstions() {
    struct Pair {
        Saved<Decimal>& older;
        Saved<double>& current;
    };
    const auto convert = [](const Pair& p) {
        Decimal older = p.older;
        if (older > Decimal(0)) {
            // Adds instead of overwriting, because the current value may already hold earnings of
            // its own.
            p.current = p.current + older.toDouble();
            p.older = Decimal(0);
        }
    };
    convert({cash_Decimal, cash});
    for (const ColonyRow& colony : ColonyTable::all()) convert({colony.olderIncome, colony.income});
}

void DataController::addCash(double amount, bool canApplyIncomeBoost) {
    const BoostQueries* boosts = BoostQueries::current();
    // The pointer is tested before the call because current() gives nullptr when nobody can
    // answer. With 1000 in the balance, adding 300 gives 1600 during the boost and 1300 otherwise,
    // or whenever the caller passes false.
    if (canApplyIncomeBoost && boosts && boosts->isIncomeBoostActive()) {
        cash = (amount + amount) + cash;
    } else {
        cash = cash + amount;
    }
}

// Doesn't compare with the balance: taking 1200 from 1000 leaves -200, so the caller settles
// beforehand whether the price can be paid.
void DataController::deductCash(double amount) { cash = cash - amount; }

// The doubling is in the result only; maxSilo stays as saved. A silo of 500 reads as 1000 during
// the boost and as 500 again on the first call after it.
float DataController::getMaxSiloSize() {
    float silo = maxSilo;
    const BoostQueries* boosts = BoostQueries::current();
    if (boosts && boosts->isFuelTankBoostActive()) return silo + silo;
    return silo;
}

namespace {

// The shown tutorial panels as a sorted list of ids, parsed again only when the
// saved text changed: the tutorial asks about every panel several times a second.
struct ShownPanels {
    std::string text;
    std::vector<int> ids;

    // The returned list is the cache itself and is rewritten when a call brings a different text.
    const std::vector<int>& of(std::string_view shown) {
        if (shown == text) return ids;
        text.assign(shown);
        ids.clear();
        std::string_view rest = shown;
        while (true) {
            const auto comma = rest.find(',');
            const std::string_view item = rest.substr(0, comma);
            // Only an id written the way setTutorialShown writes it counts ("7", not "07" or " 7").
            int id = 0;
            // from_chars skips no blanks and may stop early, so the end check turns away "7x" and
            // the comparison with the rewritten number turns away "07". An empty text yields one
            // empty item, which fails to parse and adds no id.
            const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
            if (ec == std::errc() && end == item.data() + item.size() && TextFormat::toString(id) == item)
                ids.push_back(id);
            // Must come before the prefix is removed: npos + 1 wraps to 0, which would remove
            // nothing and loop forever.
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        // The text keeps the order in which panels were shown, while getTutorialShown's binary
        // search needs ascending ids.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

ShownPanels& shownPanels() {
    static ShownPanels panels;
    return panels;
}

}  // namespace

// Don't walk this list while marking panels as shown: setTutorialShown changes the text, and the
// next query refills the same vector.
const std::vector<int>& DataController::tutorialShownIds() { return shownPanels().of(tutorialShown.view()); }

bool DataController::getTutorialShown(int tutorialPanelIndex) {
    const std::vector<int>& ids = tutorialShownIds();
    return std::binary_search(ids.begin(), ids.end(), tutorialPanelIndex);
}

// The early return keeps each id in the text once. Marking 12 after "3" gives "3,12"; the cache is
// left alone, as the next query notices the new text.
void DataController::setTutorialShown(int tutorialPanelIndex) {
    if (getTutorialShown(tutorialPanelIndex)) return;
    std::string shown = tutorialShown;
    if (!shown.empty()) shown += ",";
    shown += TextFormat::toString(tutorialPanelIndex);
    tutorialShown = shown;
}

double DataController::getTotalOfflineEarning_PerSecond() {
    double incomes = baseIncomePerSecond;
    for (const ColonyRow& colony : ColonyTable::all()) incomes += colony.income;
    // The bonus is a percentage on the whole sum, the base income included: 25 gives a factor of
    // 1.25. Dividing by 100.0 keeps the fraction even for a whole-number bonus.
    return (offlineCashBonus / 100.0 + 1.0) * incomes;
}

// Right after setupNewGame the bonus and the colony incomes are 0, so this gives about 1000; a
// bonus of 50 would make it 1500.
double DataController::getTotalOfflineEarning_PerDay() { return getTotalOfflineEarning_PerSecond() * 60.0 * 60.0 * 24.0; }
