#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/sdk/CrashReporter.hpp"

// The desktop's crash reporter. start() installs handlers for SIGSEGV, SIGABRT,
// SIGFPE, SIGBUS and SIGILL (on an alternate stack, so a stack overflow is
// reported too). On a crash the handler writes "crash-<YYYYMMDD-HHMMSS>.txt"
// (UTC; "-<pid>" is added when that name is taken) in the report folder with the
// signal's name, the time and a backtrace, using only async-signal-safe calls;
// then the default action of the signal runs (the process ends as it would have).
//
// One reporter is active per process; the handlers are removed (the earlier ones
// put back) when the reporter that installed them is destroyed.
class OfflineCrashReporter : public CrashReporter {
public:
    explicit OfflineCrashReporter(std::filesystem::path reportFolder);
    ~OfflineCrashReporter() override;
    OfflineCrashReporter(const OfflineCrashReporter&) = delete;
    OfflineCrashReporter& operator=(const OfflineCrashReporter&) = delete;

    // Throws std::runtime_error when another reporter is active or the folder's
    // path is too long for the handler's buffer.
    void start() override;
    bool started() const override { return started_; }

    const std::filesystem::path& reportFolder() const { return folder_; }

    // "SIGSEGV", ...; "signal" for any other number.
    static const char* signalName(int signal);
    // "crash-20260314-093000.txt" for that UTC time.
    static std::string reportFileName(std::time_t utc);

private:
    std::filesystem::path folder_;
    bool started_ = false;
};
