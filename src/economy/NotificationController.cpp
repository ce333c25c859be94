/*
 * Replans the local notifications on a timer that runs only while the clock is ready. Each pass
 * cancels what is scheduled, asks siloSecondsToFull for the silo's remaining time and schedules
 * the notices afresh. Exceptions from the notification service are logged and go no further, so a
 * failed call does not stop the rest of the pass.
 */
#include "economy/NotificationController.hpp"

#include <exception>

#include "economy/ServerController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdk/Device.hpp"

NotificationController* NotificationController::getInstance() {
    if (!Engine::exists()) return nullptr;
    GameObject* holder = Engine::current().scenes().activeScene().findWithTag(tagName);
    return holder ? holder->getComponent<NotificationController>() : nullptr;
}

void NotificationController::start() {
    if (!serverController) serverController = ServerController::Instance;
    if (LocalNotifications* service = LocalNotifications::current()) {
        try {
            service->registerKinds(true, true, true);
        } catch (const std::exception& e) {
            Log::write(std::string("NotificationController : ") + e.what());
        }
    }
    // Starts the timer almost full: with an interval of 5 it begins at 4.8, so the first plan is
    // made about 0.2 seconds after the clock is ready instead of a whole interval later.
    updateDT = updateInterval - 0.2f;
}

void NotificationController::update(float dt) {
    ServerController* clock = serverController ? serverController : ServerController::Instance;
    if (!clock || !clock->isReady) return;
    updateDT += dt;
    if (updateDT >= updateInterval) {
        updateNotifications();
        updateDT = 0;
    }
}

void NotificationController::updateNotifications() {
    // Must come first, since scheduling on top of the previous pass would pile up duplicates.
    clearNotifications();
    if (siloSecondsToFull) {
        if (const std::optional<int> s = siloSecondsToFull()) {
            secondsToFullSilo = *s;
            // A silo full within 10 seconds gets no notice, and the earlier one is already
            // cancelled by now.
            if (*s > 10) {
                hoursToFullSilo = static_cast<float>(*s) / 3600.0f;
                // The notice has no text of its own below its title: the title says it all.
                sendNotification(*s, siloFullTitle, siloFullTitle, LocalNotifications::Repeat::None);
            }
        }
    }
    sendNotification(secondsToFirstDailyNotice, dailyTitle, dailyMessage, LocalNotifications::Repeat::Daily);
}

void NotificationController::sendNotification(long long fireAfterSec, const std::string& title,
                                              const std::string& message, LocalNotifications::Repeat repeat) {
    LocalNotifications* service = LocalNotifications::current();
    if (!service) return;
    try {
        LocalNotifications::Notification n;
        // The delay counts from the device's time, not from the server controller's clock.
        n.fireDate = Device::current().now().addSeconds(static_cast<double>(fireAfterSec));
        n.repeat = repeat;
        n.title = title;
        n.message = message;
        n.userData = {{"data", userDataValue}};
        n.sound = notificationSoundFilename;
        n.largeIcon = appIconFilename;
        service->schedule(n);
    } catch (const std::exception& e) {
        Log::write(std::string("NotificationController : ") + e.what());
    }
}

void NotificationController::clearNotifications() {
    LocalNotifications* service = LocalNotifications::current();
    if (!service) return;
    try {
        service->cancelAll();
    } catch (const std::exception& e) {
        Log::write(std::string("NotificationController : ") + e.what());
    }
}
