#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/LocalNotifications.hpp"

// Local notifications on the Linux desktop.
//
// The planned notices are kept in the save folder (notifications.json) and shown
// through the desktop's notification service when they fall due while the game
// runs (poll, once a frame). When the game quits, those still pending are handed
// to the user's systemd as transient timers (systemd-run --user), each of which
// runs this program's "notify" command at the notice's time, so a notice reaches
// a player who closed the game. Where there is no user session manager nothing
// is handed over; where there is no notification service nothing is shown. The
// next start takes its timers back (the running game shows its notices itself).
//
// The file is rewritten when the plans change, at most once a second of real
// time (a fast headless game re-plans many times a second), and always on
// flush() and at quit; a kill loses at most the last second of re-planning,
// which the game redoes within seconds.
//
// Programs are started from an argument vector, never through a shell.
class DesktopNotifications : public LocalNotifications {
public:
    // What the desktop offers; tests hand in their own.
    struct Backend {
        // Shows one notice now; false when it could not be shown.
        std::function<bool(const Notification&)> show;
        // Runs a program (argv[0] looked up in PATH) and answers its exit code, -1 when it did not run.
        std::function<int(const std::vector<std::string>& argv)> run;
        // A user session manager (systemd --user) is there to take timers.
        std::function<bool()> userManagerPresent;
        // Seconds of real time, for how often the plan file is rewritten; empty: RealClock (coarse).
        std::function<double()> realSeconds;
    };

    // The least real time between two rewrites of the plan file, in seconds.
    static constexpr double kWriteInterval = 1.0;

    // libnotify, real programs, and the user manager's socket under $XDG_RUNTIME_DIR.
    static Backend systemBackend();
    // Shows nothing and runs nothing (the headless driver and tests).
    static Backend silentBackend();

    // `saveFolder` empty: nothing is kept on disk. `program` is what the timers run
    // (this executable). Takes back the timers an earlier run handed over.
    DesktopNotifications(std::string saveFolder, Backend backend, std::string program);

    void registerKinds(bool badge, bool sound, bool alert) override;
    void cancelAll() override;
    void schedule(const Notification& notification) override;
    std::vector<Notification> pending() const override;

    // Shows the notices due at `now`; a daily one moves on to its next day.
    void poll(const DateTime& now);
    // The game quits: hands the pending notices to the user manager, when there is one.
    // Answers how many timers were set.
    int handOver(const DateTime& now);
    // Writes changed plans now (focus loss), whenever the last write was.
    void flush();

    // The systemd-run command for one notice.
    static std::vector<std::string> timerCommand(const Notification& n, const DateTime& now, const std::string& unit,
                                                 const std::string& program);
    // Shows one notice through libnotify (the "notify" command of the program); false when it could not.
    static bool showWithLibnotify(const std::string& title, const std::string& message, const std::string& icon);

    const std::vector<std::string>& handedOverUnits() const { return units_; }

private:
    void load();
    void save();
    std::string unitPrefix() const;

    std::string file_;
    Backend backend_;
    std::string program_;
    std::vector<Notification> pending_;
    std::vector<std::string> units_;  // timers handed over by the last quit
    std::string written_;             // what the file holds, as this run last wrote it
    bool dirty_ = false;              // plans changed since the last save
    double lastWrite_ = -1e300;       // real time of the last write
    double realNow() const;
};
