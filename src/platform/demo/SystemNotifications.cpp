/*
 * Supplies the system side of DesktopNotifications as a backend of three callables: one shows a
 * notice through libnotify, one runs a program and returns its exit code, one tests for the socket
 * of the user's systemd manager. Failures come back as false or -1 rather than as exceptions.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <libnotify/notify.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/demo/DesktopNotifications.hpp"
#include "platform/engine/Log.hpp"

extern char** environ;

// The Linux desktop's side of the notices: libnotify shows them, systemd-run takes
// the pending ones at quit.

namespace {

// Returns the exit code, so a program ending with exit(3) gives 3; -1 covers an empty argv, a
// failed spawn, death by a signal and the timeout. The pointers in args borrow from argv, and the
// closing null marks the end of the list for posix_spawnp.
int runProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    // systemd-run and systemctl answer at once; a hung one must not hold up the
    // start or the quit: after two seconds it is stopped.
    for (int waited = 0; waited < 200; ++waited) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    // SIGKILL cannot be ignored, so this blocking wait collects the child and leaves no zombie.
    waitpid(pid, nullptr, 0);
    return -1;
}

bool userManagerSocket() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    std::error_code ec;
    // With XDG_RUNTIME_DIR=/run/user/1000 this looks for /run/user/1000/systemd/private. The
    // error_code overload turns a failed lookup into false instead of an exception.
    return std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec);
}

}  // namespace

DesktopNotifications::Backend DesktopNotifications::systemBackend() {
    Backend b;
    b.show = [](const Notification& n) { return showWithLibnotify(n.title, n.message, n.largeIcon); };
    b.run = runProgram;
    b.userManagerPresent = userManagerSocket;
    return b;
}

bool DesktopNotifications::showWithLibnotify(const std::string& title, const std::string& message,
                                             const std::string& icon) {
    // Initialised on the first call only; a failure is remembered, and later calls return false at
    // once.
    static bool ready = notify_init("Rocket Colony");
    if (!ready) return false;
    NotifyNotification* n =
        notify_notification_new(title.c_str(), message.c_str(), icon.empty() ? nullptr : icon.c_str());
    if (!n) return false;
    GError* error = nullptr;
    const bool shown = notify_notification_show(n, &error);
    if (error) {
        Log::write(std::string("notification not shown: ") + error->message);
        g_error_free(error);
    }
    g_object_unref(G_OBJECT(n));
    return shown;
}
