/*
 * Creates the tagged notification controller, fills it from the notifications asset and links it
 * to the silo. Out-of-range timings throw an AssetError while the scene is built.
 */
#include <string>

#include "economy/NotificationController.hpp"
#include "launch/SiloController.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"

void earth::buildNotifications(EarthParts& parts) {
    const AssetFile& f = AssetLoader::current().file("notifications.json");
    GameObject& holder = kit::object(parts.scene, "Notifications");
    holder.setTag(NotificationController::tagName);
    auto& notices = holder.addComponent<NotificationController>();
    notices.updateInterval = f.real("updateInterval");
    // The bound is exclusive: 0.2 itself fails, and so does NaN.
    if (!(notices.updateInterval > 0.2f)) {
        throw AssetError("assets/notifications.json: key 'updateInterval': expected more than 0.2 seconds");
    }
    notices.secondsToFirstDailyNotice = f.integer("secondsToFirstDailyNotice");
    if (notices.secondsToFirstDailyNotice < 0) {
        throw AssetError("assets/notifications.json: key 'secondsToFirstDailyNotice': expected 0 or more seconds");
    }
    notices.appIconFilename = f.text("appIconFilename");
    notices.notificationSoundFilename = f.text("notificationSoundFilename");
    SiloController* silo = &parts.silo;
    // Asks the silo anew at each call, so the answer follows its current state. The silo must
    // outlive the controller.
    notices.siloSecondsToFull = [silo]() -> std::optional<int> { return silo->calculateSecondsToFullSilo(); };
}
