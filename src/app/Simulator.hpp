#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/SimulationBot.hpp"

// rocket-colony simulate: plays the real game with bots and reports how a
// player progresses. One run plays in this process; several runs (seeds,
// strategies, swept values, a second assets folder) each play in a process of
// their own, over all cores, and are then summarised together.
class Simulator {
public:
    struct Sweep {
        std::string key;  // FILE.key
        std::vector<std::string> values;
    };

    struct Options {
        std::vector<BotProfile::Strategy> strategies{BotProfile::Strategy::Greedy};
        BotProfile profile;  // days, sessions, gauge, videos; its strategy and seed are set per run
        uint64_t seed = 1;
        int runs = 1;
        std::string out;
        std::vector<std::string> sets;  // FILE.key=VALUE
        std::vector<Sweep> sweeps;      // several form a grid: every combination is a group
        std::string compare;            // a second assets folder, played with the same seeds
        std::string assets;             // the assets folder this run plays (empty: the game's own)
        std::string targets;            // --targets FILE
        std::string group;              // label of this run in a summary (set for the runs a sweep starts)
        std::vector<std::string> groupValues;  // KEY=VALUE of this run's group (all.csv's columns)
        bool list = false;
        bool report = true;             // summarise after playing
        bool keepSaves = false;
        bool fileSyncs = false;         // the throw-away saves sync to disk like a player's
        int jobs = 0;                   // 0: one per core
        double stallMinutes = 30;
        std::string summarizeDir;       // --summarize DIR: only make the summary
        std::string clock = "1/5/2026 8:00:00 AM";
        std::string self;               // the program the runs start (empty: this one)
        std::vector<std::string> args;  // the words given, for run.json
    };

    // Parses the words after "simulate"; on an error returns false with why.
    static bool parse(const std::vector<std::string>& args, Options& out, std::string& why);
    static std::string usage();

    // Runs the command ("tune" first: the search); the exit code: 0, 1 failed, 2 bad
    // options, 3 a target missed.
    static int main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // Plays one run into options.out (in this process); "" or what went wrong.
    static std::string playOne(const Options& options, BotProfile::Strategy strategy, uint64_t seed,
                               std::ostream& err);

    // One run's command line: its group's label, its folder and its argv.
    struct RunCommand {
        std::string group, dir;
        std::vector<std::string> argv;
    };
    // The command lines of every run that options ask for.
    static std::vector<RunCommand> runCommands(const Options& options);

    // Plays every run of options (in processes of their own) and summarises them; the
    // exit code as main's. Progress and errors go to err; quiet leaves the progress out.
    static int playAll(const Options& options, std::ostream& err, bool quiet = false);

    // Claims dir for the simulator's output: makes it when it is missing, takes it when
    // empty or marked as the simulator's own, and then removes only what an earlier
    // simulation made there. A folder that holds anything else is refused ("" or why).
    static std::string claimOutput(const std::string& dir);
    // Records what the simulator has made in a claimed dir, for the next claim.
    static void markOutput(const std::string& dir);
    // The commit of the game these runs play, read from the source checkout when there is
    // one ("unknown" for an installed game); "+changes" when the checkout has edits.
    static std::string commitOf(const std::string& folder);

    static constexpr const char* kMarker = ".rocket-colony-simulate";
};
