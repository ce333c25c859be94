#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// rocket-colony simulate tune: searches asset values that bring the median hours
// of play to a milestone to a target. Every candidate plays the same seeds (the
// usual run options), so two candidates differ only by their values.
class SimulatorTune {
public:
    struct Vary {
        std::string key;  // FILE.key
        double low = 0, high = 0;
        bool whole = false;     // the asset holds a whole number: candidates are rounded
        bool logScale = false;  // bounds that span two orders of magnitude or more are searched by their logarithm
    };
    struct Options {
        std::vector<Vary> vary;
        std::string milestone;
        double targetHours = 0;
        double tolerance = -1;  // hours; below 0: 2 % of the target
        int evaluations = 20;
        std::vector<std::string> runArgs;  // the options of plain simulate (--out among them)
    };

    static bool parse(const std::vector<std::string>& args, Options& out, std::string& why);
    // The exit code: 0 the target is met, 1 a run failed, 2 bad options, 3 no value met it.
    static int main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // A value as --set takes it: whole numbers without a point, others in the fewest digits
    // that read back the same.
    static std::string valueText(double v, bool whole);
};
