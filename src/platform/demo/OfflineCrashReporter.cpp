/*
 * Writes a crash report from inside a signal handler, using memory set aside before the crash.
 * start() copies the folder path into a file-wide state, sets up the alternate stack and installs
 * the handlers; the handler then takes the folder from that state and builds its text in
 * fixed-size buffers. The destructor puts back what start() replaced. The handler and
 * reportFileName() use the same calendar and stamp helpers, so their names agree.
 */
#include "platform/demo/OfflineCrashReporter.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace {
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
constexpr std::size_t kPathMax = 3072;
constexpr std::size_t kAltStackSize = 64 * 1024;

// Everything the handler needs, prepared before any crash.
struct CrashState {
    const OfflineCrashReporter* owner = nullptr;
    char folder[kPathMax] = {};
    // Same index as kSignals: previous[i] is what kSignals[i] had before start().
    struct sigaction previous[sizeof kSignals / sizeof kSignals[0]] = {};
    stack_t previousStack = {};
    bool replacedStack = false;
};
CrashState crash;
alignas(16) char altStack[kAltStackSize];
// Set on the first crash and never cleared, so a second fault while the report is being written
// skips straight to the default action.
volatile sig_atomic_t handling = 0;

// A fixed-size text under construction, without allocation.
struct Text {
    char buf[kPathMax + 128];
    std::size_t len = 0;

    // Text that does not fit is cut off; one byte is kept for the terminator, so buf stays a valid
    // C string.
    void add(const char* s) {
        while (*s && len + 1 < sizeof buf) buf[len++] = *s++;
        buf[len] = '\0';
    }
    // Digits are collected lowest first and copied out in reverse: 7 with minDigits 2 gives '7',
    // '0' and comes out as "07". A minus sign is not counted in minDigits.
    void addNumber(long long value, int minDigits = 1) {
        char digits[24];
        int n = 0;
        bool negative = value < 0;
        // Negating as unsigned also works for the smallest long long, whose positive value does
        // not fit the signed type.
        unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0 && n < 23);
        while (n < minDigits && n < 23) digits[n++] = '0';
        if (negative && len + 1 < sizeof buf) buf[len++] = '-';
        while (n > 0 && len + 1 < sizeof buf) buf[len++] = digits[--n];
        buf[len] = '\0';
    }
};

struct Civil {
    long long year;
    int month, day, hour, minute, second;
};

// UTC calendar fields from seconds since 1970, by arithmetic only.
Civil civilFromEpoch(long long t) {
    long long days = t / 86400;
    long long rest = t % 86400;
    // Division rounds toward zero, so times before 1970 need a shift: -1 becomes day -1, second
    // 86399, that is 23:59:59 on 31 December 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Counts from 1 March of year 0, so that a leap day is the last day of its year. For t = 0:
    // days 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, hence day 1, month 1 and year 369 +
    // 1600 + 1 = 1970.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

void addStamp(Text& t, const Civil& c) {
    t.addNumber(c.year, 4);
    t.addNumber(c.month, 2);
    t.addNumber(c.day, 2);
    t.add("-");
    t.addNumber(c.hour, 2);
    t.addNumber(c.minute, 2);
    t.addNumber(c.second, 2);
}

void writeAll(int fd, const char* data, std::size_t size) {
    // write() may take only part of the data or be interrupted; both continue from where it
    // stopped, while another error drops the rest.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void writeText(int fd, const Text& t) { writeAll(fd, t.buf, t.len); }

void onCrash(int signal, siginfo_t*, void*) {
    if (handling == 0) {
        handling = 1;
        const int savedErrno = errno;
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const Civil c = civilFromEpoch(static_cast<long long>(now.tv_sec));

        Text path;
        path.add(crash.folder);
        path.add("/crash-");
        addStamp(path, c);
        const std::size_t stem = path.len;
        path.add(".txt");
        // O_EXCL keeps an earlier report from the same second intact; the name with the pid is
        // tried only then.
        int fd = ::open(path.buf, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            path.len = stem;
            path.buf[stem] = '\0';
            path.add("-");
            path.addNumber(::getpid());
            path.add(".txt");
            fd = ::open(path.buf, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        }
        if (fd >= 0) {
            Text head;
            head.add("Rocket Colony crash report\nsignal: ");
            head.add(OfflineCrashReporter::signalName(signal));
            head.add(" (");
            head.addNumber(signal);
            head.add(")\ntime: ");
            head.addNumber(c.year, 4);
            head.add("-");
            head.addNumber(c.month, 2);
            head.add("-");
            head.addNumber(c.day, 2);
            head.add(" ");
            head.addNumber(c.hour, 2);
            head.add(":");
            head.addNumber(c.minute, 2);
            head.add(":");
            head.addNumber(c.second, 2);
            head.add(" UTC\npid: ");
            head.addNumber(::getpid());
            head.add("\nbacktrace:\n");
            // Written before the backtrace, so the signal and time are on file even if walking a
            // damaged stack faults again.
            writeText(fd, head);
            void* frames[64];
            const int count = ::backtrace(frames, 64);
            ::backtrace_symbols_fd(frames, count, fd);
            ::close(fd);

            Text note;
            note.add("crash report written to ");
            note.add(path.buf);
            note.add("\n");
            writeText(STDERR_FILENO, note);
        }
        errno = savedErrno;
    }
    // The signal's own end: default action, raised again once this handler returns.
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(signal, &dfl, nullptr);
    ::raise(signal);
}
}  // namespace

OfflineCrashReporter::OfflineCrashReporter(std::filesystem::path reportFolder) : folder_(std::move(reportFolder)) {}

OfflineCrashReporter::~OfflineCrashReporter() {
    // A reporter that never started, or is not the owner, must not remove handlers it did not
    // install.
    if (!started_ || crash.owner != this) return;
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        ::sigaction(kSignals[i], &crash.previous[i], nullptr);
    if (crash.replacedStack) ::sigaltstack(&crash.previousStack, nullptr);
    crash = CrashState{};
}

void OfflineCrashReporter::start() {
    if (started_) return;
    if (crash.owner != nullptr) throw std::runtime_error("another crash reporter is already active");
    const std::string folder = folder_.string();
    // The 64 spare characters hold "/crash-", the stamp, a pid and ".txt" with the terminator.
    // Both checks throw before the shared state is touched.
    if (folder.empty() || folder.size() + 64 >= kPathMax)
        throw std::runtime_error("crash report folder path is empty or too long: \"" + folder + "\"");

    std::memcpy(crash.folder, folder.c_str(), folder.size() + 1);
    // The first backtrace() loads what it needs; doing it now keeps the handler from allocating.
    void* warmUp[2];
    ::backtrace(warmUp, 2);

    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof altStack;
    stack.ss_flags = 0;
    crash.replacedStack = ::sigaltstack(&stack, &crash.previousStack) == 0;

    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        struct sigaction action{};
        action.sa_sigaction = onCrash;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(kSignals[i], &action, &crash.previous[i]);
    }
    crash.owner = this;
    started_ = true;
}

const char* OfflineCrashReporter::signalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGFPE: return "SIGFPE";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        default: return "signal";
    }
}

std::string OfflineCrashReporter::reportFileName(std::time_t utc) {
    Text t;
    t.add("crash-");
    addStamp(t, civilFromEpoch(static_cast<long long>(utc)));
    t.add(".txt");
    return std::string(t.buf, t.len);
}
