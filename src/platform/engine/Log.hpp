#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The game's debug log. Every line goes to stderr (unless muted) and to every
// listener, so the debug console and tests can read what the game said.
class Log {
public:
    using Listener = std::function<void(std::string_view line)>;

    static void write(std::string_view line);

    // Returns an id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);

    // Keeps stderr quiet (tests, the headless driver's stdout protocol stays clean either way).
    static void setEchoToStderr(bool on);
};

// Collects log lines while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};
