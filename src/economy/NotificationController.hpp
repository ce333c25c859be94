#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/sdk/LocalNotifications.hpp"

class ServerController;

// Keeps two local notifications planned: one for when the fuel silo will be
// full and a daily reminder. Every few seconds it cancels both and plans them
// again from the current silo, so the last plan before the game closes is the
// one that fires. Works through the platform's LocalNotifications service and
// does nothing where there is none.
class NotificationController : public Component {
public:
    static constexpr const char* tagName = "NotificationController";
    static constexpr const char* userDataValue = "Pibbonaut - Ready for action!";
    static constexpr const char* siloFullTitle = "Fuel Reserves are Full! Let's explore.";
    static constexpr const char* dailyTitle = "Your Top Daily Rewards are Ready. Click to Claim!";
    static constexpr const char* dailyMessage = "Commander, come back! We're nearly there.";

    float updateDT = 0;
    float updateInterval = 5;
    std::string appIconFilename;
    std::string notificationSoundFilename = "Notification.mp3";
    int secondsToFullSilo = 0;
    int secondsToFirstDailyNotice = 0;
    float hoursToFullSilo = 0;
    ServerController* serverController = nullptr;

    // The scene's silo: seconds until it is full; empty where the scene has no silo.
    std::function<std::optional<int>()> siloSecondsToFull;

    // The controller of the scene object tagged "NotificationController".
    static NotificationController* getInstance();

    void start() override;
    void update(float dt) override;

    void updateNotifications();
    void sendNotification(long long fireAfterSec, const std::string& title, const std::string& message,
                          LocalNotifications::Repeat repeat);
    void clearNotifications();
};
