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
    // A stretch of play without a level, a purchase or an arrival.
    struct Stall {
        std::string group;
        uint64_t seed = 0;
        double startHours = 0, minutes = 0;
    };

    static std::string writeRun(const SimulationRun& run);  // "" or what went wrong
    static bool readRun(const std::string& dir, SimulationRun& out, std::string& why);

    // The run folders under dir: dir itself when it holds a run, else dir/runs/*.
    static std::vector<std::string> findRuns(const std::string& dir);

    static std::vector<Figure> figures(const std::vector<SimulationRun>& runs);
    static std::vector<Stall> stalls(const std::vector<SimulationRun>& runs, double thresholdMinutes);

    // Reads every run under dir and writes the summary, the plots and report.md
    // there. Returns "" or what went wrong; notes (a plot skipped) go to log.
    static std::string summarize(const std::string& dir, double stallMinutes, std::ostream& log);

    // The median and the 10th and 90th percentiles (linear between ranks).
    static double percentile(std::vector<double> values, double p);
};
