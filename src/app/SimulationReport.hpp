#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/SimulationBot.hpp"

// What one simulated run left behind: its progression and its events.
struct SimulationRun {
    std::string dir;
    std::string group;     // what the run stands for in a comparison (a strategy, a swept value)
    std::string strategy;
    uint64_t seed = 0;
    double wallSeconds = 0;
    long long commands = 0;
    std::vector<std::pair<std::string, std::string>> groupValues;  // the swept keys' values ("assets" too)
    std::vector<std::string> sets;                                 // the asset changes it played with
    std::string assets;                                            // the assets folder it started from
    std::vector<ProgressRow> rows;
    std::vector<BotEvent> events;

    double playSeconds() const { return rows.empty() ? 0 : rows.back().playSeconds; }
    double realSeconds() const { return rows.empty() ? 0 : rows.back().realSeconds; }
};

// Writes and reads a run's files (progress.csv, events.csv, run.json) and makes
// the summary of a set of runs: summary.csv, stalls.csv, report.md and the
// plots (with gnuplot).
class SimulationReport {
public:
    // A row of the summary: how long (hours of play) the runs of a group took
    // to reach a milestone ("level 10", "space", "moon", …).
    struct Figure {
        std::string group, milestone;
        int runs = 0, reached = 0;
        double medianHours = 0, p10Hours = 0, p90Hours = 0;
    };
    // A stretch of play without a level-up (purchases do not end it).
    struct Stall {
        std::string group;
        uint64_t seed = 0;
        double startHours = 0, minutes = 0;
        int level = 0, purchases = 0;  // the level it sat at, what was bought meanwhile
    };
    // A pacing target: the median hours of play to a milestone, at most or at least a bound.
    struct Target {
        std::string milestone;  // "level 20", "space", "moon", …
        std::string op;         // "<=", ">=" or "=" (tune's)
        double hours = 0;
        std::string text() const;
    };
    struct Verdict {
        std::string group;
        Target target;
        double measured = 0;  // infinite when the median run never got there
        bool met = false;
    };

    static std::string writeRun(const SimulationRun& run);  // "" or what went wrong
    static bool readRun(const std::string& dir, SimulationRun& out, std::string& why);

    // The run folders under dir: dir itself when it holds a run (progress.csv), else dir/runs/*.
    static std::vector<std::string> findRuns(const std::string& dir);

    static std::vector<Figure> figures(const std::vector<SimulationRun>& runs);
    static std::vector<Stall> stalls(const std::vector<SimulationRun>& runs, double thresholdMinutes);

    // The hours of play a run took to a milestone; negative when it never got there.
    static double hoursTo(const SimulationRun& run, const std::string& milestone);
    static bool isMilestone(const std::string& name);

    // "level 20 <= 4"; false with why on anything else.
    static bool parseTarget(const std::string& text, Target& out, std::string& why);
    // One target a line; blank lines and lines starting with '#' are skipped.
    static bool readTargets(const std::string& file, std::vector<Target>& out, std::string& why);
    // The median over every run of a group (a run that never got there counts as never).
    static double medianHours(const std::vector<const SimulationRun*>& runs, const std::string& milestone);
    static std::vector<Verdict> judge(const std::vector<SimulationRun>& runs, const std::vector<Target>& targets);

    // Reads every run under dir and writes the summary, all.csv, the plots and
    // report.md there (and targets.csv with a targets file; *missed tells whether
    // one was missed). Returns "" or what went wrong; notes (a plot skipped) go to log.
    static std::string summarize(const std::string& dir, double stallMinutes, const std::string& targetsFile,
                                 std::ostream& log, bool* missed = nullptr);
    static std::string summarize(const std::string& dir, double stallMinutes, std::ostream& log) {
        return summarize(dir, stallMinutes, {}, log);
    }
    static std::vector<SimulationRun> readRuns(const std::string& dir, std::string& why);

    // The groups of runs, in the order they first appear.
    static std::vector<std::string> groupsOf(const std::vector<SimulationRun>& runs);
    // Runs gnuplot on a script; "" or why it could not.
    static std::string gnuplot(const std::string& script);
    // A number as CSV holds it (up to 15 significant digits).
    static std::string num(double v);

    // The median and the 10th and 90th percentiles (linear between ranks).
    static double percentile(std::vector<double> values, double p);
};
