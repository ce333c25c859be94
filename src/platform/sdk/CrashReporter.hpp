#pragma once

// The crash-reporting service. It starts on its own when the application
// starts (the application calls start() once); no game code drives it.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    // Begins watching for crashes. Calling it again does nothing.
    virtual void start() = 0;
    virtual bool started() const = 0;

    // The reporter in use. Without an installed one, a reporter that does
    // nothing serves (tests and tools get no signal handlers).
    static CrashReporter& current();
    static void install(CrashReporter* reporter);  // not owned; nullptr restores the do-nothing one
};
