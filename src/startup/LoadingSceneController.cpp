/*
 * Takes the game from one scene to another by way of a loading scene. LoadScene picks the target,
 * leaves its name in the plain store and opens the loading scene, whose controller then runs two
 * state machines side by side. runStatus steps through the first event, the icon and the consent
 * question, while stepLoadTask loads the stored scene in the background. They meet twice: a load
 * at 0.9 lets the status leave preloadScene, and the loaded scene may become active only once the
 * status is continueLoadScene.
 */
#include "startup/LoadingSceneController.hpp"

#include <exception>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/sdk/AnalyticsConsent.hpp"
#include "platform/store/Stores.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "startup/LoadingCalls.hpp"
#include "startup/NoDestroy.hpp"
#include "state/ColonyTable.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"

namespace {

// The first visit of a colony plays its arrival scene instead.
const ColonyRow* firstArrivalAt(const std::string& sceneName) {
    // Null covers both a scene that belongs to no colony and a colony already landed on; either
    // way the requested scene itself is opened.
    const ColonyRow* colony = ColonyTable::ofScene(sceneName);
    return colony != nullptr && !colony->landed ? colony : nullptr;
}

constexpr int consentNotRequired = 2;  // GDPR_Required_Status No
constexpr int consentUnknown = 3;      // GDPR_Required_Status Unknown

// Any other value counts as no report yet and keeps waitingALMAX waiting.
bool consentReported(int type) { return type == 1 || type == consentNotRequired || type == consentUnknown; }

void setActive(GameObject* object, bool active) {
    if (object != nullptr) object->setActive(active);
}

}  // namespace

// Everything that can refuse the request is checked before the landed flag, the event or the
// stored name is touched, so a refused call leaves the saved state as it was.
void LoadingSceneController::LoadScene(const std::string& sceneName) {
    if (!Engine::exists()) {
        Log::write("LoadScene(\"" + sceneName + "\"): the game is not running");
        return;
    }
    SceneManager& scenes = Engine::current().scenes();
    // Reloading the scene already open skips the loading scene and the arrival check.
    if (sceneName == scenes.activeSceneName()) {
        scenes.loadScene(sceneName);
        return;
    }

    const int32_t level = DataController::level;
    const float currentSilo = DataController::currentSilo;
    const ColonyRow* arrival = firstArrivalAt(sceneName);
    const std::string target = arrival != nullptr ? std::string(arrival->arrivalScene) : sceneName;
    // An unknown scene would leave the player on the loading screen for good:
    // stay where we are and change nothing instead.
    if (!scenes.hasScene(target)) {
        Log::write("LoadScene: there is no scene \"" + target + "\" to go to; staying in \"" +
                   scenes.activeSceneName() + "\"");
        return;
    }

    if (arrival != nullptr) {
        // Set only once the arrival scene is known to exist; from then on the same request opens
        // the colony itself.
        arrival->landed = true;
        const std::string levelText = TextFormat::toString(level);
        const std::string siloText = TextFormat::toString(currentSilo);
        LoadingCalls::current().logObjectiveReached(levelText, std::string(arrival->objectiveStep),
                                                    std::string(arrival->objectiveName), siloText);
    }

    if (!scenes.hasScene(loadingScene)) {
        // A game put together without its loading scene still gets where it asked to go.
        Log::write(std::string("LoadScene: there is no \"") + loadingScene + "\" scene; opening \"" + target +
                   "\" at once");
        scenes.loadScene(target);
        return;
    }
    // Must be stored before the loading scene opens, since stepLoadTask reads the target from
    // there.
    Stores::plain().setText(loadingSceneNameKey, target);
    scenes.loadScene(loadingScene);
}

// Opens the scene without an arrival scene, a landed mark or an objective event.
void LoadingSceneController::directLoad(const std::string& sceneName) {
    if (!Engine::exists()) {
        Log::write("directLoad(\"" + sceneName + "\"): the game is not running");
        return;
    }
    Engine::current().scenes().loadScene(sceneName);
}

void LoadingSceneController::awake() {
    publish();
    // When the loading scene is opened again while a NoDestroy instance exists, the holder is left
    // as it is.
    if (NoDestroy::Instance == nullptr) setActive(longLivedHolder, true);
    currentStatus = LSCStatus::logFirstEvent;
    // Stays hidden until refreshUIIcons shows it together with its icon.
    setActive(loadingUI, false);

    DataController::isPlayingAd = false;
    DataController::isJustFinishedAd = false;
    DataController::isJustFinishedLaunch = false;
    DataController::GDPR_Ignored = false;
    DataController::Debug_Green_Background = false;
}

void LoadingSceneController::update(float dt) {
    // The background load runs after the frame's step, from the frame after it was started.
    const bool loadTaskRunning = loadTask_ == LoadTask::startsNextFrame || loadTask_ == LoadTask::loading;
    runStatus(dt);
    // Runs after the status step, so a status that has just become continueLoadScene releases the
    // loaded scene in the same frame.
    if (loadTaskRunning) stepLoadTask();
}

// Handles one status per frame. Offline, a load that reaches 0.9 in frame N passes through
// checkingGDPR and finishedGDPR and arrives at continueLoadScene in frame N+3.
void LoadingSceneController::runStatus(float dt) {
    switch (currentStatus) {
        case LSCStatus::logFirstEvent:
            logFirstEvent();
            currentStatus = LSCStatus::refreshUIIcons;
            break;

        case LSCStatus::refreshUIIcons:
            setActive(loadingUI, true);
            showRandomIcon();
            currentStatus = LSCStatus::preloadScene;
            break;

        case LSCStatus::preloadScene:
            animateLabel(dt);
            // The delay runs down only while no load has been asked for. With a delay of 0.5 s and
            // frames of 0.2 s, the third frame schedules the load and the fourth starts it. The
            // status then stays here until stepLoadTask moves it on.
            if (loadTask_ == LoadTask::idle) {
                if (loadingDelay > 0) loadingDelay -= dt;
                if (loadingDelay <= 0) loadTask_ = LoadTask::startsNextFrame;
            }
            break;

        case LSCStatus::preloadSceneFinished:
            currentStatus = LSCStatus::checkingGDPR;
            break;

        case LSCStatus::checkingGDPR:
            currentStatus = OtherUtilities::hasInternetConnection() ? LSCStatus::waitingALMAX : LSCStatus::finishedGDPR;
            break;

        case LSCStatus::waitingALMAX: {
            // Checked every frame, so losing the connection during the wait ends it at once.
            if (!OtherUtilities::hasInternetConnection()) {
                currentStatus = LSCStatus::finishedGDPR;
                break;
            }
            if (consentReported(DataController::GDPR_Required_Type)) {
                currentStatus = LSCStatus::determineGDPR;
                break;
            }
            consentReportWaited_ += dt;
            // A timeout of 0 or less switches the limit off: the wait then lasts until a report
            // comes or the connection drops.
            if (consentReportTimeout > 0 && consentReportWaited_ >= consentReportTimeout) {
                Log::write("No consent report from the ad network after " + TextFormat::toString(consentReportTimeout) +
                           " s; loading goes on without asking");
                currentStatus = LSCStatus::finishedGDPR;
            }
            break;
        }

        case LSCStatus::determineGDPR: {
            const std::string doneAt = DataController::GDPR_Consent_Done_At;
            Log::write("GDPR_Consent_Done_At=" + doneAt);
            const int type = DataController::GDPR_Required_Type;
            // A recorded consent date always skips the question, even when the flow is forced.
            // Without a date, type 1 asks, while types 2 and 3 ask only when forced.
            if (doneAt.empty() && (LoadingCalls::current().forceConsentFlow() ||
                                   (type != consentNotRequired && type != consentUnknown))) {
                currentStatus = LSCStatus::requireGDPR;
                break;
            }
            // Marks that loading went on with no consent date on record.
            if (doneAt.empty()) DataController::GDPR_Ignored = true;
            // Consent recorded earlier, or none needed: the analytics events may go out.
            AnalyticsConsent::current().analyticsConsentGiven();
            currentStatus = LSCStatus::finishedGDPR;
            break;
        }

        case LSCStatus::requireGDPR:
            requireConsent();
            break;

        case LSCStatus::processingGDPR:
            break;  // the consent flow sets finishedGDPR once the player has answered

        case LSCStatus::finishedGDPR:
            // Brings back the loading screen that requireConsent hid; on the paths that never
            // asked it is already showing.
            setActive(loadingUI, true);
            setActive(GDPR_UI, false);
            currentStatus = LSCStatus::continueLoadScene;
            break;

        case LSCStatus::continueLoadScene:
            break;  // the background load lets the scene become active
    }
}

void LoadingSceneController::logFirstEvent() {
    // An exception escaping here would leave the status at logFirstEvent, and the same step would
    // be tried again instead of loading going on. A missing LoadingCalls service is one such
    // exception.
    try {
        if (!DataController::hasStarted) {
            LoadingCalls::current().logTutorial("0", "step_0", "false", "0");
        }
    } catch (const std::exception& e) {
        Log::write(std::string("Error on step_0 log : ") + e.what());
    }
}

void LoadingSceneController::showRandomIcon() {
    // With no icons there is no index to draw, and the loading screen appears without one.
    if (loadingIcons.empty()) return;
    GameObject* icon = loadingIcons[static_cast<size_t>(Random::range(0, static_cast<int>(loadingIcons.size())))];
    setActive(icon, true);
}

void LoadingSceneController::animateLabel(float dt) {
    UIUpdateDT += dt;
    if (!(UIUpdateDT > UIUpdateInterval)) return;
    // Cycles through 0, 1, 2 and 3 dots, then back to 0.
    dotCount = dotCount + 1 >= 4 ? 0 : dotCount + 1;
    if (loadingLabel != nullptr) loadingLabel->text = "Loading " + std::string(static_cast<size_t>(dotCount), '.');
    UIUpdateDT = 0;
}

void LoadingSceneController::requireConsent() {
    setActive(loadingUI, false);
    // Has to come before hasConsentFlow, which asks about the screen just woken.
    setActive(GDPR_UI, true);  // wakes the consent flow's controller
    LoadingCalls& calls = LoadingCalls::current();
    if (!calls.hasConsentFlow()) {
        // Nobody could ever answer: go on without asking rather than wait for good.
        Log::write("The consent flow is missing from the loading scene; loading goes on without asking");
        currentStatus = LSCStatus::finishedGDPR;
        return;
    }
    // While the question is open the analytics events wait for its answer.
    AnalyticsConsent::current().analyticsConsentPending();
    calls.startConsentFlow();
    currentStatus = LSCStatus::processingGDPR;
}

// Called only while a load is scheduled or running; once the task is ended, update stops calling
// it and load_ is no longer read.
void LoadingSceneController::stepLoadTask() {
    SceneManager& scenes = Engine::current().scenes();
    if (loadTask_ == LoadTask::startsNextFrame) {
        std::string target = Stores::plain().getText(loadingSceneNameKey);
        // No stored name means nobody asked for a particular scene, as when the game starts
        // without a pending request.
        if (target.empty()) target = defaultScene;
        if (!scenes.hasScene(target)) {
            Log::write("Loading: there is no scene \"" + target + "\"; loading \"" + defaultScene + "\" instead");
            target = defaultScene;
        }
        load_ = &scenes.loadSceneAsync(target);
        // Holds the finished scene back, otherwise it could replace the loading screen while the
        // consent question is still open.
        load_->allowSceneActivation = false;
        loadTask_ = LoadTask::loading;
    }
    // Ending the task here keeps this controller from releasing a load that no longer counts.
    if (load_->failed()) {
        Log::write("Loading: the load of \"" + load_->sceneName() + "\" was replaced by another scene load");
        loadTask_ = LoadTask::ended;
        return;
    }
    if (load_->isDone()) {
        loadTask_ = LoadTask::ended;
        return;
    }

    const float progress = load_->progress();
    if (percentageLabel != nullptr) percentageLabel->text = TextFormat::fixed0(progress * 100.0f) + "%";
    // From 0.9 on, the load is treated as waiting only for permission. In the consent statuses
    // neither branch applies, so it is simply held.
    if (progress >= 0.9f) {
        if (currentStatus == LSCStatus::continueLoadScene) {
            // Cleared before activation so that a later loading scene opened without a new request
            // falls back to defaultScene instead of repeating this target.
            Stores::plain().setText(loadingSceneNameKey, "");
            load_->allowSceneActivation = true;
        } else if (currentStatus == LSCStatus::preloadScene) {
            currentStatus = LSCStatus::preloadSceneFinished;
        }
    }
}
