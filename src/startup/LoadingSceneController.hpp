#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

struct AsyncLoad;
class GameObject;
class Label;

// The steps of the loading scene, in the order it goes through them.
enum class LSCStatus {
    logFirstEvent = 0,           // the tutorial's step-0 event for a new player
    refreshUIIcons = 100,        // show the loading screen and one random picture
    preloadScene = 110,          // animate the label; after loadingDelay, load the target in the background
    preloadSceneFinished = 120,  // the target is 90 % loaded
    checkingGDPR = 220,          // is there an internet connection?
    waitingALMAX = 230,          // wait for the ad network's consent report
    determineGDPR = 240,         // does the player have to be asked?
    requireGDPR = 250,           // open the consent flow
    processingGDPR = 260,        // the consent flow runs; it sets finishedGDPR when answered
    finishedGDPR = 270,          // close the consent screen
    continueLoadScene = 300,     // let the loaded target become active
};

// Every scene change goes through the loading scene: LoadScene records the
// target and opens "Loading", whose controller shows the loading screen, loads
// the target in the background, settles the consent question and only then
// lets the target become active. The first visit of a destination becomes its
// arrival scene.
class LoadingSceneController : public Component, public Published<LoadingSceneController> {
public:
    using LSCStatus = ::LSCStatus;

    // The plain store's key for the scene the loading scene loads next; empty means "Earth".
    static constexpr const char* loadingSceneNameKey = "loadingSceneName";
    static constexpr const char* loadingScene = "Loading";
    static constexpr const char* defaultScene = "Earth";

    LSCStatus currentStatus = LSCStatus::logFirstEvent;
    float UIUpdateDT = 0;           // seconds since the label's dots last changed
    float UIUpdateInterval = 0.2f;  // seconds between the dots' changes
    float loadingDelay = 1;         // seconds before the background load starts; counts down
    // Seconds to wait for the ad network's consent report before loading goes on
    // without asking (as it does offline); 0 or less waits without limit.
    float consentReportTimeout = 15;
    int dotCount = 0;  // dots after "Loading " (0 to 3)

    Label* loadingLabel = nullptr;
    Label* percentageLabel = nullptr;
    std::vector<GameObject*> loadingIcons;  // one of them, at random, shows
    GameObject* longLivedHolder = nullptr;  // carries NoDestroy and what lives for the whole run
    GameObject* loadingUI = nullptr;
    GameObject* GDPR_UI = nullptr;

    void awake() override;
    void update(float dt) override;

    // Goes to a scene through the loading scene (the active scene itself reloads at once).
    static void LoadScene(const std::string& sceneName);
    // Opens the scene at once, without the loading sequence.
    static void directLoad(const std::string& sceneName);

private:
    enum class LoadTask { idle, startsNextFrame, loading, ended };

    void runStatus(float dt);
    void animateLabel(float dt);
    void stepLoadTask();
    void logFirstEvent();
    void showRandomIcon();
    void requireConsent();

    LoadTask loadTask_ = LoadTask::idle;
    AsyncLoad* load_ = nullptr;
    float consentReportWaited_ = 0;
};
