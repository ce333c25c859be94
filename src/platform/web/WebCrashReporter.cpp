#include <csignal>
#include <cstdio>

#include "platform/demo/OfflineCrashReporter.hpp"

// A page has no signals to catch: a fault in the WebAssembly ends as an error of
// the page's script, which the page shows to the player (page.html). The reporter
// only says it runs, so the game's start goes the same way as on the desktop.
OfflineCrashReporter::OfflineCrashReporter(std::filesystem::path reportFolder) : folder_(std::move(reportFolder)) {}

OfflineCrashReporter::~OfflineCrashReporter() = default;

void OfflineCrashReporter::start() { started_ = true; }

const char* OfflineCrashReporter::signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        default:
            return "signal";
    }
}

std::string OfflineCrashReporter::reportFileName(std::time_t utc) {
    std::tm t{};
    gmtime_r(&utc, &t);
    char name[40];
    std::snprintf(name, sizeof name, "crash-%04d%02d%02d-%02d%02d%02d.txt", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return name;
}
