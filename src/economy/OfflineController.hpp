#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.hpp"
#include "services/RewardContinuations.hpp"
#include "platform/engine/Published.hpp"
#include "platform/values/DateTime.hpp"

class GameObject;
class Label;
class ServerController;

// Pays the colonies' income and the silo's fuel for the time away.
//
// Each return to the game (a scene start or focus regained) runs one check: a
// short count-down, a wait for the clock, a wait until the scene can show the
// offline screen, then the payment. The away interval is taken once, when the
// check starts (from the last-seen time saved when the game was left to the
// clock's time when the check began), so nothing saved while the check waits
// shortens it. The cash due is kept in the saved game (offlineEarningDue) until
// the player collects it: a focus change, a video or a restart while the screen
// shows never loses it, and it is offered again whenever the scene can show it.
//
// The controller knows nothing of a scene's screens: the scene builder hands it
// the few questions and actions below (SceneLinks), so the launch scene and the
// colony scenes use the same controller.
class OfflineController : public Component, public Published<OfflineController> {
public:
    enum class OfflineControllerStatus {
        initialCountDown = 0,
        waitingForServerReady = 5,
        waitingForConditionsMet = 6,
        processing = 10,
        errorNotEnoughAwayTime = 20,
        exceptionReturnFromSpace = 21,
        exceptionReturnFromUpgradeUI = 22,
        errorParsingLastTimeStamp = 23,
        errorLastTimeStampEmpty = 24,
        errorLaunched = 25,
        errorOfflineUIOn = 26,
        errorPlayingAd = 27,
        errorReturnFromPlayingAd = 28,
        processed = 30,
        onHold = 50,
    };
    static std::string_view statusName(OfflineControllerStatus status);

    // What the scene tells the controller. An empty question counts as "no"
    // (sceneControllerPresent: as "yes"); an empty action does nothing.
    struct SceneLinks {
        std::function<bool()> sceneControllerPresent;   // a GameController or SpaceSceneController
        std::function<bool()> tutorialScreenOn;
        // Launch scene only: the in-game, refill or log screen shows. Empty in a colony (no such check).
        std::function<bool()> playScreenShowing;
        std::function<bool()> rocketLaunched;
        std::function<bool()> initialTutorialFinished;  // empty: finished
        std::function<bool()> specialFuelUIOn;
        std::function<bool()> timeTravelUIOn;
        std::function<bool()> timeTravelRewardUIOn;
        std::function<void()> hideAllScreens;   // before the offline screen opens
        std::function<void()> returnToGame;     // after collecting: back to the in-game screen
        std::function<void()> cashEffect;       // the flying coins of a collection
        std::function<void()> coinsSound;
        std::function<void()> closeConsoleLog;  // closeLogUI closes the console's log screen too
        // The debug console's log when it is enabled; empty: log() writes nothing.
        std::function<void(const std::string&)> consoleLog;
    };
    SceneLinks links;

    // The scene's objects.
    GameObject* offlineEarningUI = nullptr;
    Label* offlineEarningLabel = nullptr;
    Label* fuelEarningLabel = nullptr;
    Label* awayTimeLabel = nullptr;
    GameObject* logUI = nullptr;
    Label* debugStatusLabel = nullptr;
    Label* debugFailLabel = nullptr;
    Label* debugSavedServerTimeStamp = nullptr;
    bool isEarthStage = true;  // the launch base's bonus is paid only on Earth (the scene's Stage)

    ServerController* serverController = nullptr;

    float updateDT = 0;
    float updateInterval = 0.1f;
    float countDownDT = 0;
    float countDownLength = 0.2f;
    float timeStampDT = 0;
    float serverTimeSaveInterval = 0.5f;
    float diffInSeconds = 0;
    double finalOfflineEarning = 0;
    std::string failedCondition;
    static inline std::string debugLastSavedTimeStamp;
    std::string debugLast;
    std::string debugCurrent;
    OfflineControllerStatus currentStatus = OfflineControllerStatus::initialCountDown;

    // The launch base's bonus by baseID 1, 2 and 3, as the texts they are kept in.
    static constexpr const char* baseBonusTexts[3] = {"500,000", "5,000,000,000",
                                                      "50,000,000,000,000,000,000,000"};

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onApplicationFocus(bool hasFocus) override;

    // Saves the clock's time as the last-seen time (unless it is the zero date,
    // or earlier than the saved one: a clock set back never moves it back) and
    // answers the saved text; empty when there is no ready clock. A check that
    // holds an away interval it has not paid yet first keeps what that interval
    // pays as the saved amount due (the advert clean-ups call this every few
    // seconds, play every half second and every focus loss).
    static std::string saveLatestPlayedTimeStamp();

    // Pays the cash due × ratio (1 from the collect button, 2 after the video),
    // without the income boost, and clears it; a second call pays nothing.
    void collectOfflineEarning(double ratio);
    void collectOnClick();
    void reset();
    bool isConditionsMet();
    void log(const std::string& message);
    void showLogUI();
    void closeLogUI();

    // "2h 5m 7s", "7m 0s", "42s"; " (MAX)" at 48 hours.
    static std::string awayTimeText(float seconds);
    // The cash and fuel that this many seconds away make, as processing pays them;
    // `fuelMade` receives the whole fuel before any capping.
    static double earningFor(float seconds, bool onEarth, float* fuelMade = nullptr);

    // True while a check holds an away interval it has not paid yet.
    bool holdsAwayInterval() const;

private:
    void checkState(float frameTime);
    void process();
    // Adds what `seconds` away pay to the tank, the silo and the saved amount due.
    void accrue(float seconds);
    // Ends the interval the check holds at its start (or `current`), and keeps
    // what it pays as due unless the check would not pay it.
    void bankAwayInterval(const DateTime& current);
    void showScreen();
    void offerDueEarning();
    bool canOfferScreen() const;
    void refreshDebugLabels();
    bool ask(const std::function<bool()>& question, bool whenEmpty) const;
    std::optional<DateTime> now() const;

    std::string awaySince_;                // the last-seen text when the check started
    std::optional<DateTime> checkStarted_;  // the clock when the check started
    bool leftDuringAdvert_ = false;        // an advert was playing when the game last lost focus
    // What pays the offline screen's video in a colony (see RewardContinuations).
    RewardContinuations::Registration colonyVideoReward_;
};
