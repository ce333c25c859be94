/*
 * Fills the screen shown after a launch and pays out its cash. updateCashLabels stores the
 * launch's earnings in DataController::launchCashEarn, which the video reward, the payout and the
 * analytics event read later, so it has to run before them. A watched video changes only the
 * reward ratio; collectCash applies that ratio once and then clears the stored amount. Both ways
 * off the screen, to a destination or back to Earth, go through collectCash and load a scene only
 * if it returns true.
 */
#include "launch/UIController_LaunchEnded.hpp"

#include <algorithm>
#include <exception>

#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/ALMAXController.hpp"
#include "services/EventSinks.hpp"
#include "services/GameAnalyticsController.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/ColonyTable.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "ui/UIController.hpp"

namespace {

// The null checks here and in setText let a screen leave out widgets it does not have.
void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

void setText(Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

// Erasing pulls the rest of the text forward, so the search resumes at the same position: removing
// "X" from "aXXb" gives "ab". An empty part would be found again forever without erasing anything,
// hence the early return.
void removeAll(std::string& text, const std::string& part) {
    if (part.empty()) return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

UIController* UIController_LaunchEnded::ui() const { return uiController ? uiController : UIController::Instance; }

GameController* UIController_LaunchEnded::game() { return GameController::Instance; }

// Prefers the rocket wired to the game controller and falls back to the published instance; the
// result can still be null.
RocketController* UIController_LaunchEnded::rocket() {
    GameController* g = game();
    if (g && g->rocketController) return g->rocketController;
    return RocketController::Instance;
}

void UIController_LaunchEnded::updateCashLabels() {
    GameController* g = game();
    if (!g) {
        Log::write("launch cash not computed: no GameController in the scene");
        return;
    }
    const double cash = g->calculateCashEarn();
    // Stored without the reward ratio. Storing a doubled amount here would double it again in
    // collectCash.
    DataController::launchCashEarn = cash;
    setText(moneyEarned, "$" + OtherUtilities::addCommaToValue(cash));
    setText(moneyEarnedDouble, "Get $" + OtherUtilities::addCommaToValue(2.0 * cash));
}

void UIController_LaunchEnded::updateDistanceLabels() {
    GameController* g = game();
    if (!g) return;
    const Decimal distance = g->currentDistance;
    const std::string suffix = OtherUtilities::addCommaToValue(distance.toDouble(), true, true);
    std::string number = OtherUtilities::addCommaToValue(distance);
    // The formatted distance can contain its suffix, which has a label of its own, so it is cut
    // out of the number.
    removeAll(number, suffix);
    setText(travelledDistanceSuffix, suffix);
    setText(travelledDistance, number);
}

void UIController_LaunchEnded::updateNewRecord() {
    GameController* g = game();
    if (g && g->isNewDistanceRecord()) {
        setActive(newRecord, true);
        DataController::maxDistance = g->currentDistance;
    } else {
        setActive(newRecord, false);
    }
}

void UIController_LaunchEnded::initialiseDestinationGroup() {
    GameController* g = game();
    RocketController* r = rocket();
    if (!g || !r) {
        Log::write("destination group not set up: no GameController or RocketController in the scene");
        return;
    }
    // The flight distance is in metres and the thresholds are in whole kilometres. The comparison
    // is inclusive: 100000 m reaches a threshold of 100.
    const Decimal km = g->currentDistance / Decimal(1000);
    auto reached = [&km](int64_t thresholdKM) { return km >= Decimal(static_cast<long long>(thresholdKM)); };

    const auto colonies = ColonyTable::all();
    const auto thresholds = r->destinationKMs();
    const size_t count = std::min(colonies.size(), thresholds.size());
    if (!reached(thresholds[0])) {
        setActive(directDestionGroup, false);
    } else {
        setActive(directDestionGroup, true);
        // The farthest destination this flight reached.
        maxDestination = spaceStation;
        // Counts down so that the first hit is the farthest. With thresholds 100, 400 and 900 and
        // a flight of 500 km, index 2 fails and index 1 is kept. The test decrements before the
        // body runs, so the unsigned index ends cleanly after 0.
        for (size_t i = count; i-- > 0;) {
            if (reached(thresholds[i])) {
                maxDestination = static_cast<int>(i);
                break;
            }
        }

        if (maxDestination > 0) setActive(previousButton, true);
        setActive(nextButton, false);
        currentDisplayingDestination = maxDestination;
        refreshDirectButtons();
    }

    bool unvisited = false;
    // Pairs thresholds and colonies by index, so both must keep the same order. One colony reached
    // but not yet landed on is enough.
    for (size_t i = 0; i < count; ++i) unvisited = unvisited || (reached(thresholds[i]) && !colonies[i].landed);
    if (unvisited) {
        setActive(backToLaunchButton, false);
        setActive(newDestinationReachedLabel, true);
    }
    setActive(shortFlightAdvice, !unvisited);
}

void UIController_LaunchEnded::refreshDirectButtons() {
    const int shown = currentDisplayingDestination;
    if (shown >= 0 && static_cast<size_t>(shown) < destinationNames.size()) {
        setText(destinationNameLabel, destinationNames[static_cast<size_t>(shown)]);
    } else {
        Log::write("no destination name for destination " + TextFormat::toString(shown));
    }
    // At either end of the range 0 to maxDestination the button leading further out is hidden;
    // with maxDestination 0 both are.
    setActive(previousButton, shown > 0);
    setActive(nextButton, shown < maxDestination);
}

void UIController_LaunchEnded::previousOnClick() {
    // Steps down and wraps from 0 to maxDestination; nextOnClick wraps the other way.
    currentDisplayingDestination = currentDisplayingDestination <= 0 ? maxDestination : currentDisplayingDestination - 1;
    refreshDirectButtons();
}

void UIController_LaunchEnded::nextOnClick() {
    currentDisplayingDestination = currentDisplayingDestination >= maxDestination ? 0 : currentDisplayingDestination + 1;
    refreshDirectButtons();
}

bool UIController_LaunchEnded::collectCash() {
    // The scene changes only at the start of the next frame: a second press
    // before that must not pay the launch again.
    if (collected_) return false;
    // One launch pays once, also when the main screen's collect button took it already.
    if (GameController* g = game(); g && !g->claimLaunchCash()) return false;
    // Set only after the claim succeeds, so a refused claim leaves this flag untouched.
    collected_ = true;
    const UIController* u = ui();
    const double ratio = u ? u->rewardRatio : 1.0;
    // With 500 earned and a ratio of 2, 1000 is added. The amount must be read before it is zeroed
    // below.
    DataController::addCash(DataController::launchCashEarn * ratio, true);
    // Paid: what stays saved is only ever a launch nobody collected (see GameController::start).
    DataController::launchCashEarn = 0.0;
    DataController::isJustFinishedLaunch = true;
    return true;
}

void UIController_LaunchEnded::gotoDestinationOnClick() {
    const int shown = currentDisplayingDestination;
    if (shown < 0 || static_cast<size_t>(shown) >= targetSceneNames.size() ||
        targetSceneNames[static_cast<size_t>(shown)].empty()) {
        // Nothing is paid, so the player can still collect another way.
        Log::write("no scene to fly to for destination " + TextFormat::toString(shown));
        return;
    }
    // The destination is checked before this call because collecting cannot be repeated.
    if (!collectCash()) return;
    LoadingSceneController::LoadScene(targetSceneNames[static_cast<size_t>(shown)]);
}

void UIController_LaunchEnded::backToLaunchOnClick() {
    if (!collectCash()) return;
    LoadingSceneController::LoadScene("Earth");
    if (ALMAXController::Instance) ALMAXController::Instance->showInterstitialAd();
}

void UIController_LaunchEnded::watchAdOnClick() {
    GameController* g = game();
    if (g && g->isNewDistanceRecord()) DataController::maxDistance = g->currentDistance;
    if (ALMAXController::Instance) {
        // The derived screen chooses the reward type. UIController_GameOver registers
        // watchAdContinue under the same type, which is how the reward finds its way back here.
        ALMAXController::Instance->showRewardAd(rewardType());
    } else {
        Log::write("no video to watch: no ALMAXController");
    }
}

void UIController_LaunchEnded::watchAdContinue() {
    // Assigned rather than multiplied, so a repeated call still pays double, not fourfold.
    // launchCashEarn stays as it was, and only the label shows the doubled sum.
    if (UIController* u = ui()) u->rewardRatio = 2.0;
    setActive(watchAdGroup, false);
    setActive(adWatchedLabel, true);
    setText(moneyEarned, "$" + OtherUtilities::addCommaToValue(2.0 * DataController::launchCashEarn));
}

// Must run before collectCash, which zeroes launchCashEarn; afterwards the event would report 0
// earned. An exception while reporting is logged and goes no further, so the screen carries on.
void UIController_LaunchEnded::logLaunchFinished() {
    GameController* g = game();
    RocketController* r = rocket();
    try {
        const UIController* u = ui();
        const double ratio = u ? u->rewardRatio : 1.0;
        const std::string playerLevel = TextFormat::toString(DataController::level.get());
        const std::string cashBalance = TextFormat::toString(DataController::cash.get());
        // The event receives the tank's capacity as rocket fuel and, on the next line, the silo's
        // present content as silo size.
        const std::string rocketFuel = TextFormat::toString(DataController::maxFuel.get());
        const std::string siloSize = TextFormat::toString(DataController::currentSilo.get());
        const std::string gauge = TextFormat::toString(r ? r->gaugeBonusPercentage : 0.0f);
        const std::string distance = g ? g->currentDistance.toString() : std::string("0");
        const std::string earned = TextFormat::toString(DataController::launchCashEarn * ratio);
        EventSinks::toBoth([&](EventLogController& sink) {
            sink.logGoAttempts(playerLevel, cashBalance, rocketFuel, siloSize, gauge, distance, earned);
        });
        if (g) GameAnalyticsController::sendProgressionComplete(g->currentDistance);
    } catch (const std::exception& e) {
        Log::write(std::string("EventLogController log : ") + e.what());
    }
}
