#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/desktop/KeyCommands.hpp"
#include <string_view>
#include <vector>

#include "app/GameSession.hpp"

class Scene;
class TextMetrics;
class LayoutCheck;
class SimulatedDevice;

// Runs the real game without a window, one command per line, one answer line
// per command: a value for a question, "ok" for an action, "error: ..." for a
// command that cannot be done (which then changes nothing).
class HeadlessDriver {
public:
    static constexpr float frameSeconds = 1.0f / 30.0f;

    struct Options {
        std::string saveDir;   // empty: the default save folder, or memory only (below)
        bool useDefaultSaveDir = false;  // with an empty saveDir: the player's save folder instead of memory
        uint64_t seed = 0;
        std::string clock;     // start of the simulated clock; empty: the machine's local time now
        bool startNewGame = false;  // over a saved game whose key is missing (see GameSession)
        bool skipIntro = false;     // a new game starts past the tutorial and today's daily reward
        bool console = false;       // the debug console may be opened
        // Services of the caller's own (tests' fakes), not owned; the driver adds its simulated
        // device and the session the desktop's services for the rest.
        ServiceRegistry services;
    };

    // Throws std::runtime_error with a message for the user when the game cannot start.
    explicit HeadlessDriver(const Options& options);
    ~HeadlessDriver();

    std::string execute(std::string_view line);
    bool finished() const { return finished_; }

    // Reads commands until "quit" or the end of input; returns the exit code.
    int run(std::istream& in, std::ostream& out);

    GameSession& session() { return *session_; }
    SimulatedDevice& device() { return *device_; }

    // Every command with its forms, as `rocket-colony --help` lists them, and on one line as `help` answers.
    static std::string commandHelp();
    static std::string commandList();

    // The words of one command line, as a command's handler gets them.
    struct Call {
        std::vector<std::string_view> words;  // the command's name, then its arguments
        std::size_t argCount = 0;             // words after the name
        std::string_view line;                // the whole line (`set` takes its rest as the value)
    };
    // One command: its name, the forms its arguments take (each with what it does, for the
    // help), and the handler that answers one line. Add a command by adding a row to commands().
    struct Command {
        struct Form {
            const char* arguments;  // "" for none, e.g. "N", "fill on|off"
            const char* summary;
        };
        const char* name;
        std::vector<Form> forms;
        std::string (*handler)(HeadlessDriver& driver, const Call& call);
    };
    static const std::vector<Command>& commands();

private:
    std::string keyCommand(std::string_view key);
    std::string executeCommand(std::string_view line);
    std::string saveCommand(const std::vector<std::string_view>& words, std::string_view line);
    void stepFrames(long long count);
    Scene& scene();
    LayoutCheck layoutCheck();

    std::unique_ptr<SimulatedDevice> device_;
    std::unique_ptr<GameSession> session_;
    bool finished_ = false;
    std::unique_ptr<TextMetrics> metrics_;  // fonts for `layout` and `texts`, opened when first asked
    KeyCommands keys_;  // the `key` command's focus ring and direct keys
};
