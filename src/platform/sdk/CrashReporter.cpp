/*
 * Hands out the installed reporter, or a fallback that just records being started.
 */
#include "platform/sdk/CrashReporter.hpp"

namespace {
class NoCrashReporter : public CrashReporter {
public:
    void start() override { started_ = true; }
    bool started() const override { return started_; }

private:
    bool started_ = false;
};

// Not owned here: it must outlive its use, and installing null restores the fallback.
CrashReporter* installed = nullptr;
}  // namespace

CrashReporter& CrashReporter::current() {
    if (installed) return *installed;
    static NoCrashReporter none;
    return none;
}

void CrashReporter::install(CrashReporter* reporter) { installed = reporter; }
