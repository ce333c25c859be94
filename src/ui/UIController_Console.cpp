/*
 * Carries out the debug console's buttons by writing DataController's saved values directly or by
 * calling the functions the scene put in links. Most actions run inside attempt, which turns an
 * exception into a console line, and those that could push a number out of range test it before
 * their first write. Opening and closing go through UIController, which owns the panel and swaps
 * it with the launch gauge. Actions that change what the screen shows refresh it afterwards or
 * load a scene.
 */
#include "ui/UIController_Console.hpp"

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdk/AdMediation.hpp"
#include "platform/sdk/SaveService.hpp"
#include "platform/ui/Label.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/ColonyTable.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_ConsoleLog.hpp"

namespace {

// A console line: to the debug log, and to the console's log when there is one.
void say(const std::string& line) {
    // The prefix marks the line in the shared debug log; the console's own log gets the bare text.
    Log::write("Console : " + line);
    if (UIController_ConsoleLog::Instance) UIController_ConsoleLog::Instance->log(line);
}

void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

// The colony the unlock button opens next: the first one not reached yet (nullptr when all are).
const ColonyRow* firstLocked() { return ColonyTable::firstUnvisited(); }

// What the console says and its button shows for a colony ("unlocked moon scene", "Unlock Moon").
std::string unlockLogLine(const ColonyRow& colony) { return "unlocked " + std::string(colony.word) + " scene"; }
std::string unlockCaptionFor(const ColonyRow& colony) { return "Unlock " + std::string(colony.shortName); }

// Runs one console action; a failure is written to the console's log and
// changes nothing more.
template <class F>
void attempt(const char* what, F&& action) {
    // Catches exceptions derived from std::exception only. Values written before the throw stay
    // written, so an action should make its checks ahead of its first change. The name leads the
    // message, as in "reset failed: ...".
    try {
        action();
    } catch (const std::exception& e) {
        say(std::string(what) + " failed: " + e.what());
    }
}

}  // namespace

void UIController_Console::start() {
    // Sets the caption once for the scene; the unlock actions refresh it themselves when they
    // change which colony comes next.
    if (unlockSceneButtonLabel) unlockSceneButtonLabel->text = unlockCaption();
}

std::string UIController_Console::unlockCaption() {
    const ColonyRow* next = firstLocked();
    // "-" shows when no colony is left to unlock.
    return next ? unlockCaptionFor(*next) : "-";
}

void UIController_Console::openConsole() {
    // Only opening is gated. close has no such test, so a panel that is already up can be taken
    // down in any case.
    if (!UIController::consoleEnabled()) return;
    if (UIController::Instance) UIController::Instance->showConsoleUI(true);
}

void UIController_Console::close() {
    if (UIController::Instance) UIController::Instance->showConsoleUI(false);
}

bool UIController_Console::isOpen() const {
    // Reads the panel's own active flag instead of keeping a copy, so the answer stays right when
    // UIController::hideResetUI or viewLogsOnClick switches the panel off directly.
    return UIController::Instance && UIController::Instance->consolePanel &&
           UIController::Instance->consolePanel->activeSelf();
}

std::string UIController_Console::consoleKey() {
    if (!UIController::consoleEnabled()) return "the debug console is not enabled (start the game with --console)";
    if (UIController_Console* console = Instance) {
        UIController* ui = UIController::Instance;
        // The log screen is tested first because viewLogsOnClick turns the console panel off:
        // isOpen is false while the log shows, and the last branch would open the console over it.
        if (ui && ui->logUI && ui->logUI->activeSelf() && UIController_ConsoleLog::Instance) {
            UIController_ConsoleLog::Instance->closeLogUI();
        } else if (console->isOpen()) {
            console->close();
        } else {
            console->openConsole();
        }
        return "";
    }
    // Reached when no console component is published; the key is then passed to the callback held
    // by the log component, if one is set.
    if (UIController_ConsoleLog::Instance && UIController_ConsoleLog::Instance->colonyConsoleKey) {
        UIController_ConsoleLog::Instance->colonyConsoleKey();
        return "";
    }
    return "this scene has no debug console";
}

void UIController_Console::resetGameOnClick() {
    attempt("reset", [this] {
        // The game being thrown away stays in the backups (rocket-colony save restore).
        if (SaveService* saves = SaveService::current()) {
            // An empty string means the backup was made. Any other text is the reason it failed,
            // and the reset stops before it has changed anything. With no current save service the
            // reset goes on without this step.
            const std::string why = saves->backupBeforeNewGame();
            if (!why.empty()) {
                say("reset refused: the saved game could not be backed up first: " + why);
                return;
            }
        }
        if (links.setupNewGame) links.setupNewGame();
        DataController::GDPR_Consent_Done_At = std::string();
        DataController::hasStarted = false;
        say("game reset: starting again as a new player");
        // Loading comes last, so the next scene starts from the values set above.
        LoadingSceneController::directLoad(LoadingSceneController::loadingScene);
    });
}

// Shared by the buttons that add a fixed or computed amount, so they all refuse in the same way;
// what names the amount in the log.
void UIController_Console::addCashChecked(const char* what, double amount) {
    attempt(what, [&] {
        const double now = DataController::cash;
        // Two finite numbers can still add up to infinity: 1e308 + 1e308 does in a double. Testing
        // the sum as well keeps such a value out of the saved cash.
        if (!std::isfinite(amount) || !std::isfinite(now + amount)) {
            say(std::string(what) + " refused: the cash would overflow");
            return;
        }
        DataController::addCash(amount, false);
    });
}

void UIController_Console::cashX10_OnClick() {
    attempt("cash x10", [] {
        const double next = DataController::cash * 10.0;
        // Tests the product before storing it: 1e308 times ten is infinite, and the cash then
        // stays at 1e308.
        if (!std::isfinite(next)) {
            say("cash x10 refused: the cash would overflow");
            return;
        }
        DataController::cash = next;
    });
}

void UIController_Console::addDailyIncomeOnClick() {
    addCashChecked("a day's income", DataController::getTotalOfflineEarning_PerDay());
}

void UIController_Console::add3HoursIncomeOnClick() {
    // Three hours are 3/24 = 1/8 of a day, so a daily income of 24,000 adds 3,000.
    addCashChecked("three hours' income", DataController::getTotalOfflineEarning_PerDay() * (1.0 / 8.0));
}

void UIController_Console::add1TrillionOnClick() {
    addCashChecked("1 trillion", OtherUtilities::converToDouble("1,000,000,000,000"));
}

void UIController_Console::unlockAllOnClick() {
    attempt("unlock all", [this] {
        // Replaces the cash instead of adding to it, so no overflow test is needed.
        DataController::cash = OtherUtilities::converToDouble("20,000,000,000,000,000,000,000,000,000,000");
        DataController::level = 30;
        DataController::baseID = 3;
        // Ten modules in every colony; Alpha's troops start at one.
        const auto unlockedLevel = [](const ColonyRow& colony) {
            // Recognises Alpha's row by the address of the saved value its level refers to, not by
            // a name or position in the table.
            return &colony.level == &DataController::alphaTroopLevel ? 1 : 10;
        };
        for (const ColonyRow& colony : ColonyTable::all()) colony.level = unlockedLevel(colony);
        // The incomes that go with those levels, as the colonies' own buttons would have left them.
        if (links.colonyIncome) {
            // Income is stored separately from the level, so raising the level alone would leave
            // the old income in place.
            for (const ColonyRow& colony : ColonyTable::all())
                colony.income = links.colonyIncome(static_cast<int>(colony.stage), unlockedLevel(colony));
        }
        for (const ColonyRow& colony : ColonyTable::all()) colony.landed = true;
        // Tank and fuel get the same number, so the rocket counts as full when
        // updateFuelUIComponents compares them.
        DataController::currentFuel = 310.0f;
        DataController::maxFuel = 310.0f;
        if (links.setCurrentSpeed) links.setCurrentSpeed(155);
        DataController::maxSpeed = 155;
        DataController::speedBonus = 150;
        // Follows the loop that marks the colonies as landed, because the caption looks for the
        // first one not reached yet.
        if (unlockSceneButtonLabel) unlockSceneButtonLabel->text = unlockCaption();
        say("unlocked everything");
        LoadingSceneController::LoadScene("Earth");
    });
}

void UIController_Console::refuelOnClick() {
    attempt("refuel", [] {
        DataController::currentFuel = DataController::maxFuel.get();
        DataController::currentSilo = DataController::getMaxSiloSize();
        // With fuel now equal to the maximum, this takes the branch that shows the launch controls
        // and hides the not-enough-fuel button.
        if (UIController::Instance) UIController::Instance->updateFuelUIComponents();
    });
}

// Fills the tank as well as emptying the silo. The labels need no call here: UIController::update
// notices the changed values and writes "Empty".
void UIController_Console::clearSiloOnClick() {
    attempt("clear silo", [] {
        DataController::currentFuel = DataController::maxFuel.get();
        DataController::currentSilo = 0.0f;
    });
}

void UIController_Console::clearSpecialFuelUsageOnClick() {
    attempt("clear special fuel usage", [] { DataController::lastSpecialFuelBoostTimeStamps = std::string(); });
}

void UIController_Console::clearTTUsageOnClick() {
    attempt("clear time travel usage", [] {
        DataController::TTCoolDownFinishTimeStamps = std::string();
        DataController::TT_RV_WatchCount = 0;
    });
}

void UIController_Console::addSpecialFuelReserve() {
    attempt("special fuel reserve", [this] {
        const int32_t reserve = DataController::specialFuelReserve;
        // Adding one to the largest int32_t would overflow, so the limit is tested before the sum
        // is formed.
        if (reserve == std::numeric_limits<int32_t>::max()) {
            say("special fuel reserve refused: the reserve is at its maximum");
            return;
        }
        DataController::specialFuelReserve = reserve + 1;
        if (links.recordSpecialFuelUsed) links.recordSpecialFuelUsed();
    });
}

void UIController_Console::showMAXDebugOnClick() {
    attempt("mediation debugger", [] {
        AdMediation::current().showMediationDebugger();
        say("mediation debugger opened");
    });
}

void UIController_Console::rocketLevelAddOne() {
    attempt("level up", [this] {
        // Copied before the links run, because levelUpRocket may change the saved level and the
        // closing message adds one to the old number.
        const int32_t level = DataController::level;
        const int32_t speed = DataController::maxSpeed;
        const float fuel = DataController::maxFuel;
        const float silo = DataController::maxSilo;
        if (level == std::numeric_limits<int32_t>::max()) {
            say("level up refused: the rocket is at the highest level");
            return;
        }
        // Comparing with the maximum less 5 avoids forming a sum that overflows: 2147483642
        // passes, 2147483643 is refused. The margins of 5, 10 and 3 have to cover what
        // levelUpRocket adds to speed, tank and silo.
        if (speed > std::numeric_limits<int32_t>::max() - 5 || !std::isfinite(fuel + 10.0f) ||
            !std::isfinite(silo + 3.0f)) {
            say("level up refused: the rocket's speed, tank or silo would overflow");
            return;
        }
        if (links.levelUpRocket) links.levelUpRocket();
        if (links.levelChanged) links.levelChanged();
        say("rocket level " + std::to_string(level + 1));
    });
}

void UIController_Console::rocketLevelMinusOne() {
    attempt("level down", [this] {
        const int32_t level = DataController::level;
        if (level <= 1) {
            say("level down refused: the rocket is at level 1");
            return;
        }
        // A tank of no capacity would divide by zero in every fuel read-out.
        if (!(DataController::maxFuel - 10.0f > 0.0f) || DataController::maxSpeed - 5 <= 0) {
            say("level down refused: the rocket's tank or speed would drop to nothing");
            return;
        }
        if (links.levelDownRocket) links.levelDownRocket();
        // The tank cannot hold more than it takes.
        if (DataController::currentFuel > DataController::maxFuel) DataController::currentFuel = DataController::maxFuel.get();
        // Called after the fuel has been capped, so whatever it refreshes sees a tank that is not
        // overfull.
        if (links.levelChanged) links.levelChanged();
        say("rocket level " + std::to_string(level - 1));
    });
}

void UIController_Console::viewLogsOnClick() {
    UIController* ui = UIController::Instance;
    if (!ui) return;
    // Has to come first, since it also hides logUI. It does not touch consolePanel, which is why
    // that is switched off separately.
    ui->hideAllUIs();
    setActive(ui->consolePanel, false);
    setActive(ui->logUI, true);
}

void UIController_Console::clearAllPremBoosts() {
    attempt("clear boosts", [] {
        DataController::refuelBoostEnd = std::string();
        DataController::incomeBoostEnd = std::string();
        DataController::fuelTankBoostEnd = std::string();
        // Hours waiting for the clock would start the boosts again.
        DataController::pendingRefuelBoostHours = 0;
        DataController::pendingIncomeBoostHours = 0;
        DataController::pendingFuelTankBoostHours = 0;
    });
}

void UIController_Console::add2hr_RefuelBoost() {
    attempt("refuel boost", [this] {
        if (links.refuelBoost) links.refuelBoost(2);
    });
}

void UIController_Console::add2hr_IncomeBoost() {
    attempt("income boost", [this] {
        if (links.incomeBoost) links.incomeBoost(2);
    });
}

void UIController_Console::add2hr_FuelTankBoost() {
    attempt("fuel tank boost", [this] {
        if (links.fuelTankBoost) links.fuelTankBoost(2);
    });
}

void UIController_Console::unlockSpaceScene() {
    attempt("unlock", [this] {
        const ColonyRow* next = firstLocked();
        if (!next) return;
        // Written through the row to the saved flag. Only after this does unlockCaption move on to
        // the next colony, so the label is refreshed last.
        next->landed = true;
        say(unlockLogLine(*next));
        if (unlockSceneButtonLabel) unlockSceneButtonLabel->text = unlockCaption();
    });
}

void UIController_Console::greenBackgrounOnClick() {
    // Works one way: no method of this class sets the flag back to false.
    attempt("green background", [] { DataController::Debug_Green_Background = true; });
}

void UIController_Console::goNTrustOnly() {
    // Closing comes first because it turns the launch gauge and its mask on again, which would
    // undo the lists below if they contain those objects. An object in both lists ends up visible,
    // as the show list runs second.
    close();
    for (GameObject* o : goNTrustHides) setActive(o, false);
    for (GameObject* o : goNTrustShow) setActive(o, true);
}

void UIController_Console::turnOffGo() {
    // As in goNTrustOnly, closing after the loop could bring listed objects back.
    close();
    for (GameObject* o : turnOffGoHides) setActive(o, false);
}

void UIController_Console::turnOffTrust() {
    close();
    for (GameObject* o : turnOffTrustHides) setActive(o, false);
}

void UIController_Console::minGauge() {
    close();
    // The arguments are atMax, then atMin. Closing the console first puts the gauge back on
    // screen, so the lock can be seen.
    if (links.lockGauge) links.lockGauge(false, true);
}

void UIController_Console::maxGauge() {
    close();
    // The mirror of minGauge: each call passes both flags, asking for one lock and declining the
    // other.
    if (links.lockGauge) links.lockGauge(true, false);
}
