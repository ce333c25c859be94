#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/values/DateTime.hpp"

// The platform's local notifications: notices the game plans for a time in the
// future, shown by the system when they fall due, also when the game is not
// running where the platform can do that.
class LocalNotifications {
public:
    enum class Repeat { None, Daily };

    struct Notification {
        DateTime fireDate;  // local time
        Repeat repeat = Repeat::None;
        std::string title;
        std::string message;
        std::map<std::string, std::string> userData;
        std::string sound;      // file name of the sound played with it
        std::string largeIcon;  // file name of the picture shown with it; empty: the service's own
    };

    virtual ~LocalNotifications() = default;

    // Asks to be allowed to show notices with a badge, a sound and an alert.
    virtual void registerKinds(bool badge, bool sound, bool alert) = 0;
    // Cancels every notice of the game that has not fallen due yet.
    virtual void cancelAll() = 0;
    virtual void schedule(const Notification& notification) = 0;
    // What is planned and not yet due (a daily one stays, with its next date), by fire date.
    virtual std::vector<Notification> pending() const = 0;

    // The one in the running engine's services; nullptr when the run has none.
    static LocalNotifications* current();
};
