#pragma once

// The crash-reporting service. It starts on its own when the application
// starts (the application calls start() once); no game code drives it.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    // Begins watching for crashes. Calling it again does nothing.
    virtual void start() = 0;
    virtual bool started() const = 0;
};
