/*
 * Tries values for chosen assets until the median play time to a milestone lands near a target.
 * main parses the words, claims the output folder and hands objective to NLopt, which proposes
 * points in a unit box. valuesAt turns each point into real values; objective plays them through
 * Simulator::playAll and returns the distance from the target in hours. A Search, passed through
 * NLopt's untyped pointer, carries the options in and the played candidates out. main then picks
 * the closest candidate from that record, not from NLopt's own result, and writes the table, plot
 * and report.
 */
#include "app/SimulatorTune.hpp"

#include <nlopt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/AssetOverlay.hpp"
#include "app/SimulationReport.hpp"
#include "app/Simulator.hpp"

namespace fs = std::filesystem;

namespace {

// One played candidate. values follows the order of Options::vary and holds the rounded numbers
// really played, not the optimiser's coordinates. When failed is set, median keeps its 0, which is
// no measurement.
struct Evaluation {
    std::vector<double> values;
    double median = 0;  // hours of play (a run that never got there counts as its whole play and an hour)
    int reached = 0, runs = 0;
    bool failed = false;
};

// State shared by main and objective. It must outlive nlopt_optimize, as must the options and the
// stream it points to. run is the template that each candidate copies.
struct Search {
    const SimulatorTune::Options* tune = nullptr;
    Simulator::Options run;
    std::ostream* err = nullptr;
    std::vector<Evaluation> evaluations;
    std::map<std::vector<double>, double> seen;  // values already played and their distance from the target
    // Set by the first candidate that fails and never cleared: one failure ends the whole search.
    bool failed = false;
    // Lets objective stop the search from inside; main fills it in before the optimiser starts.
    nlopt_opt opt = nullptr;
};

// The candidate the optimiser's point stands for (its coordinates run from 0 to 1).
std::vector<double> valuesAt(const SimulatorTune::Options& t, const double* x) {
    std::vector<double> out;
    for (std::size_t i = 0; i < t.vary.size(); ++i) {
        const auto& v = t.vary[i];
        const double u = std::clamp(x[i], 0.0, 1.0);
        // Logarithmic steps give equal ratios equal room: between 1 and 100, u = 0.5 gives 10,
        // where the linear form gives 50.5.
        double value = v.logScale ? std::exp(std::log(v.low) + u * (std::log(v.high) - std::log(v.low)))
                                  : v.low + u * (v.high - v.low);
        if (v.whole) value = std::round(value);
        // exp(log(high)) can land a hair above high, so the result is clamped once more.
        out.push_back(std::clamp(value, v.low, v.high));
    }
    return out;
}

double objective(unsigned n, const double* x, double* grad, void* data) {
    (void)n;
    (void)grad;  // a derivative-free method: never asked for
    auto& s = *static_cast<Search*>(data);
    const auto values = valuesAt(*s.tune, x);
    // Rounding puts many points on the same values: with whole bounds 1..5, u = 0.5 gives 3 and u
    // = 0.55 gives 3.2, which is 3 again. A repeat returns its stored distance without playing,
    // but NLopt still counts the call, so evaluations can end up shorter than the limit.
    if (auto it = s.seen.find(values); it != s.seen.end()) return it->second;

    Evaluation e;
    e.values = values;
    Simulator::Options o = s.run;
    std::ostringstream name;
    // Numbered from 1 by the candidates played so far, so each has its own folder and the number
    // matches its row in tune.csv.
    name << "eval-" << s.evaluations.size() + 1;
    o.out = (fs::path(s.run.out) / "evaluations" / name.str()).string();
    for (std::size_t i = 0; i < values.size(); ++i)
        o.sets.push_back(s.tune->vary[i].key + "=" + SimulatorTune::valueText(values[i], s.tune->vary[i].whole));
    // Stays at the largest double when the runs fail, so a failed candidate cannot pass for a
    // close one.
    double distance = std::numeric_limits<double>::max();
    if (Simulator::playAll(o, *s.err, true) != 0) {
        e.failed = s.failed = true;
    } else {
        std::string why;
        // The runs play in processes of their own, so their results are read back from the folder.
        const auto runs = SimulationReport::readRuns(o.out, why);
        std::vector<double> hours;
        for (const auto& r : runs) {
            const double h = SimulationReport::hoursTo(r, s.tune->milestone);
            if (h >= 0) ++e.reached;
            // Leaving out the runs that missed the milestone would make slow values look fast.
            // 7200 seconds of play without reaching it count as 2 + 1 = 3 hours.
            hours.push_back(h >= 0 ? h : r.playSeconds() / 3600 + 1);
        }
        e.runs = static_cast<int>(runs.size());
        if (runs.empty()) {
            *s.err << "rocket-colony simulate tune: " << why << "\n";
            e.failed = s.failed = true;
        } else {
            e.median = SimulationReport::percentile(hours, 0.5);
            distance = std::fabs(e.median - s.tune->targetHours);
        }
    }
    *s.err << "tune: " << s.evaluations.size() + 1 << "/" << s.tune->evaluations << ":";
    for (std::size_t i = 0; i < values.size(); ++i)
        *s.err << " " << s.tune->vary[i].key << "=" << SimulatorTune::valueText(values[i], s.tune->vary[i].whole);
    *s.err << " -> " << (e.failed ? std::string("failed") : SimulationReport::num(e.median) + " h") << "\n";
    s.evaluations.push_back(e);
    s.seen[values] = distance;
    // NLopt ends the search once this call has returned; main then sees s.failed.
    if (s.failed) nlopt_force_stop(s.opt);
    return distance;
}

// Reads one finite number that must fill the whole text: 0.5 and 1e3 pass, while an empty text,
// 5h, inf and nan are refused. out may be changed even when the result is false.
bool parseBound(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

std::string SimulatorTune::valueText(double v, bool whole) {
    if (whole) {
        // Fixed notation keeps large numbers out of exponent form: 2500000 stays 2500000 instead
        // of becoming 2.5e+06.
        std::ostringstream o;
        o.precision(0);
        o << std::fixed << std::round(v);
        return o.str();
    }
    char buf[64];
    // to_chars writes no terminator, so r.ptr marks the end. The shortest form of a double fits
    // well within 64 characters.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Takes out the four options of tune and passes every other word on, in order, through runArgs.
// The error returns use the comma operator: they set why, then yield false, and o may be partly
// filled by then.
bool SimulatorTune::parse(const std::vector<std::string>& args, Options& o, std::string& why) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Each also as --option=VALUE.
        std::string a = args[i], v;
        // Only the first = splits an attached option, so --vary=FILE.key=1..5 gives the value
        // FILE.key=1..5.
        const auto eq = a.find('=');
        const bool attached = a.rfind("--", 0) == 0 && eq != std::string::npos;
        if (attached) a = args[i].substr(0, eq);
        if (a != "--vary" && a != "--target" && a != "--evaluations" && a != "--tolerance") {
            o.runArgs.push_back(args[i]);
            continue;
        }
        if (attached)
            v = args[i].substr(eq + 1);
        else if (i + 1 < args.size())
            v = args[++i];
        else
            return why = a + " needs a value", false;
        if (a == "--vary") {
            Vary vary;
            AssetOverlay::Change c;
            const bool change = AssetOverlay::parseChange(v, c, why);
            // For FILE.key=0.5..2 the value is 0.5..2: the dots are found at position 3, so low
            // reads 0.5 and high reads 2.
            const auto dots = c.value.find("..");
            if (!change || dots == std::string::npos || !parseBound(c.value.substr(0, dots), vary.low) ||
                !parseBound(c.value.substr(dots + 2), vary.high) || !(vary.low < vary.high))
                return why = "--vary expects FILE.key=LOW..HIGH with LOW below HIGH, got '" + v + "'", false;
            // Cuts the value and the = before it off the end: FILE.key=1..50 has 14 characters,
            // and 14 - 5 - 1 leaves the 8 of FILE.key.
            vary.key = v.substr(0, v.size() - c.value.size() - 1);
            for (const auto& other : o.vary)
                if (other.key == vary.key) return why = "--vary " + vary.key + " is given twice", false;
            // 1..100 is searched by logarithm and 1..99 linearly. 0..1000 is linear too, since
            // zero and negative numbers have no logarithm.
            vary.logScale = vary.low > 0 && vary.high / vary.low >= 100;
            o.vary.push_back(vary);
        } else if (a == "--target") {
            SimulationReport::Target t;
            if (!SimulationReport::parseTarget(v, t, why)) return why = "--target: " + why, false;
            // Only an equality gives the search a distance to shrink.
            if (t.op != "=") return why = "--target expects \"MILESTONE = HOURS\", got '" + v + "'", false;
            o.milestone = t.milestone;
            o.targetHours = t.hours;
        } else if (a == "--evaluations") {
            double n = 0;
            // Read as a double and then held to a whole number: 1e2 is taken as 100, 2.5 is
            // refused.
            if (!parseBound(v, n) || n != std::floor(n) || n < 2 || n > 1000)
                return why = "--evaluations expects 2 to 1000", false;
            o.evaluations = static_cast<int>(n);
        } else {
            // A negative number is refused here because below 0 stands for a tolerance that was
            // not given.
            if (!parseBound(v, o.tolerance) || o.tolerance < 0)
                return why = "--tolerance expects hours, 0 or more", false;
        }
    }
    if (o.vary.empty()) return why = "tune needs --vary FILE.key=LOW..HIGH", false;
    if (o.milestone.empty()) return why = "tune needs --target \"MILESTONE = HOURS\"", false;
    // Waits for the end of the loop, as --target may come after other options. A target of 5 hours
    // gives a tolerance of 0.1.
    if (o.tolerance < 0) o.tolerance = 0.02 * o.targetHours;
    return true;
}

int SimulatorTune::main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options t;
    Simulator::Options run;
    std::string why;
    if (!parse(args, t, why) || !Simulator::parse(t.runArgs, run, why)) {
        err << "rocket-colony simulate tune: " << why << "\n\n" << Simulator::usage();
        return 2;
    }
    // objective takes all runs in a candidate's folder as one sample, so mixing strategies, swept
    // values or assets folders would blur the median.
    if (run.strategies.size() != 1 || !run.sweeps.empty() || !run.compare.empty() || run.list)
        return err << "rocket-colony simulate tune: tune plays one strategy, without --sweep, --compare or --list\n", 2;
    // A whole number in the assets stays whole.
    const std::string base = run.assets.empty() ? AssetOverlay::currentFolder() : run.assets;
    for (auto& v : t.vary) {
        AssetOverlay::Change c;
        std::string current;
        // The =0 completes the FILE.key=VALUE form that parseChange reads; what is wanted is the
        // value the assets hold now.
        AssetOverlay::parseChange(v.key + "=0", c, why);
        if (auto e = AssetOverlay::currentValue(base, c, current); !e.empty())
            return err << "rocket-colony simulate tune: " << e << "\n", 2;
        // A present value of 12 makes the candidates whole; 1.5 has a point, so they stay
        // fractional.
        v.whole = current.find_first_not_of("-0123456789") == std::string::npos;
    }
    // Claiming removes what an earlier simulation left in the folder, so it waits until the option
    // checks have passed.
    if (auto claimed = Simulator::claimOutput(run.out); !claimed.empty())
        return err << "rocket-colony simulate tune: " << claimed << "\n", 1;
    // Must be set before run is copied into the Search, so that no candidate makes a summary of
    // its own.
    run.report = false;

    // DIRECT-L (locally biased DIviding RECTangles): a deterministic, derivative-free search of
    // the whole box between the bounds. The median over fixed seeds is a step function of the
    // values (flat between the values where a run gains or loses a level-up), which gives a
    // local model-based method (BOBYQA, COBYLA) no slope to follow; DIRECT only compares values,
    // keeps every part of the box in play and needs nothing but the bounds.
    Search s;
    s.tune = &t;
    s.run = run;
    s.err = &err;
    const unsigned n = static_cast<unsigned>(t.vary.size());
    nlopt_opt opt = nlopt_create(NLOPT_GN_DIRECT_L, n);
    s.opt = opt;
    // Real bounds, logarithms and rounding are left to valuesAt. NLopt writes its best point into
    // x, which is not read afterwards.
    std::vector<double> lo(n, 0.0), hi(n, 1.0), x(n, 0.5);
    nlopt_set_lower_bounds(opt, lo.data());
    nlopt_set_upper_bounds(opt, hi.data());
    nlopt_set_min_objective(opt, objective, &s);
    nlopt_set_maxeval(opt, t.evaluations);
    // Ends the search early at a candidate within the tolerance: with target 5 and tolerance 0.1,
    // a median of 4.95 is 0.05 away and stops it.
    nlopt_set_stopval(opt, t.tolerance);
    double best = 0;
    const nlopt_result result = nlopt_optimize(opt, x.data(), &best);
    nlopt_destroy(opt);
    // An empty record means NLopt gave up before its first call. The folder is marked on failure
    // too, so the next claim knows what the runs left there.
    if (s.failed || s.evaluations.empty()) {
        err << "rocket-colony simulate tune: a run failed (result " << result << ")\n";
        Simulator::markOutput(run.out);
        return 1;
    }
    // The strict < keeps the earliest of equals: for a target of 5, medians of 6 and then 4 leave
    // the 6 chosen. The pointer stays valid because evaluations no longer grows.
    const Evaluation* chosen = &s.evaluations.front();
    for (const auto& e : s.evaluations)
        if (std::fabs(e.median - t.targetHours) < std::fabs(chosen->median - t.targetHours)) chosen = &e;
    const bool met = std::fabs(chosen->median - t.targetHours) <= t.tolerance;

    // tune.csv, tune.png, report.md and run.json.
    const fs::path dir(run.out);
    {
        // The enclosing block closes the table, the data and the script before gnuplot reads them.
        std::ofstream c(dir / "tune.csv", std::ios::trunc);
        c << "evaluation";
        for (const auto& v : t.vary) c << ',' << v.key;
        c << ",median_hours,reached,runs,distance_hours\n";
        std::ofstream d(dir / "tune.dat", std::ios::trunc);
        for (std::size_t i = 0; i < s.evaluations.size(); ++i) {
            const auto& e = s.evaluations[i];
            c << i + 1;
            for (std::size_t k = 0; k < e.values.size(); ++k) c << ',' << valueText(e.values[k], t.vary[k].whole);
            c << ',' << SimulationReport::num(e.median) << ',' << e.reached << ',' << e.runs << ','
              << SimulationReport::num(std::fabs(e.median - t.targetHours)) << '\n';
            // The plot shows the first varied key only; values[0] exists because parse refuses an
            // empty vary.
            d << i + 1 << ' ' << SimulationReport::num(e.values[0]) << ' ' << SimulationReport::num(e.median) << '\n';
        }
        std::ofstream gp(dir / "tune.gp", std::ios::trunc);
        const double lowT = t.targetHours - t.tolerance, highT = t.targetHours + t.tolerance;
        // Two panels over the target band: medians in the order tried, then medians by the first
        // key's value. The '-' plot reads its data from the script itself, here the chosen point,
        // up to the line with e.
        gp << "set terminal pngcairo size 1000,450 font 'DejaVu Sans,11'\nset output '" << (dir / "tune.png").string()
           << "'\nset multiplot layout 1,2 title 'tune: median hours of play to " << t.milestone << ", target "
           << SimulationReport::num(t.targetHours) << " h'\nset grid\nset key bottom right\n"
           << "set style fill transparent solid 0.15 noborder\n"
           << "set xlabel 'evaluation'\nset ylabel 'median hours'\nset xrange [0.5:" << s.evaluations.size() + 0.5
           << "]\nplot " << SimulationReport::num(highT) << " with filledcurves y1=" << SimulationReport::num(lowT)
           << " lc 2 title 'target ± tolerance', '" << (dir / "tune.dat").string()
           << "' using 1:3 with linespoints lc 1 pt 7 lw 2 title 'tried'\n"
           << "set xlabel '" << t.vary[0].key << "'\nset xrange [" << SimulationReport::num(t.vary[0].low) << ":"
           << SimulationReport::num(t.vary[0].high) << "]\n"
           << (t.vary[0].logScale ? "set logscale x\n" : "") << "plot " << SimulationReport::num(highT)
           << " with filledcurves y1=" << SimulationReport::num(lowT) << " lc 2 notitle, '"
           << (dir / "tune.dat").string()
           << "' using 2:3 with points lc 1 pt 7 ps 1.2 title 'value tried', '-' using 1:2 with points lc 7 pt 6 ps 3 "
              "lw 2"
           << " title 'chosen'\n"
           << SimulationReport::num(chosen->values[0]) << ' ' << SimulationReport::num(chosen->median) << "\ne\n"
           << "unset multiplot\n";
    }
    // A plot that cannot be made is only reported; the search result still stands.
    const std::string plotNote = SimulationReport::gnuplot((dir / "tune.gp").string());
    if (!plotNote.empty()) err << "simulate tune: plot skipped: " << plotNote << "\n";
    std::string answer;
    for (std::size_t k = 0; k < t.vary.size(); ++k)
        answer += (k ? " " : "") + t.vary[k].key + "=" + valueText(chosen->values[k], t.vary[k].whole);
    {
        // The seeds are consecutive: seed 1 with 8 runs is shown as 1…8.
        std::ofstream md(dir / "report.md", std::ios::trunc);
        md << "# Tune\n\n- target: median hours of play to " << t.milestone << " = "
           << SimulationReport::num(t.targetHours) << " (± " << SimulationReport::num(t.tolerance) << ")\n- chosen: `"
           << answer << "`, median " << SimulationReport::num(chosen->median) << " h (" << chosen->reached << "/"
           << chosen->runs << " runs got there)" << (met ? "" : " — **the target was not met within the bounds**")
           << "\n- " << s.evaluations.size() << " evaluations of " << run.runs << " runs each (seeds " << run.seed
           << "…" << run.seed + static_cast<uint64_t>(run.runs) - 1
           << "), NLopt DIRECT-L over the bounds\n\n![tune](tune.png)\n\nFiles: `tune.csv` (every value tried), "
              "`evaluations/` (the runs of each).\n";
        nlohmann::json meta = {{"command", args},
                               {"chosen", answer},
                               {"median_hours", chosen->median},
                               {"met", met},
                               {"commit", Simulator::commitOf(base)}};
        std::ofstream(dir / "run.json", std::ios::trunc) << meta.dump(2) << '\n';
    }
    // Comes after the last file is written, so that the record covers them all.
    Simulator::markOutput(run.out);
    out << (dir / "report.md").string() << "\n";
    if (!met)
        err << "rocket-colony simulate tune: no value between the bounds brought the median within "
            << SimulationReport::num(t.tolerance) << " h of " << SimulationReport::num(t.targetHours)
            << " h; the closest is last\n";
    // Must stay the last line on out, since the message for a missed target points there.
    out << answer << "\n";
    return met ? 0 : 3;
}
