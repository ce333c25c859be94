/*
 * Keeps a list of planned notices, shows each when it falls due, and passes those still waiting to
 * systemd user timers when asked. Plans enter through schedule() or from the JSON file read at
 * construction; poll() shows the due ones through the backend and writes changes out at a limited
 * rate. handOver() turns each remaining plan into a transient timer and records the timer names in
 * the same file. The next construction reads those names back and stops the timers, so the file
 * links one run to the next.
 */
#include "platform/demo/DesktopNotifications.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/engine/Log.hpp"
#include "platform/engine/RealClock.hpp"

namespace {

constexpr const char* fileName = "notifications.json";

// Pads to two digits for the calendar expression in timerCommand(): 7 gives "07", 12 stays "12".
std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

nlohmann::json toJson(const LocalNotifications::Notification& n) {
    return {{"fireDate", n.fireDate.toString()},
            {"repeat", n.repeat == LocalNotifications::Repeat::Daily ? "daily" : "none"},
            {"title", n.title},
            {"message", n.message},
            {"userData", n.userData},
            {"sound", n.sound},
            {"largeIcon", n.largeIcon}};
}

// Returns false for an entry that is no object or whose date does not parse, and load() skips just
// that one. A key that is present with the wrong type, such as a number for "title", makes value()
// throw instead, which ends the whole load in its catch block.
bool fromJson(const nlohmann::json& j, LocalNotifications::Notification& n) {
    if (!j.is_object()) return false;
    auto fire = DateTime::parse(j.value("fireDate", std::string()));
    if (!fire) return false;
    n.fireDate = *fire;
    n.repeat = j.value("repeat", std::string()) == "daily" ? LocalNotifications::Repeat::Daily
                                                           : LocalNotifications::Repeat::None;
    n.title = j.value("title", std::string());
    n.message = j.value("message", std::string());
    if (j.contains("userData") && j["userData"].is_object()) {
        for (const auto& [k, v] : j["userData"].items()) {
            if (v.is_string()) n.userData[k] = v.get<std::string>();
        }
    }
    n.sound = j.value("sound", std::string());
    n.largeIcon = j.value("largeIcon", std::string());
    return true;
}

}  // namespace

// Reporting no user manager is what keeps both the constructor and handOver() from reaching run
// with this backend.
DesktopNotifications::Backend DesktopNotifications::silentBackend() {
    Backend b;
    b.show = [](const Notification&) { return false; };
    b.run = [](const std::vector<std::string>&) { return -1; };
    b.userManagerPresent = [] { return false; };
    return b;
}

DesktopNotifications::DesktopNotifications(std::string saveFolder, Backend backend, std::string program)
    : backend_(std::move(backend)), program_(std::move(program)) {
    // An empty save folder leaves file_ empty, which load() and save() take as "keep nothing on
    // disk".
    if (!saveFolder.empty()) file_ = (std::filesystem::path(saveFolder) / fileName).string();
    load();
    // Only the names this game gives its own timers go to systemctl: the file
    // is outside input, and any other user timer (or an option) is left alone.
    const std::string prefix = unitPrefix();
    std::vector<std::string> own;
    for (const std::string& unit : units_) {
        // The min() matters for names shorter than the prefix: substr() throws when its start lies
        // past the end, whereas here such a name yields an empty number and is rejected.
        const std::string_view number = std::string_view(unit).substr(std::min(unit.size(), prefix.size()));
        // Accepts the prefix followed by one to six digits. With the prefix in front, "12" passes,
        // while "", "1234567" and "1x" do not.
        const bool ours = unit.rfind(prefix, 0) == 0 && !number.empty() && number.size() <= 6 &&
                          std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (ours && std::find(own.begin(), own.end(), unit) == own.end()) own.push_back(unit);
        if (!ours)
            Log::write("notifications: \"" + unit + "\" in " + file_ + " is not one of the game's timers; left alone");
    }
    const bool changed = own != units_;
    units_ = std::move(own);
    // The game runs again and shows its notices itself: the timers of the last
    // quit go, in one time-limited call.
    if (!units_.empty() && backend_.run && backend_.userManagerPresent && backend_.userManagerPresent()) {
        std::vector<std::string> argv = {"systemctl", "--user", "stop", "--quiet", "--"};
        for (const std::string& unit : units_) argv.push_back(unit + ".timer");
        // Any exit code from 0 up counts as an answer, even when systemctl reports an error. A
        // negative one keeps the names, so the next start can try again.
        if (backend_.run(argv) >= 0) units_.clear();
        save();
    } else if (changed) {
        save();
    }
}

void DesktopNotifications::load() {
    if (file_.empty()) return;
    std::ifstream in(file_);
    if (!in) return;
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        for (const auto& item : j.value("pending", nlohmann::json::array())) {
            Notification n;
            if (fromJson(item, n)) pending_.push_back(n);
        }
        for (const auto& unit : j.value("timers", nlohmann::json::array())) {
            if (unit.is_string()) units_.push_back(unit.get<std::string>());
        }
    } catch (const std::exception& e) {
        // Only plans: the game makes new ones within seconds.
        Log::write(std::string("notifications: ") + file_ + " not read (" + e.what() + "); starting with none");
        // The failure may come halfway through the lists, so entries already taken are dropped
        // too.
        pending_.clear();
        units_.clear();
    }
}

void DesktopNotifications::save() {
    // Cleared before the early returns, so that a run without a file, or with unchanged text, does
    // not come back here on each poll.
    dirty_ = false;
    if (file_.empty()) return;
    nlohmann::json j = {{"pending", nlohmann::json::array()}, {"timers", units_}};
    for (const Notification& n : pending_) j["pending"].push_back(toJson(n));
    // Re-planning every few seconds mostly plans the same notices again: write only a change.
    std::string text = j.dump(2);
    if (text == written_) return;
    // Only an actual write attempt restarts the interval that poll() waits for; a save that found
    // nothing new does not delay the next one.
    lastWrite_ = realNow();
    // The text goes to a neighbouring file that then replaces the real one by rename, so an
    // interrupted write leaves the previous plans readable.
    const std::string temp = file_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << text << '\n';
        if (!out) {
            Log::write("notifications: " + temp + " could not be written");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file_, ec);
    // After a failed rename written_ keeps its old value, so a later save of the same text is not
    // mistaken for one already on disk.
    if (ec) Log::write("notifications: " + file_ + " could not be replaced: " + ec.message());
    else written_ = std::move(text);
}

void DesktopNotifications::registerKinds(bool, bool, bool) {}  // the desktop asks no permission

void DesktopNotifications::cancelAll() {
    pending_.clear();
    dirty_ = true;
}

// Notices with equal dates stay in the order they were scheduled, because the sort is stable.
void DesktopNotifications::schedule(const Notification& notification) {
    pending_.push_back(notification);
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Notification& a, const Notification& b) { return a.fireDate < b.fireDate; });
    dirty_ = true;
}

std::vector<LocalNotifications::Notification> DesktopNotifications::pending() const { return pending_; }

void DesktopNotifications::poll(const DateTime& now) {
    bool changed = false;
    for (std::size_t i = 0; i < pending_.size();) {
        Notification& n = pending_[i];
        if (n.fireDate > now) {
            ++i;
            continue;
        }
        if (backend_.show) backend_.show(n);
        changed = true;
        // A daily notice missed for several days is shown once, then moved past now. Due on the
        // 1st at 09:00 and polled on the 3rd at 10:00, it steps to the 4th at 09:00.
        if (n.repeat == Repeat::Daily) {
            while (n.fireDate <= now) n.fireDate = n.fireDate.addDays(1);
            ++i;
        } else {
            // The index stays put here, since the next notice slides into this position.
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (changed) {
        std::stable_sort(pending_.begin(), pending_.end(),
                         [](const Notification& a, const Notification& b) { return a.fireDate < b.fireDate; });
        dirty_ = true;
    }
    // The plans reach the disk once a second of real time at most, not at every change.
    if (dirty_ && realNow() - lastWrite_ >= kWriteInterval) save();
}

void DesktopNotifications::flush() {
    if (dirty_) save();
}

double DesktopNotifications::realNow() const {
    if (backend_.realSeconds) return backend_.realSeconds();
    return RealClock::coarseSeconds();
}

std::string DesktopNotifications::unitPrefix() const {
    // One save folder, one set of timers: two games on one machine keep theirs apart.
    const std::size_t h = std::hash<std::string>{}(file_);
    // Sixteen hex digits and the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016zx", h);
    return std::string("rocket-colony-notice-") + hex + "-";
}

std::vector<std::string> DesktopNotifications::timerCommand(const Notification& n, const DateTime& now,
                                                            const std::string& unit, const std::string& program) {
    std::vector<std::string> argv = {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unit,
                                     "--description=Rocket Colony: " + n.title};
    if (n.repeat == Repeat::Daily) {
        // Every day at the notice's time of day.
        argv.push_back("--on-calendar=*-*-* " + two(n.fireDate.hour()) + ":" + two(n.fireDate.minute()) + ":" +
                       two(n.fireDate.second()));
    } else {
        // The wait is cut to whole seconds and is at least one: 90.7 seconds become "90s", and a
        // notice already overdue fires after "1s".
        const long long seconds = std::max<long long>(1, static_cast<long long>((n.fireDate - now).totalSeconds()));
        argv.push_back("--on-active=" + std::to_string(seconds) + "s");
    }
    // Systemd may otherwise let a timer run up to a minute late, its default accuracy.
    argv.push_back("--timer-property=AccuracySec=1s");
    // The "--" ends systemd-run's own options; what follows is the command the timer starts. Title
    // and message are separate arguments, so their spaces need no quoting.
    argv.insert(argv.end(), {"--", program, "notify", "--title", n.title, "--message", n.message});
    if (!n.largeIcon.empty()) argv.insert(argv.end(), {"--icon", n.largeIcon});
    return argv;
}

int DesktopNotifications::handOver(const DateTime& now) {
    // Comes before the early returns, so the latest plans reach the disk even when no timer can be
    // set.
    if (dirty_) save();
    if (pending_.empty() || !backend_.run || !backend_.userManagerPresent || !backend_.userManagerPresent()) return 0;
    if (program_.empty()) return 0;
    const std::string prefix = unitPrefix();
    int set = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // The number is the notice's position in the list, so a refused notice leaves a gap: if
        // the second of three fails, units 0 and 2 are recorded.
        const std::string unit = prefix + std::to_string(i);
        const int code = backend_.run(timerCommand(pending_[i], now, unit, program_));
        if (code == 0) {
            if (std::find(units_.begin(), units_.end(), unit) == units_.end()) units_.push_back(unit);
            ++set;
        } else {
            Log::write("notifications: the user manager did not take \"" + pending_[i].title + "\" (systemd-run " +
                       std::to_string(code) + ")");
            // It did not answer in time (or did not run): the others would wait as long.
            if (code < 0) break;
        }
    }
    // Stores the names of the timers just set; without them the next start would not know which to
    // stop.
    save();
    return set;
}
