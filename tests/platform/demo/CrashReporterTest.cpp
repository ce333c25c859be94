/*
 * Checks the crash reporter by really crashing: a forked child starts it and dies of a signal, and
 * the parent reads the exit status and the report left in a temporary folder. Report names are
 * checked separately from fixed times. The last test stays in one process and compares the SIGSEGV
 * handler before, during and after a reporter's life, since signal handlers are shared by the
 * whole process.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/demo/OfflineCrashReporter.hpp"
#include "support/TempFolder.hpp"

namespace {
TEST(OfflineCrashReporterTest, ReportNamesCarryTheUtcTime) {
    struct Case {
        std::time_t t;
        const char* name;
    };
    // The times are the epoch, an ordinary date, the last second of a leap day, and the first
    // second of March 2100, a year without a 29 February.
    const Case cases[] = {
        {0, "crash-19700101-000000.txt"},
        {1773480600, "crash-20260314-093000.txt"},
        {1709251199, "crash-20240229-235959.txt"},
        {4107542400, "crash-21000301-000000.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(OfflineCrashReporter::reportFileName(c.t), c.name);
}

struct CrashCase {
    int signal;
    const char* name;
};

// GoogleTest finds this by argument-dependent lookup and prints the signal's name instead of the
// struct's raw bytes.
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class CrashReportTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashReportTest, ACrashWritesAReportAndTheProcessStillDiesOfItsSignal) {
    const CrashCase c = GetParam();
    TempFolder folder;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test runner, so each way out ends the process. Exit
    // status 3 means an exception and 0 means the signal did not kill it, which the parent's
    // message tells apart. _exit also skips the exit handlers and stream buffers copied from the
    // parent.
    if (child == 0) {
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        try {
            OfflineCrashReporter reporter(folder.path());
            reporter.start();
            // abort() ends the process with SIGABRT even if a handler returns, so this case takes
            // the route a real abort takes.
            if (c.signal == SIGABRT) std::abort();
            ::raise(c.signal);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    // Waiting for the child to end also means the report is no longer being written when it is
    // read below.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), c.signal);

    auto reports = folder.filesStartingWith("crash-");
    ASSERT_EQ(reports.size(), 1u);
    // The crash time is not known here, so the name is compared by length with a sample of the
    // same shape, 25 characters.
    EXPECT_EQ(reports[0].size(), std::string("crash-20260314-093000.txt").size()) << reports[0];
    const std::string text = TempFolder::read(folder / reports[0]);
    EXPECT_NE(text.find("signal: " + std::string(c.name) + " (" + std::to_string(c.signal) + ")\n"), std::string::npos)
        << text;
    // Matches the first two digits of the year, which holds up to 2099.
    EXPECT_NE(text.find("\ntime: 20"), std::string::npos) << text;
    EXPECT_NE(text.find(" UTC\n"), std::string::npos) << text;
    auto trace = text.find("backtrace:\n");
    ASSERT_NE(trace, std::string::npos) << text;
    // The heading takes 11 characters, so passing this leaves at least 10 characters of frames
    // after it.
    EXPECT_GT(text.size(), trace + 20) << "no frames: " << text;
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashReportTest,
                         ::testing::Values(CrashCase{SIGSEGV, "SIGSEGV"}, CrashCase{SIGABRT, "SIGABRT"},
                                           CrashCase{SIGFPE, "SIGFPE"}, CrashCase{SIGBUS, "SIGBUS"},
                                           CrashCase{SIGILL, "SIGILL"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OfflineCrashReporterTest, OneReporterAtATimeAndTheEarlierHandlersComeBack) {
    TempFolder folder;
    struct sigaction before{};
    ::sigaction(SIGSEGV, nullptr, &before);
    {
        OfflineCrashReporter first(folder.path());
        first.start();
        EXPECT_TRUE(first.started());
        first.start();  // again: nothing happens
        OfflineCrashReporter second(folder.path());
        // Handlers belong to the process, so a second reporter is refused while the first holds
        // them, and it must stay unstarted.
        EXPECT_THROW(second.start(), std::runtime_error);
        EXPECT_FALSE(second.started());
        struct sigaction during{};
        ::sigaction(SIGSEGV, nullptr, &during);
        EXPECT_NE(reinterpret_cast<void*>(during.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
    }
    // Both reporters are destroyed by now, and the handler read before the scope has to be back in
    // place.
    struct sigaction after{};
    ::sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(reinterpret_cast<void*>(after.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
    EXPECT_TRUE(folder.filesStartingWith("crash-").empty());
}
}  // namespace
