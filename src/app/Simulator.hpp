#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/SimulationBot.hpp"

// rocket-colony simulate: plays the real game with bots and reports how a
// player progresses. One run plays in this process; several runs (seeds,
// strategies, swept values) each play in a process of their own, over all
// cores, and are then summarised together.
class Simulator {
public:
    struct Options {
        std::vector<BotProfile::Strategy> strategies{BotProfile::Strategy::Greedy};
        BotProfile profile;  // days, sessions, gauge, videos; its strategy and seed are set per run
        uint64_t seed = 1;
        int runs = 1;
        std::string out;
        std::vector<std::string> sets;  // FILE.key=VALUE
        std::string sweepKey;           // FILE.key
        std::vector<std::string> sweepValues;
        std::string group;              // label of this run in a summary (set for the runs a sweep starts)
        bool list = false;
        bool report = true;             // summarise after playing
        bool keepSaves = false;
        int jobs = 0;                   // 0: one per core
        double stallMinutes = 30;
        std::string summarizeDir;       // --summarize DIR: only make the summary
        std::string clock = "1/5/2026 8:00:00 AM";
    };

    // Parses the words after "simulate"; on an error returns false with why.
    static bool parse(const std::vector<std::string>& args, Options& out, std::string& why);
    static std::string usage();

    // Runs the command; the exit code.
    static int main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // Plays one run into options.out (in this process); "" or what went wrong.
    static std::string playOne(const Options& options, BotProfile::Strategy strategy, uint64_t seed,
                               std::ostream& err);

    // The command lines (argv) of every run that options ask for.
    static std::vector<std::vector<std::string>> runCommands(const Options& options, const std::string& self);
};
