#include "launch/GameController.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "launch/BaseLocation.hpp"
#include "launch/RocketController.hpp"
#include "launch/SiloController.hpp"
#include "launch/UpgradesController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"
#include "platform/sdk/Device.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/EventSinks.hpp"
#include "services/GameAnalyticsController.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/ColonyTable.hpp"
#include "state/OtherUtilities.hpp"
#include "state/ReferenceDataController.hpp"
#include "state/StartOptions.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {

void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

// The entry for `level`, or the one of the nearest level the table holds (the
// lower one on a tie); nullptr for an empty table.
template <class V>
const V* nearestEntry(const std::map<int32_t, V>& table, int32_t level) {
    if (table.empty()) return nullptr;
    auto above = table.lower_bound(level);
    if (above == table.end()) return &std::prev(above)->second;
    if (above->first == level || above == table.begin()) return &above->second;
    auto below = std::prev(above);
    const long long toAbove = static_cast<long long>(above->first) - level;
    const long long toBelow = static_cast<long long>(level) - below->first;
    return toBelow <= toAbove ? &below->second : &above->second;
}

// (int)float, saturating instead of undefined outside the 32-bit range; NaN gives 0.
int32_t truncateToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

void hideTutorialPanels() {
    if (UIController_Tutorial::Instance) UIController_Tutorial::Instance->hideAll();
}

}  // namespace

RocketController* GameController::rocket() const {
    return rocketController ? rocketController : RocketController::Instance;
}

void GameController::skipIntro() {
    // Each part of the introduction marks itself done here.
    // A new game's first day is today: its daily reward counts as taken.
    DataController::lastDailyReward = 0;
    UIController_Tutorial::markAllShown();
}

void GameController::stampGameStart(bool newGameStarted) {
    // The daily rewards count their days from here. A new game starts the count now; a game
    // saved before the start was kept gets it once, from this session on.
    if (!newGameStarted && !newGameStartedAt.get().empty()) return;
    try {
        newGameStartedAt = Device::current().now().toString();
    } catch (const std::exception& e) {
        Log::write(std::string("new game start time not saved: ") + e.what());
    }
}

void GameController::start() {
    GameAnalyticsController::sendProgressionStart();  // reports its own failures

    if (ReferenceDataController* reference = ReferenceDataController::getInstance()) {
        try {
            reference->loadReferenceData();
        } catch (const std::exception& e) {
            // The tables keep what loaded; the start-up goes on.
            Log::write(std::string("reference data not loaded: ") + e.what());
        }
    } else {
        Log::write("reference data not loaded: no ReferenceDataController in the scene");
    }

    Time::setTargetFrameRate(30);

    const bool newGameStarted = !hasStarted || forceNewGame;
    if (newGameStarted) {
        setupNewGame();
        const StartOptions* startOptions = Engine::current().services().find<StartOptions>();
        if (startOptions && startOptions->skipIntro) {
            skipIntro();
        } else if (UIController::Instance) {
            UIController::Instance->showNewGameUI();
        }
    } else if (UIController::Instance) {
        UIController::Instance->initialise();
    }
    stampGameStart(newGameStarted);

    converstions();

    // The speed bonus in percent, divided as a float, truncated toward zero.
    const float speed = (static_cast<float>(speedBonus.get()) / 100.0f + 1.0f) * static_cast<float>(maxSpeed.get());
    currentSpeed = truncateToInt(speed);

    levelUpDistance = getLevelUpRequirement(level);

    if (baseLocation) baseLocation->initialise();
    if (RocketController* r = rocket()) r->selectBaseFXAndExtraSmokes();
    if (UpgradesController* props = UpgradesController::getInstance()) props->updateProps();

    if (SiloController::Instance) {
        SiloController::Instance->refuel();
        if (UIController::Instance) UIController::Instance->updateFuelUIComponents();
    }

    hasShownSpaceRV = false;
    // Collecting clears the launch's cash as it pays it, so cash still saved here belongs
    // to a launch whose outcome screen was left without collecting (the game was quit or
    // killed there). It is paid once now, as the collect button would have paid it.
    if (!newGameStarted && launchCashEarn.get() > 0.0) {
        const double uncollected = launchCashEarn.get();
        addCash(uncollected, true);
        Log::write("uncollected launch cash paid: " + TextFormat::toString(uncollected));
    }
    launchCashEarn = 0.0;

    if (UIController* ui = UIController::Instance) {
        if (ui->newRocketUI) ui->newRocketUI->gameObject().setActive(true);
        setActive(ui->tutorialPanelsParent_1, true);
        setActive(ui->screenFXParent, true);
    }

    Log::write("DataController.GDPR_Consent_Done_At==" + GDPR_Consent_Done_At.get());
}

void GameController::update(float dt) {
    updateDT += dt;
    if (updateDT > updateInterval) {
        levelUpCheck();
        gameOverCheck();
        updateDT = 0;
    }
}

void GameController::levelUpCheck() {
    RocketController* r = rocket();
    if (!(currentDistance >= levelUpDistance) || stageEnded || !r || !r->hasLaunched) return;

    currentDistance = levelUpDistance;  // the launch counts at exactly the requirement
    stageEnded = true;

    UIController* ui = UIController::Instance;
    const int32_t lvl = level;
    const int32_t base = baseID;
    if (lvl == 15 && base == 1) {
        if (ui) ui->showBaseUpgradeRequiredUI(1);
        return;
    }
    if (lvl == 29 && base != 3) {
        if (ui) ui->showBaseUpgradeRequiredUI(2);
        return;
    }

    hideTutorialPanels();
    if (!ui) return;
    if (r->isBoosted) {
        ui->showBoostedResultUI(true);
    } else {
        ui->showEndGameUI();
    }
}

void GameController::gameOverCheck() {
    RocketController* r = rocket();
    if (stageEnded || !r || !r->hasLaunched) return;

    if (currentFuel > 0.0f) {
        if (!(currentDistance >= r->calculatedMaxTravelDistance)) return;
        currentFuel = 0.0f;
    }

    hideTutorialPanels();
    if (UIController* ui = UIController::Instance) {
        if (r->isBoosted) {
            ui->showBoostedResultUI(false);
        } else {
            ui->showGameOverUI();
        }
    }
    stageEnded = true;
}

Decimal GameController::getLevelUpRequirement(int32_t lvl) {
    if (lvl > 100) {
        // Computed in 64 bits: the same as 32 bits up to level 53,687, and never
        // wrapping to a negative requirement above it.
        return Decimal(static_cast<long long>(lvl) * 40000LL);
    }
    ReferenceDataController* reference = ReferenceDataController::getInstance();
    // A level below the table (0 after levelling down from 1, or a damaged save)
    // needs what the table's first level needs.
    const int32_t* metres = reference ? nearestEntry(reference->levelUpRequirements, lvl) : nullptr;
    if (metres) return Decimal(*metres);

    if (!reportedMissingTables_) {
        Log::write("level requirements missing; using 40,000 m per level");
        reportedMissingTables_ = true;
    }
    return Decimal(static_cast<long long>(lvl < 1 ? 1 : lvl) * 40000LL);
}

double GameController::earningModifier(int32_t lvl) {
    ReferenceDataController* reference = ReferenceDataController::getInstance();
    // A level outside the table (0, or above 100) earns with the nearest level's
    // modifier: level 1's below it, level 100's above it.
    const double* modifier = reference ? nearestEntry(reference->launchEarningModifiers, lvl) : nullptr;
    if (modifier) return *modifier;
    if (!reportedMissingTables_) {
        Log::write("launch-earning modifiers missing; launches pay nothing");
        reportedMissingTables_ = true;
    }
    return 0.0;
}

double GameController::calculateCashEarn() {
    const int32_t lvl = level;
    const int32_t n = lvl - 1 > 1 ? lvl - 1 : 1;
    const double power = std::pow(2.0, n);
    return currentDistance.toDouble() * (power + power) * earningModifier(lvl);
}

double GameController::calculateMaxCashEarn_ForTimeTravelOnly() {
    RocketController* r = rocket();
    if (!r) return 0.0;
    const int32_t lvl = level;
    const int32_t n = lvl - 1 > 1 ? lvl - 1 : 1;
    ReferenceDataController* reference = ReferenceDataController::getInstance();
    const int32_t entries = reference ? static_cast<int32_t>(reference->launchEarningModifiers.size()) : 0;
    const int32_t k = n < entries ? n : entries;
    const double power = std::pow(2.0, n);
    // The best launch: a full gauge, whatever the gauge of this launch (0 before it).
    return r->calculateMaxTravelDistance(false, 1.0f).toDouble() * (power + power) * earningModifier(k);
}

bool GameController::isNewDistanceRecord() {
    if (!(currentDistance > maxDistance.get())) return false;
    const std::string distance = currentDistance.toString();
    const std::string cashText = TextFormat::toString(launchCashEarn.get());
    // Attribution sink first, then the social network; a failing sink is logged and skipped.
    EventSinks::toBoth([&](EventLogController& sink) {
        sink.logNewRecordDistance(distance);
        sink.logNewRecordCash(cashText);
    });
    return true;
}

void GameController::levelUpRocket() {
    // A level at the top of its range (only a debug edit gets there) stays where it is
    // rather than wrapping round to a negative level.
    if (level.get() == std::numeric_limits<int32_t>::max()) {
        Log::write("level up skipped: the rocket is at the highest level there is");
        return;
    }
    level = level + 1;
    maxFuel = maxFuel + 10.0f;
    maxSpeed = maxSpeed.get() > std::numeric_limits<int32_t>::max() - 5 ? std::numeric_limits<int32_t>::max()
                                                                        : maxSpeed + 5;
    maxSilo = maxSilo + 3.0f;
    if (maxSilo < maxFuel) maxSilo = maxFuel.get();
}

void GameController::levelDownRocket() {
    level = level - 1;
    maxFuel = maxFuel - 10.0f;
    maxSpeed = maxSpeed - 5;
    maxSilo = maxFuel.get();
}

double GameController::siloUpgradePriceAfter(int32_t bought) { return 650.0 * std::pow(1.5, bought); }

double GameController::speedUpgradePriceAfter(int32_t bought) {
    return 600.0 * std::pow(static_cast<double>(1.43f), bought);
}

double GameController::idleCashBonusUpgradePriceAfter(int32_t bought) {
    return 400.0 * std::pow(static_cast<double>(1.6f), bought);
}

double GameController::getSiloUpgradePrice() const { return siloUpgradePriceAfter(siloUpgradeLevel.get()); }

double GameController::getSpeedUpgradePrice() const { return speedUpgradePriceAfter(speedBonus.get()); }

double GameController::getIdleCashBonusUpgradePrice() const {
    return idleCashBonusUpgradePriceAfter(offlineCashBonus.get());
}

bool GameController::goSpace() {
    RocketController* r = rocket();
    if (!r) return false;
    const Decimal d = currentDistance;
    const Decimal k = d / Decimal(1000);
    const Decimal thousand(1000);
    const auto colonies = ColonyTable::all();
    const auto thresholds = r->destinationKMs();

    auto go = [](std::string_view scene) {
        LoadingSceneController::LoadScene(std::string(scene));
        return true;
    };

    // The flight ends in the band of the colony it passed last (up to the next one's threshold);
    // the first visit of a colony plays its arrival scene. The first destination is reached as
    // soon as the rocket passes it, counted in metres.
    for (size_t i = 0; i < colonies.size() && i < thresholds.size(); ++i) {
        const ColonyRow& colony = colonies[i];
        const Decimal here(thresholds[i]);
        const bool last = i + 1 == colonies.size() || i + 1 == thresholds.size();
        const Decimal next = last ? Decimal(0) : Decimal(thresholds[i + 1]);
        if (i == 0) {
            if (!colony.landed && d >= here * thousand) {
                colony.landed = true;
                return go(colony.arrivalScene);
            }
            if (colony.landed && here * thousand < d && (last || d < next * thousand)) return go(colony.scene);
            continue;
        }
        const bool inBand = here < k && (last || k < next);
        if (!colony.landed && inBand) {
            colony.landed = true;
            return go(colony.arrivalScene);
        }
        if (inBand) return go(colony.scene);
    }
    return false;
}

std::string GameController::getCashString() const {
    const double balance = cash;
    if (balance > 1000000.0) return OtherUtilities::addCommaToValue(balance / 1000000.0) + "M";
    return OtherUtilities::addCommaToValue(balance);
}

bool GameController::claimLaunchCash() {
    if (launchCashClaimed_) return false;
    launchCashClaimed_ = true;
    return true;
}
