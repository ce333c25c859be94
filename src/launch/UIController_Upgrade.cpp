/*
 * Keeps the upgrade screen in step with the saved game and carries out its purchases. While the
 * screen is active, every update copies the state in DataController and the current prices into
 * labels, bars and lock icons. Cash, free and video upgrades all meet in applyUpgrade, which
 * raises the saved counters, and then in postUpgradeRefresh. A video upgrade takes two steps:
 * askForVideo requests the ad, and the handler registered in awake grants the upgrade later.
 * Launch bases take their own path, which ends in a scene load.
 */
#include "launch/UIController_Upgrade.hpp"

#include <exception>
#include <limits>

#include "launch/CameraLerp.hpp"
#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "launch/UpgradesController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/ALMAXController.hpp"
#include "services/EventSinks.hpp"
#include "startup/LoadingSceneController.hpp"
#include "startup/MinimumDeviceRequirement.hpp"
#include "state/ColonyTable.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "ui/Bar.hpp"
#include "ui/FXController.hpp"
#include "ui/NoMoneyChangeColour.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_Tutorial.hpp"


namespace {

// What each upgrade is called in the analytics events and which video pays it.
struct UpgradeInfo {
    const char* typeText;       // logUnlockEvent
    RewardType reward;          // the video that grants it
    const char* videoLocation;  // logUpgradeBooster
    // Shown through FXController by grantVideoUpgrade only; cash and free upgrades spawn the
    // upgradeEffect prefab at the row's effect point instead.
    FXController::FXObjectType videoEffect;
};

// The entries are function statics, built once and kept until the program ends, so callers may
// hold on to the returned reference. Any type without its own case, rocketBase included, gets the
// silo entry, so callers have to sort out rocketBase beforehand.
const UpgradeInfo& info(UpgradeType type) {
    static const UpgradeInfo silo{"silo", RewardType::SiloUpgrade, "SiloUpgrade",
                                  FXController::FXObjectType::confetti_01};
    static const UpgradeInfo speed{"speed", RewardType::SpeedUpgrade, "SpeedUpgrade",
                                   FXController::FXObjectType::confetti_02};
    static const UpgradeInfo offline{"offlineEarn", RewardType::OfflineEarnUpgrade, "OfflineEarningUpgrade",
                                     FXController::FXObjectType::cashCoin};
    switch (type) {
        case UpgradeType::speed:
            return speed;
        case UpgradeType::offlineEarning:
            return offline;
        default:
            return silo;
    }
}

bool tutorialShowing() {
    return UIController_Tutorial::Instance && UIController_Tutorial::Instance->isTutorialScreenOn();
}

void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

// Lets a scene list be shorter than expected: an index past the end gives null, which setActive
// and setText ignore.
template <class T>
T* at(const std::vector<T*>& items, size_t index) {
    return index < items.size() ? items[index] : nullptr;
}

void setText(Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

void setFill(Bar* bar, float fraction) {
    if (bar) bar->currentPercentage = fraction;
}

std::string cashText(double amount) { return "$" + OtherUtilities::addCommaToValue(amount); }

// A saved counter plus one; a counter already at the top of its range stays there.
int32_t plusOne(int32_t value) { return value == std::numeric_limits<int32_t>::max() ? value : value + 1; }

// The smaller of the two, the second when the first is not a number.
float minOf(float a, float b) { return a < b ? a : b; }

// The number that skill tiers and row bars are measured by. Offline earning has no separate level,
// so its bonus percentage doubles as its count.
int32_t countFor(UpgradeType type) {
    switch (type) {
        case UpgradeType::silo:
            return DataController::siloUpgradeLevel;
        case UpgradeType::speed:
            return DataController::speedUpgradeLevel;
        case UpgradeType::offlineEarning:
            return DataController::offlineCashBonus;
        case UpgradeType::rocketBase:
            // Bases have no upgrade counter; the fixed 1 makes getSkillName return whichever tier
            // one upgrade reaches, and that name goes into the base purchase event.
            return 1;
    }
    return 0;
}

// The current price of an upgrade; none when there is no game controller to ask.
bool priceOf(UpgradeType type, double& price) {
    // On false the price argument is left untouched, so callers set it to 0 first and must check
    // the result before using it.
    GameController* gc = GameController::Instance;
    if (gc == nullptr) return false;
    switch (type) {
        case UpgradeType::silo:
            price = gc->getSiloUpgradePrice();
            return true;
        case UpgradeType::speed:
            price = gc->getSpeedUpgradePrice();
            return true;
        case UpgradeType::offlineEarning:
            price = gc->getIdleCashBonusUpgradePrice();
            return true;
        case UpgradeType::rocketBase:
            // Base prices are not served here: refresh and upgradeBaseOnClick read mediumBaseCost
            // and bigBaseCost from the game controller directly.
            return false;
    }
    return false;
}

// The three upgrades the screen sells, in the order of its rows.
constexpr UpgradeType kRowTypes[] = {UpgradeType::silo, UpgradeType::speed, UpgradeType::offlineEarning};

}  // namespace

void UIController_Upgrade::awake() {
    publish();
    // Each handler captures this component by pointer, so none may run once the component is gone.
    // The reward type given here has to match the one in info(), because that is what askForVideo
    // passes to the ad controller.
    siloReward_ = RewardContinuations::add(RewardType::SiloUpgrade, "UIController_Upgrade.siloAd_Continue", [this] { siloAd_Continue(); });
    speedReward_ = RewardContinuations::add(RewardType::SpeedUpgrade, "UIController_Upgrade.speedAd_Continue", [this] { speedAd_Continue(); });
    offlineEarnReward_ = RewardContinuations::add(RewardType::OfflineEarnUpgrade, "UIController_Upgrade.offlineEarnAd_Continue", [this] { offlineEarnAd_Continue(); });
}

void UIController_Upgrade::update(float dt) {
    // Nothing below runs while the screen or one of its parents is inactive, and that includes the
    // countdown that closes the confirmation panel.
    if (upgradeUI == nullptr || !upgradeUI->activeInHierarchy()) return;
    refresh(dt);
}

void UIController_Upgrade::refresh(float dt) {
    // Cash and stats
    setText(upgradeCash, cashText(DataController::cash));
    setText(upgradeSilo, TextFormat::toString(DataController::getMaxSiloSize()) + "L");
    setText(upgradeSpeed, "+" + TextFormat::toString(DataController::speedBonus.get()) + "%");
    setText(upgradeOfflineEarn, "+" + TextFormat::toString(DataController::offlineCashBonus.get()) + "%");

    // Incomes
    const int32_t baseID = DataController::baseID;
    // The base's income is a fixed text per base, not a computed figure; an id outside 1 to 3
    // leaves the label as it was.
    switch (baseID) {
        case 1:
            setText(baseIncomeLabel, "$500K");
            break;
        case 2:
            setText(baseIncomeLabel, "$5B");
            break;
        case 3:
            setText(baseIncomeLabel, "$50cc");
            break;
        default:
            break;
    }
    setText(totalDailyIncomeLabel, cashText(DataController::getTotalOfflineEarning_PerDay()));
    const auto colonies = ColonyTable::all();
    for (size_t k = 0; k < colonies.size(); ++k) {
        const double perSecond = colonies[k].income;
        // Income is stored per second and shown per day: 2 per second gives 2 * 86,400 = $172,800.
        // A colony with no income keeps the text its label already has.
        if (perSecond > 0) setText(at(colonyIncomeLabels, k), cashText(perSecond * 60 * 60 * 24));
    }

    // Prices
    for (UpgradeType type : kRowTypes) {
        double price = 0;
        // Without a game controller the row keeps its last price text and colour threshold instead
        // of showing $0.
        if (!priceOf(type, price)) continue;
        UpgradeRow& r = row(type);
        setText(r.priceLabel, cashText(price));
        if (r.priceColour) r.priceColour->moneyRequired = price;
    }

    // Next base
    GameController* gc = GameController::Instance;
    if (baseID == 1 && gc) {
        setText(nextBaseName, "Medium");
        setText(baseUpgradeButtonLabel, cashText(gc->mediumBaseCost));
        if (baseBtnColorChange) baseBtnColorChange->moneyRequired = gc->mediumBaseCost;
        setText(nextBaseIncome, "+$5B");
    } else if (baseID == 2 && gc) {
        setText(nextBaseName, "Large");
        setText(baseUpgradeButtonLabel, cashText(gc->bigBaseCost));
        if (baseBtnColorChange) baseBtnColorChange->moneyRequired = gc->bigBaseCost;
        setText(nextBaseIncome, "+$50cc");
    } else if (baseID != 1 && baseID != 2) {
        setActive(baseUpgradeButton, false);
    }

    // Totals and bars (single precision)
    const int32_t speedBonus = DataController::speedBonus;
    const int32_t siloLevel = DataController::siloUpgradeLevel;
    const int32_t offlineBonus = DataController::offlineCashBonus;
    // Widened before adding, since three counters near the top of the int32_t range would overflow
    // a 32-bit sum.
    const long long total = static_cast<long long>(speedBonus) + siloLevel + offlineBonus;
    setText(totalUpgradeDone, TextFormat::toString(total));
    // Capped at a full bar: 150 upgrades of 600 give 0.25, and 700 of 600 give 1. If both numbers
    // are 0 the division yields NaN, which minOf also turns into 1.
    setFill(totalStatsBar, minOf(static_cast<float>(total) / totalUgradesAvailable, 1.0f));
    // A row's bar is full at 200 upgrades, so a count of 50 fills a quarter of it.
    for (UpgradeType type : kRowTypes) setFill(row(type).bar, static_cast<float>(countFor(type)) / 200.0f);

    // The confirmation panel closes by itself
    if (upgradeConfirmationCloseCooldown > 0) {
        // Runs only while the cooldown is positive, so the automatic close fires once, on the
        // update that takes it to zero or below. From 3 seconds with updates of 0.5, that is the
        // sixth.
        upgradeConfirmationCloseCooldown -= dt;
        if (upgradeConfirmationCloseCooldown <= 0) closeUpgradeConfirmationPanel();
    }

    toggleStagesLockStatus();

    for (UpgradeType type : kRowTypes) {
        const UpgradeRow& r = row(type);
        updateSkillColorAndDesc(r.skill, r.skillBG, countFor(type));
    }
}

void UIController_Upgrade::updateSkillColorAndDesc(Label* label, Sprite* background, int32_t count) const {
    // The three lists are filled separately, so only tiers present in all of them are used; a
    // shorter list never leads to a read past its end.
    const size_t tiers = std::min({skillRequirements.size(), skillNames.size(), skillColors.size()});
    // Walks from the highest tier down, so the first requirement met is the best one, which relies
    // on the requirements ascending. With requirements 0, 10 and 25, a count of 12 fails 25 and
    // stops at 10. The test-then-decrement form keeps the unsigned index from wrapping and skips
    // the loop when there are no tiers.
    for (size_t i = tiers; i-- > 0;) {
        if (count >= skillRequirements[i]) {
            setText(label, skillNames[i]);
            if (background) background->color = skillColors[i];
            return;
        }
    }
}

std::string UIController_Upgrade::getSkillName(UpgradeType type) const {
    const int32_t count = countFor(type);
    const size_t tiers = std::min(skillRequirements.size(), skillNames.size());
    for (size_t i = tiers; i-- > 0;) {
        if (count >= skillRequirements[i]) return skillNames[i];
    }
    // A count below the lowest requirement ends here with an empty name, whereas
    // updateSkillColorAndDesc leaves the label and colour unchanged in that case.
    return "";
}

void UIController_Upgrade::toggleStagesLockStatus() {
    const auto colonies = ColonyTable::all();
    std::vector<bool> reached;
    for (const ColonyRow& colony : colonies) reached.push_back(colony.landed);
    RocketController* rocket = RocketController::Instance;
    for (size_t k = 0; k < colonies.size(); ++k) {
        setActive(at(stageLocks, k), !reached[k]);
        setActive(at(stageUnlocks, k), reached[k]);
        // The cast drops any fraction instead of rounding, so 12.9 would read 12. Without a
        // rocket, or for a colony it has no distance for, the label keeps its text.
        if (rocket && k < rocket->distanceLeft.size())
            setText(at(distanceLabels, k), TextFormat::toString(static_cast<long long>(rocket->distanceLeft[k])));
    }
    // With no rocket the progress counts as zero, which empties the bar and turns off the starting
    // dot.
    const float travelled = rocket ? rocket->totaltravelledPercentage : 0.0f;
    setFill(travelProgress, travelled);
    setActive(at(destinationDots, 0), travelled > 0);
    // Dots are shifted by one against the colonies because dot 0 stands for the start: landing on
    // colony 0 lights dot 1.
    for (size_t k = 0; k < colonies.size(); ++k) setActive(at(destinationDots, k + 1), reached[k]);
    setActive(at(distanceGroups, 0), true);
    setActive(at(lockIcons, 0), false);
    // Each destination is opened by the landing before it: reaching colony 0 shows distance group
    // 1 and removes lock icon 1. Group 0 has no predecessor, so it is opened unconditionally
    // above.
    for (size_t k = 0; k < 4; ++k) {
        setActive(at(distanceGroups, k + 1), reached[k]);
        setActive(at(lockIcons, k + 1), !reached[k]);
    }
}

void UIController_Upgrade::refreshCashAdUpgradeButtons() {
    // Every row first goes back to its cash button; the second pass then swaps only those about to
    // enter a tier. Without this reset, a row that has passed its tier would keep the video
    // button.
    for (UpgradeType type : kRowTypes) {
        const size_t i = static_cast<size_t>(type);
        setActive(at(cashUpgradeButtons, i), true);
        setActive(at(adUpgradeButtons, i), false);
    }
    for (int32_t r : skillRequirements) {
        for (UpgradeType type : kRowTypes) {
            // A row is swapped when its next upgrade lands exactly on a requirement: with a
            // requirement of 10, a count of 9 gets the video button, while 8 and 10 keep the cash
            // button. The sum is done in long long because adding 1 to the largest int32_t would
            // overflow.
            if (static_cast<long long>(r) != static_cast<long long>(countFor(type)) + 1) continue;
            const size_t i = static_cast<size_t>(type);
            setActive(at(cashUpgradeButtons, i), false);
            setActive(at(adUpgradeButtons, i), true);
        }
    }
}

// ---- Cash purchases

void UIController_Upgrade::upgradeSiloOnClick() { buyWithCash(UpgradeType::silo); }
void UIController_Upgrade::upgradeSpeedOnClick() { buyWithCash(UpgradeType::speed); }
void UIController_Upgrade::upgradeOfflineIdleEarningOnClick() { buyWithCash(UpgradeType::offlineEarning); }

void UIController_Upgrade::buyWithCash(UpgradeType type) {
    // A press during the tutorial is dropped completely, without even the vibration that
    // postUpgradeRefresh gives.
    if (tutorialShowing()) return;
    double price = 0;
    const bool priced = priceOf(type, price);
    if (!priced) Log::write("UIController_Upgrade: no GameController to price the upgrade");
    // Having exactly the price is enough. The price was read once, so the amount compared here is
    // the same amount deducted below, before applyUpgrade changes the counters.
    if (priced && DataController::cash >= price) {
        const std::string typeText = info(type).typeText;
        // Read before applyUpgrade, so the event carries the tier held going into the purchase,
        // not one the purchase may reach.
        const std::string tier = getSkillName(type);
        EventSinks::toBoth([&](EventLogController& sink) { sink.logUnlockEvent(typeText, tier); });
        DataController::deductCash(price);
        applyUpgrade(type);
        if (MinimumDeviceRequirement::metMinimumRequirement()) spawnUpgradeEffect(type);
    }
    // Also runs when nothing was bought, so a press without enough cash still refreshes the
    // buttons and vibrates.
    postUpgradeRefresh();
}

// Has no tutorial check, unlike buyWithCash, because it must work while a tutorial panel is
// showing.
void UIController_Upgrade::giveFreeUpgrade(UpgradeType type) {
    // This has to come before the rest: info() would report the base as a silo, and
    // spawnUpgradeEffect would call row() with index 3, where rows.at() throws because only 0 to 2
    // exist.
    if (type == UpgradeType::rocketBase) return;  // bases are bought, never given
    const std::string typeText = info(type).typeText;
    const std::string tier = getSkillName(type);
    EventSinks::toBoth([&](EventLogController& sink) { sink.logUnlockEvent(typeText, tier); });
    applyUpgrade(type);
    if (MinimumDeviceRequirement::metMinimumRequirement()) spawnUpgradeEffect(type);
    postUpgradeRefresh();
}

void UIController_Upgrade::applyUpgrade(UpgradeType type) {
    switch (type) {
        case UpgradeType::silo:
            // Each silo upgrade adds a fixed 3 to the capacity, so 12 becomes 15, while the level
            // counts the purchases for the tier and the bar.
            DataController::maxSilo = DataController::maxSilo + 3.0f;
            DataController::siloUpgradeLevel = plusOne(DataController::siloUpgradeLevel);
            break;
        case UpgradeType::speed:
            // The two speed counters move together: the bonus is the percentage shown and goes
            // into the total, and the level drives the tier and the row's bar.
            DataController::speedBonus = plusOne(DataController::speedBonus);
            DataController::speedUpgradeLevel = plusOne(DataController::speedUpgradeLevel);
            break;
        case UpgradeType::offlineEarning:
            DataController::offlineCashBonus = plusOne(DataController::offlineCashBonus);
            break;
        case UpgradeType::rocketBase:
            break;
    }
}

void UIController_Upgrade::spawnUpgradeEffect(UpgradeType type) {
    GameObject* point = row(type).fxPoint;
    if (!upgradeEffect || point == nullptr) return;
    instantiate(upgradeEffect, point, point->transform().position());
}

// ---- Video purchases

void UIController_Upgrade::siloAdOnClick() { askForVideo(UpgradeType::silo); }
void UIController_Upgrade::speedAdOnClick() { askForVideo(UpgradeType::speed); }
void UIController_Upgrade::offlineEarnAdOnClick() { askForVideo(UpgradeType::offlineEarning); }

void UIController_Upgrade::askForVideo(UpgradeType type) {
    // Logging comes before the ad, so a standard exception from it is caught here; otherwise a
    // failed event would keep the player from getting the video.
    try {
        const std::string level = TextFormat::toString(DataController::level.get());
        const std::string silo = TextFormat::toString(DataController::currentSilo.get());
        const std::string location = info(type).videoLocation;
        EventSinks::toBoth([&](EventLogController& sink) { sink.logUpgradeBooster(level, silo, location); });
    } catch (const std::exception& e) {
        Log::write(std::string("UIController_Upgrade log : ") + e.what());
    }
    if (ALMAXController::Instance == nullptr) {
        Log::write("UIController_Upgrade: no ad controller to show the video");
        return;
    }
    // Only asks for the video. No counter changes here; the upgrade is applied when the
    // continuation for this reward type runs.
    ALMAXController::Instance->showRewardAd(info(type).reward);
}

void UIController_Upgrade::siloAd_Continue() { grantVideoUpgrade(UpgradeType::silo); }
void UIController_Upgrade::speedAd_Continue() { grantVideoUpgrade(UpgradeType::speed); }
void UIController_Upgrade::offlineEarnAd_Continue() { grantVideoUpgrade(UpgradeType::offlineEarning); }

// Charges nothing and checks neither the tutorial nor the price, since the watched video is the
// payment. Calling it directly therefore gives the upgrade away.
void UIController_Upgrade::grantVideoUpgrade(UpgradeType type) {
    const std::string typeText = info(type).typeText;
    const std::string tier = getSkillName(type);
    EventSinks::toBoth([&](EventLogController& sink) { sink.logUnlockEvent(typeText, tier); });
    applyUpgrade(type);
    if (FXController::Instance) FXController::Instance->showFX(info(type).videoEffect);
    postUpgradeRefresh();
}

void UIController_Upgrade::postUpgradeRefresh() {
    // The props are updated after applyUpgrade has stored the new counters, so callers must keep
    // this as their last step.
    if (UpgradesController* props = UpgradesController::getInstance()) props->updateProps();
    // An upgrade press ends the base preview flag, even if it bought nothing.
    isPreviewingOtherBase = false;
    refreshCashAdUpgradeButtons();
    SoundController::vibrate();
}

// ---- Launch bases

void UIController_Upgrade::upgradeBaseOnClick() {
    if (tutorialShowing()) return;
    GameController* gc = GameController::Instance;
    const int32_t baseID = DataController::baseID;
    const double cash = DataController::cash;
    int32_t newBase = 0;
    double price = 0;
    // Bases are bought one step at a time: from base 1 only the medium one is for sale, whatever
    // the cash, and from base 2 only the big one. Cash equal to the cost is enough.
    if (gc && baseID == 1 && cash >= gc->mediumBaseCost) {
        const std::string tier = getSkillName(UpgradeType::rocketBase);
        EventSinks::toBoth([&](EventLogController& sink) { sink.logUnlockEvent("base", tier); });
        if (FBController::Instance) FBController::Instance->log_FBStandard_UpgradedBase();
        newBase = 2;
        price = gc->mediumBaseCost;
    } else if (gc && baseID == 2 && cash >= gc->bigBaseCost) {
        const std::string tier = getSkillName(UpgradeType::rocketBase);
        EventSinks::toBoth([&](EventLogController& sink) { sink.logUnlockEvent("base", tier); });
        newBase = 3;
        price = gc->bigBaseCost;
    } else {
        // Not enough cash (or no bigger base): show the player what the cash would buy.
        if (mainCameraLerp) mainCameraLerp->updateCameraTarget(baseID == 1 ? mediumBaseCamera : largeBaseCamera);
        // Stays set until postUpgradeRefresh or backToLaunchOnClick clears it. The camera target
        // chosen above is the medium base for a player on base 1 and the large one for everyone
        // else.
        isPreviewingOtherBase = true;
        SoundController::vibrate();
        return;
    }
    // The payment and the new base id are stored before the scene load is requested, so the scene
    // comes up with the purchase already in place.
    DataController::deductCash(price);
    DataController::baseID = newBase;
    LoadingSceneController::LoadScene("Earth");
    SoundController::vibrate();
}

// ---- Descriptions, back, confirmation

void UIController_Upgrade::toggleFuelDescription() { toggleDescription(UpgradeType::silo); }
void UIController_Upgrade::toggleSpeedDescription() { toggleDescription(UpgradeType::speed); }
void UIController_Upgrade::toggleOfflineEarningDescription() { toggleDescription(UpgradeType::offlineEarning); }

void UIController_Upgrade::toggleDescription(UpgradeType type) {
    if (tutorialShowing()) return;
    GameObject* description = row(type).description;
    for (const UpgradeRow& other : rows) {
        // The pressed row is left out so that its activeSelf still tells whether it was open. If
        // it were closed here too, the toggle below would open it again on every press and it
        // could never be closed.
        if (other.description != description) setActive(other.description, false);
    }
    if (description) description->setActive(!description->activeSelf());
}

void UIController_Upgrade::backToLaunchOnClick() {
    if (tutorialShowing()) return;
    isPreviewingOtherBase = false;
    if (UIController::Instance) UIController::Instance->showInGameUI();
}

void UIController_Upgrade::showUpgradeConfirmation(const std::string& message) {
    setText(upgradeConfirmationLabel, message);
    // Set afresh for each message, so a second message during the countdown gets the full delay
    // again.
    upgradeConfirmationCloseCooldown = uCCCDelay;
    if (upgradeConfirmationPanel) upgradeConfirmationPanel->open();
}

void UIController_Upgrade::closeUpgradeConfirmationPanel() {
    if (upgradeConfirmationPanel) upgradeConfirmationPanel->close();
    SoundController::vibrate();
}
