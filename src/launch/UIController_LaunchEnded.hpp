#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "services/RewardType.hpp"

class GameController;
class Label;
class RocketController;
class UIController;

// What the two screens that end a launch (level-up and out of fuel) share: the
// launch's cash and distance, the new-record badge, the rewarded video that
// doubles the cash, the direct-travel group for the destinations the flight
// reached, and collecting the cash on the way to the next scene.
class UIController_LaunchEnded : public Component {
public:
    // Destinations are numbered by their row in the colony table, as the travel screen numbers them.
    static constexpr int spaceStation = 0;  // the first

    UIController* uiController = nullptr;  // its rewardRatio is the cash multiplier
    GameObject* newRecord = nullptr;
    Label* travelledDistance = nullptr;        // the distance without its magnitude suffix
    Label* travelledDistanceSuffix = nullptr;  // the suffix alone ("K", "M", ...)
    Label* moneyEarned = nullptr;
    Label* moneyEarnedDouble = nullptr;  // caption of the video button
    GameObject* watchAdGroup = nullptr;
    GameObject* adWatchedLabel = nullptr;
    std::vector<std::string> destinationNames;  // by destination
    std::vector<std::string> targetSceneNames;  // by destination: the colony scenes
    Label* destinationNameLabel = nullptr;
    int maxDestination = spaceStation;                // farthest destination this launch reached
    int currentDisplayingDestination = spaceStation;  // shown in the direct-travel group
    GameObject* directDestionGroup = nullptr;
    GameObject* previousButton = nullptr;
    GameObject* nextButton = nullptr;
    GameObject* backToLaunchButton = nullptr;
    GameObject* newDestinationReachedLabel = nullptr;
    // The screen's advice for a flight that fell short ("Upgrade and try again!"): hidden
    // while the new destination notice shows, as only one of them applies.
    GameObject* shortFlightAdvice = nullptr;

    // The launch cash: computed, saved as launchCashEarn and shown.
    void updateCashLabels();
    // The flight's distance in two labels: the number and its suffix.
    void updateDistanceLabels();
    // A new record shows the badge and is saved; otherwise the badge hides.
    void updateNewRecord();
    void initialiseDestinationGroup();

    void previousOnClick();
    void nextOnClick();
    void refreshDirectButtons();

    // Collect the launch cash, then fly to the destination on display.
    void gotoDestinationOnClick();
    // Collect the launch cash, then back to the launch scene.
    void backToLaunchOnClick();

    void watchAdOnClick();
    // A watched video doubles the cash collected.
    void watchAdContinue();

    // Whether this screen's cash has been collected (it pays once).
    bool hasCollected() const { return collected_; }

protected:
    virtual RewardType rewardType() const = 0;

    UIController* ui() const;
    static GameController* game();
    static RocketController* rocket();
    // logGoAttempts on both sinks and the completed progression; failures are logged and ignored.
    void logLaunchFinished();

private:
    // Adds the launch cash (times the multiplier, income boost allowed) and marks the
    // launch finished; false when this screen has paid already.
    bool collectCash();

    bool collected_ = false;
};
