/*
 * Stores simulated runs as folders of CSV and JSON, reads them back, and turns a set of them into
 * tables, gnuplot pictures and a Markdown report. Writing and reading share one column layout
 * built from the colony table, so a run folder reads back only while that table yields the same
 * column names in the same order. The summary step loads the runs, derives milestone times, stalls
 * and target verdicts from their events and rows, writes the CSV tables, then the plot data and
 * script, runs gnuplot, and writes the report last because it links the pictures that came out.
 * Runs are compared by group, and groups keep the order in which the sorted run folders first
 * mention them. Failures travel as text: functions that return a string return an empty one on
 * success, the readers fill a reason instead.
 */
#include "app/SimulationReport.hpp"
#include "state/ColonyTable.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>

// posix_spawnp takes the environment as an argument; this hands gnuplot the one this process runs
// with.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// "space_station_level,moon_level,…": a column per colony, in the order they are reached.
std::string colonyLevelColumns() {
    std::string columns;
    for (const ColonyRow& colony : ColonyTable::all()) {
        std::string word(colony.word);
        std::replace(word.begin(), word.end(), ' ', '_');
        // The comma goes before each word but the first, so the result has no comma at either end
        // and the callers put their own around it.
        columns += (columns.empty() ? "" : ",") + word + "_level";
    }
    return columns;
}

// Written as the first line of progress.csv and compared whole when a run is read, so a change
// here makes run folders written earlier unreadable. Built once, on the first call.
const std::string& progressHeader() {
    static const std::string header = "play_seconds,real_seconds,level,cash,income_per_day,treats,destinations," +
                                      colonyLevelColumns() + ",videos,launches,purchases";
    return header;
}

// Milestone names of the destinations (the saved flag the bot reports on arrival, and the
// name a target uses), in the order they are reached.
struct Destination {
    std::string first, second;
};
// Built on the first call from the colony table. The order of this list is also the order of the
// destinations in the figures, the bar chart and the report.
const std::vector<Destination>& destinations() {
    static const std::vector<Destination> list = [] {
        std::vector<Destination> out;
        for (const ColonyRow& colony : ColonyTable::all())
            out.push_back({std::string(colony.landed.key()), std::string(colony.eventSuffix)});
        return out;
    }();
    return list;
}

// These CSV files have no quoting, so a comma inside a value would split it into two cells on
// reading. "a,b" is stored as "a;b", and reading does not turn it back.
std::string clean(std::string s) {
    std::replace(s.begin(), s.end(), ',', ';');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// getline yields no cell after a final comma, so one is added by hand: "a,b," gives three cells,
// the last one empty. Without it an event with an empty detail would come out one cell short and
// be refused.
std::vector<std::string> splitCsv(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) out.push_back(cell);
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

// Fixed two decimals for the report's text, 1.5 as "1.50"; minutes go through it as well. CSV
// cells and plot data use num() instead, which keeps more digits.
std::string hours(double h) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(2);
    o << h;
    return o.str();
}

}  // namespace

// Fifteen significant digits keep 0.1 as "0.1" instead of showing its binary tail. The price is
// that the last bits of a double can change over a write and a read. Large values come out with an
// exponent, which std::stod and gnuplot both read.
std::string SimulationReport::num(double v) {
    std::ostringstream o;
    o.precision(15);
    o << v;
    return o.str();
}

// Runs gnuplot on the script and blocks until it ends. Returns an empty string on success,
// otherwise a note for the user; its error output lands beside the script, plots.gp giving
// plots.log.
std::string SimulationReport::gnuplot(const std::string& scriptText) {
    const fs::path script(scriptText);
    // argv needs writable char pointers, hence the string copies; they have to stay alive until
    // the spawn call has returned.
    std::string exe = "gnuplot", arg = script.string();
    const std::string logFile = (script.parent_path() / (script.stem().string() + ".log")).string();
    char* argv[] = {exe.data(), arg.data(), nullptr};
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These redirections are carried out in the child before gnuplot starts: normal output is
    // dropped, error output replaces the previous log.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int rc = posix_spawnp(&pid, "gnuplot", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // A nonzero code means no child exists, so there is nothing to wait for. POSIX also lets a
    // system report a program that cannot be started as exit status 127, which the status check
    // below turns into a failure.
    if (rc != 0) return "gnuplot is not installed (scripts/install-deps installs it)";
    int status = 0;
    // Waiting both collects the child and guarantees that the pictures are finished on return. The
    // exit status has a meaning only after a normal exit, so WIFEXITED is tested first; an end by
    // signal counts as failure.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "gnuplot failed on " + script.string() + " (see " + logFile + ")";
    return {};
}

// Writes the three files of a run folder, replacing earlier ones. An error from creating the
// folder is not looked at here, since the streams then fail to open and the check at the end
// reports it.
std::string SimulationReport::writeRun(const SimulationRun& run) {
    std::error_code ec;
    fs::create_directories(run.dir, ec);
    std::ofstream p(fs::path(run.dir) / "progress.csv", std::ios::trunc);
    p << progressHeader() << '\n';
    for (const ProgressRow& r : run.rows) {
        // The cells follow progressHeader(): seven fixed ones, one per colony, three fixed ones.
        // readRun picks them by position, so the header, this line and the indices there have to
        // change together. A row whose colonyLevels is not as long as the colony table is refused
        // on reading.
        p << num(r.playSeconds) << ',' << num(r.realSeconds) << ',' << r.level << ',' << num(r.cash) << ','
          << num(r.incomePerDay) << ',' << r.treats << ',' << r.destinations;
        for (int c : r.colonyLevels) p << ',' << c;
        p << ',' << r.videos << ',' << r.launches << ',' << r.purchases << '\n';
    }
    std::ofstream e(fs::path(run.dir) / "events.csv", std::ios::trunc);
    e << "play_seconds,real_seconds,kind,detail\n";
    for (const BotEvent& ev : run.events)
        e << num(ev.playSeconds) << ',' << num(ev.realSeconds) << ',' << clean(ev.kind) << ',' << clean(ev.detail) << '\n';
    // play_seconds and real_seconds are here for whoever opens the JSON; readRun does not take
    // them back.
    nlohmann::json meta = {{"group", run.group},
                           {"strategy", run.strategy},
                           {"seed", run.seed},
                           {"wall_seconds", run.wallSeconds},
                           {"play_seconds", run.playSeconds()},
                           {"real_seconds", run.realSeconds()},
                           {"commands", run.commands},
                           {"asset_changes", run.sets},
                           {"assets", run.assets}};
    // A JSON object holds one value per key and nlohmann's default one sorts its keys. Swept
    // values therefore come back in alphabetical order, and of two entries with the same key the
    // later one stays.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [k, v] : run.groupValues) values[k] = v;
    meta["group_values"] = values;
    std::ofstream m(fs::path(run.dir) / "run.json", std::ios::trunc);
    m << meta.dump(2) << '\n';
    // A stream that failed to open is in the failed state too, so this one test covers the folder,
    // the opening and the write errors seen so far.
    if (!p || !e || !m) return "cannot write the run's files in " + run.dir;
    return {};
}

// Problems of any step, from broken JSON to a cell that is no number, end up as exceptions in the
// one catch below, which puts the folder's name before the reason. On false, out may be partly
// filled and should not be used.
bool SimulationReport::readRun(const std::string& dir, SimulationRun& out, std::string& why) {
    out = SimulationRun{};
    out.dir = dir;
    try {
        std::ifstream m(fs::path(dir) / "run.json");
        if (!m) throw std::runtime_error("no run.json");
        nlohmann::json meta;
        m >> meta;
        out.group = meta.at("group").get<std::string>();
        out.strategy = meta.at("strategy").get<std::string>();
        out.seed = meta.at("seed").get<uint64_t>();
        out.wallSeconds = meta.at("wall_seconds").get<double>();
        // The fields read with at() above are required. From here on they are optional and fall
        // back to zero or empty, so a run.json without them still loads.
        out.commands = meta.value("commands", 0LL);
        out.assets = meta.value("assets", std::string());
        if (meta.contains("asset_changes")) out.sets = meta["asset_changes"].get<std::vector<std::string>>();
        if (meta.contains("group_values"))
            for (const auto& [k, v] : meta["group_values"].items())
                out.groupValues.emplace_back(k, v.get<std::string>());

        std::ifstream p(fs::path(dir) / "progress.csv");
        std::string line;
        // The exact comparison stops a run recorded with other colonies here, before its cells
        // could be read into the wrong fields by position.
        if (!std::getline(p, line) || line != progressHeader()) throw std::runtime_error("progress.csv has no header");
        while (std::getline(p, line)) {
            auto c = splitCsv(line);
            const std::size_t colonies = ColonyTable::all().size();
            // Seven cells before the colony levels and three after. With 4 colonies a row has 14:
            // levels in 7 to 10, videos in 11, launches in 12, purchases in 13.
            if (c.size() != 10 + colonies)
                throw std::runtime_error("progress.csv: a row without " + std::to_string(10 + colonies) +
                                         " cells: " + line);
            ProgressRow r;
            r.playSeconds = std::stod(c[0]);
            r.realSeconds = std::stod(c[1]);
            r.level = std::stoi(c[2]);
            r.cash = std::stod(c[3]);
            r.incomePerDay = std::stod(c[4]);
            r.treats = std::stoi(c[5]);
            r.destinations = std::stoi(c[6]);
            // A new ProgressRow already holds a zero per colony, so appending without this would
            // give a list twice as long with the zeros in front.
            r.colonyLevels.clear();
            for (std::size_t i = 0; i < colonies; ++i) r.colonyLevels.push_back(std::stoi(c[7 + i]));
            r.videos = std::stoi(c[7 + colonies]);
            r.launches = std::stoi(c[8 + colonies]);
            r.purchases = std::stoi(c[9 + colonies]);
            out.rows.push_back(r);
        }
        std::ifstream e(fs::path(dir) / "events.csv");
        // Skips the header without comparing it. If events.csv cannot be opened, this and the loop
        // read nothing and the run loads with no events, which makes its milestones count as not
        // reached.
        std::getline(e, line);
        while (std::getline(e, line)) {
            auto c = splitCsv(line);
            // Four cells hold because clean() took the commas out of kind and detail when the line
            // was written.
            if (c.size() != 4) throw std::runtime_error("events.csv: a row without 4 cells: " + line);
            out.events.push_back({std::stod(c[0]), std::stod(c[1]), c[2], c[3]});
        }
    } catch (const std::exception& ex) {
        why = dir + ": " + ex.what();
        return false;
    }
    return true;
}

// Accepts either a single run folder, which is then the only result, or a folder whose "runs"
// subfolder holds them. A missing "runs" folder gives an empty list, since the error code keeps
// the iterator from throwing.
std::vector<std::string> SimulationReport::findRuns(const std::string& dir) {
    std::vector<std::string> out;
    if (fs::exists(fs::path(dir) / "progress.csv")) return {dir};
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(dir) / "runs", ec))
        if (entry.is_directory() && fs::exists(entry.path() / "progress.csv")) out.push_back(entry.path().string());
    // Directory order is unspecified. Sorting makes the group order, and with it the plot colours
    // and file numbers, the same on repeated calls.
    std::sort(out.begin(), out.end());
    return out;
}

// Interpolates between the two nearest ranks; p runs from 0 to 1. For {10, 20, 40} and p = 0.9 the
// rank is 0.9 * 2 = 1.8, so the result is 20 + (40 - 20) * 0.8 = 36. An empty list gives NaN. The
// list is taken by value because it gets sorted.
double SimulationReport::percentile(std::vector<double> values, double p) {
    if (values.empty()) return std::nan("");
    std::sort(values.begin(), values.end());
    const double rank = p * static_cast<double>(values.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(rank));
    // At p = 1, or with a single value, lo is already the last index; the cap keeps hi from
    // pointing past the end.
    const auto hi = std::min(values.size() - 1, lo + 1);
    return values[lo] + (values[hi] - values[lo]) * (rank - static_cast<double>(lo));
}

// Guards the names that reach hoursTo from a targets file, where std::stoi would throw on "level
// x". At most seven digits are let through, so the number always fits an int; "level 0" is
// refused.
bool SimulationReport::isMilestone(const std::string& name) {
    if (name.rfind("level ", 0) == 0) {
        const std::string n = name.substr(6);
        return !n.empty() && n.size() < 8 && n.find_first_not_of("0123456789") == std::string::npos &&
               std::stoi(n) >= 1;
    }
    for (const auto& d : destinations())
        if (name == d.second) return true;
    return false;
}

// Play time of the first event that meets the milestone, in hours, or -1 when the run never got
// there. It takes the first match in list order, so the events have to be in time order. A level
// milestone must have a number after "level ", as isMilestone checks.
double SimulationReport::hoursTo(const SimulationRun& run, const std::string& milestone) {
    if (milestone.rfind("level ", 0) == 0) {
        const int level = std::stoi(milestone.substr(6));
        // At or above, not equal: a run that jumps from level 4 to 6 in one event has reached
        // level 5 at that moment too.
        for (const auto& ev : run.events)
            if (ev.kind == "level_up" && std::stoi(ev.detail) >= level) return ev.playSeconds / 3600;
        return -1;
    }
    for (const auto& d : destinations())
        if (milestone == d.second)
            for (const auto& ev : run.events)
                if (ev.kind == "arrival" && ev.detail == d.first) return ev.playSeconds / 3600;
    return -1;
}

// Groups in order of first appearance. The index in this list numbers the plot data files and
// picks the line colours.
std::vector<std::string> SimulationReport::groupsOf(const std::vector<SimulationRun>& runs) {
    std::vector<std::string> groups;
    for (const auto& r : runs)
        if (std::find(groups.begin(), groups.end(), r.group) == groups.end()) groups.push_back(r.group);
    return groups;
}

// One entry per group and milestone, with the times taken over the runs of that group.
std::vector<SimulationReport::Figure> SimulationReport::figures(const std::vector<SimulationRun>& runs) {
    // Milestones: every fifth level reached by any run, then the destinations.
    int topLevel = 0;
    for (const auto& r : runs)
        for (const auto& row : r.rows) topLevel = std::max(topLevel, row.level);
    std::vector<std::string> milestones;
    // The top level is taken over the runs of all groups, so the groups get the same level rows
    // and can be compared. A top of 17 gives levels 5, 10 and 15.
    for (int l = 5; l <= topLevel; l += 5) milestones.push_back("level " + std::to_string(l));
    for (const auto& d : destinations()) milestones.push_back(d.second);

    std::vector<Figure> out;
    for (const auto& g : groupsOf(runs)) {
        for (const auto& m : milestones) {
            Figure f;
            f.group = g;
            f.milestone = m;
            std::vector<double> times;
            for (const auto& r : runs) {
                if (r.group != g) continue;
                ++f.runs;
                // Runs that never got there add to f.runs but not to the times, so the median and
                // the band describe only those that did. With 2 of 5 runs arriving after 1 and 3
                // hours, the median is 2 and reached is 2. medianHours(), used for targets, counts
                // the missing runs instead.
                if (const double h = hoursTo(r, m); h >= 0) times.push_back(h);
            }
            f.reached = static_cast<int>(times.size());
            if (!times.empty()) {
                f.medianHours = percentile(times, 0.5);
                f.p10Hours = percentile(times, 0.1);
                f.p90Hours = percentile(times, 0.9);
            }
            // A level that no run of this group reached stays in with reached 0, while such a
            // destination is dropped; later code has to expect a group without an entry for a
            // destination.
            if (f.reached > 0 || m.rfind("level ", 0) == 0) out.push_back(f);
        }
    }
    return out;
}

// Puts marks at the start, at each level-up and at the end of play, and reports the gaps between
// neighbours that are longer than the threshold. With level-ups at 600 s and 6000 s, an end at
// 6600 s and a threshold of 60 minutes, the gaps are 10, 90 and 10 minutes and one stall remains.
std::vector<SimulationReport::Stall> SimulationReport::stalls(const std::vector<SimulationRun>& runs,
                                                              double thresholdMinutes) {
    std::vector<Stall> out;
    for (const auto& r : runs) {
        // Level-ups alone end a stall: buying upgrades that bring no level is still waiting.
        struct Mark {
            double at;
            int level;
        };
        // The start mark carries the level of the first sample, or 1 for a run without rows.
        std::vector<Mark> marks{{0, r.rows.empty() ? 1 : r.rows.front().level}};
        for (const auto& ev : r.events)
            if (ev.kind == "level_up") marks.push_back({ev.playSeconds, std::stoi(ev.detail)});
        // The end mark closes the last stretch, so play that stops in the middle of a stall is
        // still reported. Its level 0 is a filler: a stall shows the level of the mark it begins
        // at.
        marks.push_back({r.playSeconds(), 0});
        std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.at < b.at; });
        for (std::size_t i = 1; i < marks.size(); ++i) {
            const double minutes = (marks[i].at - marks[i - 1].at) / 60;
            // A gap of exactly the threshold is no stall.
            if (minutes <= thresholdMinutes) continue;
            // Purchases are counted from the opening mark up to but not including the closing one,
            // so a purchase at the very second of a level-up belongs to the stretch that follows
            // and is not counted twice.
            int bought = 0;
            for (const auto& ev : r.events)
                if (ev.kind == "purchase" && ev.playSeconds >= marks[i - 1].at && ev.playSeconds < marks[i].at)
                    ++bought;
            out.push_back({r.group, r.seed, marks[i - 1].at / 3600, minutes, marks[i - 1].level, bought});
        }
    }
    return out;
}

// Put together from the parsed parts, so the spacing is uniform whatever the input looked like:
// "level 10<=5.50" shows as "level 10 <= 5.5".
std::string SimulationReport::Target::text() const {
    std::ostringstream o;
    o << milestone << ' ' << op << ' ' << hours;
    return o.str();
}

// Splits the text at the operator, then checks the milestone and the bound. The fields of out are
// set before the checks, so on false they hold whatever was parsed and why says what was wrong.
bool SimulationReport::parseTarget(const std::string& text, Target& out, std::string& why) {
    // The bare "=" has to come last because it is also part of the other two. Tried first, it
    // would cut "level 5 <= 3" into "level 5 <" and "3".
    static const char* const ops[] = {"<=", ">=", "="};
    for (const char* op : ops) {
        const auto at = text.find(op);
        if (at == std::string::npos) continue;
        // Trimming the carriage return as well lets a file with Windows line ends parse.
        auto trim = [](std::string s) {
            const auto a = s.find_first_not_of(" \t\r");
            const auto b = s.find_last_not_of(" \t\r");
            return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
        };
        out.milestone = trim(text.substr(0, at));
        out.op = op;
        const std::string bound = trim(text.substr(at + std::strlen(op)));
        char* end = nullptr;
        out.hours = std::strtod(bound.c_str(), &end);
        if (!isMilestone(out.milestone)) {
            std::string names = "level N";
            for (const auto& d : destinations()) names += ", " + d.second;
            why = "'" + text + "': '" + out.milestone + "' is no milestone (" + names + ")";
            return false;
        }
        // strtod stops at the first character it cannot use, so comparing end with the end of the
        // text refuses "5h". It also accepts "inf" and "nan", which isfinite turns away.
        if (bound.empty() || end != bound.c_str() + bound.size() || !std::isfinite(out.hours) || out.hours < 0) {
            why = "'" + text + "': '" + bound + "' is not a number of hours";
            return false;
        }
        return true;
    }
    why = "'" + text + "' is not MILESTONE <= HOURS or MILESTONE >= HOURS";
    return false;
}

// Stops at the first bad line with file and line number in why; targets read before it stay in
// out. Blank lines and lines starting with # are skipped but still counted, so the number matches
// the file.
bool SimulationReport::readTargets(const std::string& file, std::vector<Target>& out, std::string& why) {
    std::ifstream in(file);
    if (!in) return why = "cannot read the targets file " + file, false;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        Target t;
        // parseTarget accepts "=", which is refused here. The operator is stored before the other
        // checks, so a line with "=" gets this message even when its milestone or bound was wrong
        // as well.
        if (!parseTarget(line, t, why) || t.op == "=") {
            if (t.op == "=") why = "'" + line + "': a target is <= or >= (= is for tune)";
            why = file + ":" + std::to_string(n) + ": " + why;
            return false;
        }
        out.push_back(t);
    }
    // A file with only comments is an error, so asking for a check never ends in a silent pass
    // over nothing.
    if (out.empty()) return why = file + " holds no target", false;
    return true;
}

// Median over the group with a missing arrival counted as infinitely late, so runs that fail pull
// it up. Hours 1, 2, 3 and one never give (2 + 3) / 2 = 2.5; with two of four never arriving the
// upper middle value is infinite and so is the result, shown as "not reached". percentile() is not
// used, as interpolating between two infinities gives NaN.
double SimulationReport::medianHours(const std::vector<const SimulationRun*>& runs, const std::string& milestone) {
    std::vector<double> times;
    for (const auto* r : runs) {
        const double h = hoursTo(*r, milestone);
        times.push_back(h < 0 ? std::numeric_limits<double>::infinity() : h);
    }
    if (times.empty()) return std::numeric_limits<double>::infinity();
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (std::isinf(times[n / 2]) ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2);
}

// One verdict per group and target, the groups in the outer loop. An infinite median fails a <=
// target and meets a >= one: never arriving counts as arriving late enough.
std::vector<SimulationReport::Verdict> SimulationReport::judge(const std::vector<SimulationRun>& runs,
                                                               const std::vector<Target>& targets) {
    std::vector<Verdict> out;
    for (const auto& g : groupsOf(runs)) {
        // Pointers into the caller's vector, valid as long as runs is neither resized nor
        // destroyed.
        std::vector<const SimulationRun*> mine;
        for (const auto& r : runs)
            if (r.group == g) mine.push_back(&r);
        for (const auto& t : targets) {
            Verdict v{g, t, medianHours(mine, t.milestone), false};
            v.met = t.op == "<=" ? v.measured <= t.hours : t.op == ">=" ? v.measured >= t.hours : v.measured == t.hours;
            out.push_back(v);
        }
    }
    return out;
}

// All or nothing: one unreadable run discards the rest, so no summary is made from a partial set.
// An empty result always comes with why filled, which is how summarize recognises failure.
std::vector<SimulationRun> SimulationReport::readRuns(const std::string& dir, std::string& why) {
    std::vector<SimulationRun> runs;
    for (const auto& d : findRuns(dir)) {
        SimulationRun r;
        if (!readRun(d, r, why)) return {};
        runs.push_back(std::move(r));
    }
    if (runs.empty()) why = "no runs under " + dir + " (a run folder holds run.json, progress.csv, events.csv)";
    return runs;
}

namespace {

// A value of a run's progress at a moment; NaN after the run ended.
struct Series {
    // Used both in the names of the data files and as the label of the y axis. The value is a
    // plain function pointer, so the lambdas below cannot capture anything.
    const char* name;
    double (*value)(const ProgressRow&);
};
const Series kLevel{"level", [](const ProgressRow& r) { return static_cast<double>(r.level); }};
const Series kCash{"cash", [](const ProgressRow& r) { return r.cash; }};
const Series kIncome{"income", [](const ProgressRow& r) { return r.incomePerDay; }};

// The median and the 10-90 % band of a series of a group at even steps of play time
// (or of calendar time); the data file's rows are x, p10, median, p90.
double writeBand(const fs::path& file, const std::vector<const SimulationRun*>& runs, const Series& s, bool calendar,
                 double& lo, double& hi) {
    // lo and hi are only widened here, never reset, so the caller can pass the same pair for
    // several groups and get one range that fits them. The return value is the length of the
    // longest run in hours or days, the unit of the x column.
    double longest = 0;
    for (const auto* r : runs) longest = std::max(longest, calendar ? r->realSeconds() : r->playSeconds());
    const double unit = calendar ? 86400 : 3600;
    // About 240 steps whatever the length, but none shorter than a second: 10 hours of play, 36000
    // s, gives a row every 150 s.
    const double step = std::max(1.0, longest / 240);
    std::ofstream d(file, std::ios::trunc);
    // Adding up steps gathers rounding errors; the small tolerance keeps the last row, at the very
    // end of the longest run, from being lost.
    for (double t = 0; t <= longest + 1e-9; t += step) {
        std::vector<double> values;
        for (const auto* r : runs) {
            // A run that has ended is left out from then on instead of being held at its last
            // value, so towards the right the band rests on fewer runs.
            if (r->rows.empty() || (calendar ? r->realSeconds() : r->playSeconds()) + 1e-9 < t) continue;
            // The value at t is that of the last row at or before t; before the first row it is
            // the first row's. Stopping at the first later row relies on the rows being in time
            // order.
            double v = s.value(r->rows.front());
            for (const auto& row : r->rows) {
                if ((calendar ? row.realSeconds : row.playSeconds) > t) break;
                v = s.value(row);
            }
            values.push_back(v);
        }
        if (values.empty()) continue;
        const double p10 = SimulationReport::percentile(values, 0.1), p50 = SimulationReport::percentile(values, 0.5),
                     p90 = SimulationReport::percentile(values, 0.9);
        // Only positive values widen the range, because a logarithmic axis cannot show zero or
        // less. If none occur, hi stays as the caller set it.
        for (double v : {p10, p50, p90})
            if (v > 0 && std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        d << SimulationReport::num(t / unit) << ' ' << SimulationReport::num(p10) << ' ' << SimulationReport::num(p50)
          << ' ' << SimulationReport::num(p90) << '\n';
    }
    return longest / unit;
}

// A single quote would end gnuplot's single-quoted string early and break the script, so a
// backtick takes its place in the text shown.
std::string quoted(std::string s) {
    std::replace(s.begin(), s.end(), '\'', '`');
    return "'" + s + "'";
}

// The number of rows of the level table the runs played with.
int levelTableRows(const std::vector<SimulationRun>& runs) {
    // The first run's assets folder stands for the whole set. Returns 0 when there is no folder or
    // the table cannot be opened, which the caller takes as unknown.
    std::string folder = runs.empty() || runs.front().assets.empty() ? std::string() : runs.front().assets;
    if (folder.empty()) return 0;
    std::ifstream in(fs::path(folder) / "reference" / "level_requirements.xml");
    int rows = 0;
    // Counts lines that contain a row tag and does not parse the XML, so the figure is right as
    // long as a row starts on a line of its own.
    for (std::string line; std::getline(in, line);) rows += line.find("<r ") != std::string::npos ? 1 : 0;
    return rows;
}

}  // namespace

// Returns an empty string on success and the reason otherwise. A failed plot is no failure, it
// only leaves a note in the log and the report. missed may be null, and is only ever set to true,
// so the caller has to start it at false.
std::string SimulationReport::summarize(const std::string& dir, double stallMinutes, const std::string& targetsFile,
                                        std::ostream& log, bool* missed) {
    std::string why;
    const std::vector<SimulationRun> runs = readRuns(dir, why);
    if (runs.empty()) return why;
    std::vector<Target> targets;
    if (!targetsFile.empty() && !readTargets(targetsFile, targets, why)) return why;

    const fs::path out(dir);
    const auto figs = figures(runs);
    const auto st = stalls(runs, stallMinutes);
    const auto groups = groupsOf(runs);
    std::map<std::string, std::vector<const SimulationRun*>> byGroup;
    // Pointers into runs, which is const here and stays alive to the end. The later lookups with
    // [] use names from groups, so they do not add entries.
    for (const auto& r : runs) byGroup[r.group].push_back(&r);

    // The swept keys, one column each in all.csv.
    std::vector<std::string> keys;
    // Groups can have different swept keys; this gathers their union in the order first seen.
    for (const auto& r : runs)
        for (const auto& [k, v] : r.groupValues)
            if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    {
        std::ofstream s(out / "summary.csv", std::ios::trunc);
        s << "group,milestone,runs,reached,median_hours,p10_hours,p90_hours\n";
        // The time cells stay empty when no run got there, since the fields were never computed
        // for that entry.
        for (const auto& f : figs)
            s << clean(f.group) << ',' << f.milestone << ',' << f.runs << ',' << f.reached << ','
              << (f.reached ? num(f.medianHours) : "") << ',' << (f.reached ? num(f.p10Hours) : "") << ','
              << (f.reached ? num(f.p90Hours) : "") << '\n';
        std::ofstream t(out / "stalls.csv", std::ios::trunc);
        t << "group,seed,start_hours,minutes,level,purchases\n";
        for (const auto& x : st)
            t << clean(x.group) << ',' << x.seed << ',' << num(x.startHours) << ',' << num(x.minutes) << ',' << x.level
              << ',' << x.purchases << '\n';

        std::ofstream a(out / "all.csv", std::ios::trunc);
        a << "group";
        for (const auto& k : keys) a << ',' << clean(k);
        a << ",strategy,seed,play_hours,calendar_day,level,cash,income_per_day,treats,destinations,"
          << colonyLevelColumns() << ",videos\n";
        for (const auto& r : runs)
            for (const auto& row : r.rows) {
                a << clean(r.group);
                for (const auto& k : keys) {
                    // A run without this key writes an empty cell, which keeps the columns after
                    // it in line with the header.
                    std::string v;
                    for (const auto& [rk, rv] : r.groupValues)
                        if (rk == k) v = rv;
                    a << ',' << clean(v);
                }
                a << ',' << r.strategy << ',' << r.seed << ',' << num(row.playSeconds / 3600) << ','
                  << num(row.realSeconds / 86400) << ',' << row.level << ',' << num(row.cash) << ','
                  << num(row.incomePerDay) << ',' << row.treats << ',' << row.destinations;
                for (int c : row.colonyLevels) a << ',' << c;
                a << ',' << row.videos << '\n';
            }
        if (!a) return "cannot write " + (out / "all.csv").string();
    }
    std::vector<Verdict> verdicts;
    if (!targets.empty()) {
        verdicts = judge(runs, targets);
        std::ofstream t(out / "targets.csv", std::ios::trunc);
        t << "group,target,milestone,bound_hours,measured_hours,verdict\n";
        for (const auto& v : verdicts) {
            // The bound cell carries the operator too, as in "<= 5", and an infinite median is
            // spelled out instead of being written as a number.
            t << clean(v.group) << ',' << v.target.text() << ',' << v.target.milestone << ',' << v.target.op << ' '
              << num(v.target.hours) << ',' << (std::isinf(v.measured) ? "not reached" : num(v.measured)) << ','
              << (v.met ? "met" : "missed") << '\n';
            if (!v.met && missed) *missed = true;
        }
    }

    // Plots: the median with its 10-90 % band per group, over play hours and calendar days;
    // the time spent at each level; the median time to the milestones.
    std::vector<std::string> pictures;
    {
        std::error_code ec;
        const fs::path data = out / "plot-data";
        fs::create_directories(data, ec);
        const fs::path script = out / "plots.gp";
        // This stream and the data streams below are closed when their blocks end, and gnuplot is
        // started only after that. Moving the call inside would let it read a script still partly
        // in the buffer.
        std::ofstream gp(script, std::ios::trunc);
        gp << "set terminal pngcairo size 1000,600 font 'DejaVu Sans,11'\n"
           << "set key outside right top\nset grid\nset style fill transparent solid 0.2 noborder\n";
        // Writes a data file per group, then the commands for one picture. Returns false, with no
        // commands written, when a logarithmic axis would have nothing positive to show; on true
        // the picture is listed for the report.
        auto band = [&](const std::string& file, const std::string& title, const Series& s, bool calendar,
                        bool logScale) {
            double lo = std::numeric_limits<double>::infinity(), hi = 0, longest = 0;
            std::vector<fs::path> files;
            for (std::size_t g = 0; g < groups.size(); ++g) {
                // The files are numbered by group position, so the characters of a group's name
                // never get into a file name.
                files.push_back(
                    data / (std::string(s.name) + (calendar ? "-days-" : "-hours-") + std::to_string(g + 1) + ".dat"));
                longest = std::max(longest, writeBand(files.back(), byGroup[groups[g]], s, calendar, lo, hi));
            }
            if (logScale && !(hi > 0)) return false;
            // The lower bound on the length keeps the x range from becoming [0:0] when the runs
            // hold no play time.
            gp << "set output '" << (out / file).string() << "'\nset title " << quoted(title) << "\nset xlabel '"
               << (calendar ? "calendar days" : "hours of play") << "'\nset ylabel '" << s.name << "'\n"
               << "set xrange [0:" << num(std::max(longest, 1e-3)) << "]\n";
            // Held inside the plot: the range is the data's, with a margin.
            if (logScale) {
                // Near the top of a double's range hi * 3 would overflow to infinity, so from
                // 1e300 on the largest double is taken. The floor of 1e-300 keeps the lower end
                // above zero, as a logarithmic axis needs.
                const double top = hi < 1e300 ? hi * 3 : std::numeric_limits<double>::max();
                gp << "set logscale y\nset format y '%.0e'\nset yrange [" << num(std::max(lo / 3, 1e-300)) << ":"
                   << num(top) << "]\n";
            } else {
                // At least 1 at the top, so a series that is zero throughout still gets an axis
                // with some height.
                gp << "unset logscale y\nset format y '%g'\nset yrange [0:" << num(std::max(1.0, hi * 1.05)) << "]\n";
            }
            gp << "plot ";
            // Two entries per group in the same colour: the area between columns 2 and 4, p10 and
            // p90, and a line along column 3, the median. Only the line has a title, so the key
            // names each group once. On a logarithmic axis a p10 of zero becomes 1/0, which
            // gnuplot treats as undefined and leaves out.
            for (std::size_t g = 0; g < groups.size(); ++g) {
                const std::string f = "'" + files[g].string() + "'";
                gp << (g ? ", \\\n  " : "") << f << " using 1:" << (logScale ? "($2 > 0 ? $2 : 1/0)" : "2") << ":4"
                   << " with filledcurves lc " << g + 1 << " notitle, \\\n  " << f << " using 1:3 with lines lc "
                   << g + 1 << " lw 2.5 title " << quoted(groups[g]) << "";
            }
            gp << "\n";
            pictures.push_back(file);
            return true;
        };
        band("level.png", "Rocket level over play time: median and 10-90 % of runs", kLevel, false, false);
        band("level-days.png", "Rocket level over calendar days: median and 10-90 % of runs", kLevel, true, false);
        band("cash.png", "Cash over play time: median and 10-90 % of runs", kCash, false, true);
        if (!band("income.png", "Colony income per day over play time: median and 10-90 % of runs", kIncome, false,
                  true))
            log << "simulate: no colony earned an income in these runs; income.png is left out\n";

        // Median minutes of play spent at each level (levels the runs went past).
        int topLevel = 1;
        for (const auto& r : runs)
            for (const auto& row : r.rows) topLevel = std::max(topLevel, row.level);
        // Starts at 1 and not 0, so the y axis has a height even if no level lasted a minute.
        double hiMinutes = 1;
        std::vector<fs::path> levelFiles;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            levelFiles.push_back(data / ("time-at-level-" + std::to_string(g + 1) + ".dat"));
            std::ofstream d(levelFiles.back(), std::ios::trunc);
            // Stops below the top level, because no run was sampled beyond it and its end is
            // unknown.
            for (int l = 1; l < topLevel; ++l) {
                std::vector<double> minutes;
                for (const auto* r : byGroup[groups[g]]) {
                    const double from = hoursTo(*r, "level " + std::to_string(l)),
                                 to = hoursTo(*r, "level " + std::to_string(l + 1));
                    // A run counts only if it reached both this level and the next. A jump from 4
                    // to 6 finds the same event for levels 5 and 6, so level 5 gets 0 minutes.
                    if (from >= 0 && to >= 0) minutes.push_back((to - from) * 60);
                }
                if (minutes.empty()) continue;
                const double m = percentile(minutes, 0.5);
                hiMinutes = std::max(hiMinutes, m);
                d << l << ' ' << num(m) << '\n';
            }
        }
        // gnuplot keeps its settings from one plot to the next, so the logarithmic axis, the
        // number format and the ranges of the plots before have to be set anew. The x range ends
        // at 2 or more, since [1:1] would be empty.
        gp << "set output '" << (out / "time-at-level.png").string()
           << "'\nset title 'Median minutes of play at each level (levels left)'\nset xlabel 'level'\n"
           << "set ylabel 'minutes'\nunset logscale y\nset format y '%g'\nset xrange [1:" << std::max(2, topLevel)
           << "]\nset yrange [0:" << num(hiMinutes * 1.08) << "]\nplot ";
        for (std::size_t g = 0; g < groups.size(); ++g)
            gp << (g ? ", " : "") << "'" << levelFiles[g].string() << "' using 1:2 with linespoints lc " << g + 1
               << " lw 2 pt 7 ps 0.6 title " << quoted(groups[g]);
        gp << "\n";
        pictures.push_back("time-at-level.png");

        // Median hours to each milestone, one bar a group: at most about 25 of them (every
        // fifth level, or fewer past that), each marked with how many runs got there.
        std::vector<std::string> levelMilestones, milestones;
        // figs repeats a milestone for each group, so only the first occurrence is taken.
        for (const auto& f : figs)
            if (f.milestone.rfind("level ", 0) == 0 &&
                std::find(levelMilestones.begin(), levelMilestones.end(), f.milestone) == levelMilestones.end())
                levelMilestones.push_back(f.milestone);
        // Rounds size / 20 up. With 50 level milestones this is 69 / 20 = 3, so every third one is
        // kept, 16 of them, and the last is added whatever its position: 17 bars a group. Up to 20
        // milestones the step is 1 and all stay.
        const std::size_t every = std::max<std::size_t>(1, (levelMilestones.size() + 19) / 20);
        for (std::size_t i = 0; i < levelMilestones.size(); ++i)
            if ((i + 1) % every == 0 || i + 1 == levelMilestones.size()) milestones.push_back(levelMilestones[i]);
        // Going through the destinations on the outside keeps their own order. One that no group
        // reached has no figure and so does not appear.
        for (const auto& d : destinations())
            for (const auto& f : figs)
                if (f.milestone == d.second &&
                    std::find(milestones.begin(), milestones.end(), f.milestone) == milestones.end())
                    milestones.push_back(f.milestone);
        double hiHours = 0.1;
        std::ofstream dat(data / "milestones.dat", std::ios::trunc);
        for (const auto& m : milestones) {
            std::string tic = m, counts;
            std::vector<std::string> cells;
            for (const auto& g : groups) {
                // figures() leaves out a destination the group never reached. NaN then fills its
                // column without drawing a bar, so the later groups' columns do not shift, and the
                // count reads 0 of the group's runs.
                std::string cell = "NaN";
                std::string count = "0/" + std::to_string(byGroup[g].size());
                for (const auto& f : figs)
                    if (f.group == g && f.milestone == m) {
                        count = std::to_string(f.reached) + "/" + std::to_string(f.runs);
                        if (f.reached > 0) {
                            cell = num(f.medianHours);
                            hiHours = std::max(hiHours, f.medianHours);
                        }
                    }
                counts += (counts.empty() ? "" : " ") + count;
                cells.push_back(cell);
            }
            // The label contains spaces, so it is quoted to be read as one column, for example
            // "level 5 (3/4 2/4)" with one count per group.
            dat << '"' << tic << " (" << counts << ")\"";
            for (const auto& c : cells) dat << ' ' << c;
            dat << '\n';
        }
        // autoscale undoes the level range of the plot before. The histogram style, turned tic
        // labels and wider margin would carry over in the same way, so a plot added after this one
        // has to reset them.
        gp << "set output '" << (out / "milestones.png").string()
           << "'\nset title 'Median hours of play to each milestone (n/N: runs that got there)'\n"
           << "set autoscale x\nunset logscale y\nset format y '%g'\nset yrange [0:" << num(hiHours * 1.1)
           << "]\nset ylabel 'hours of play'\nunset xlabel\n"
           << "set style data histogram\nset style histogram clustered gap 1\nset style fill solid 0.8 border -1\n"
           << "set xtics rotate by -45 font ',9'\nset bmargin 7\nplot ";
        // Column 1 is the label, so group 0 is in column 2. The first entry alone names the label
        // column, which serves the whole chart.
        for (std::size_t g = 0; g < groups.size(); ++g)
            gp << (g ? ", " : "") << "'" << (data / "milestones.dat").string() << "' using " << g + 2
               << (g == 0 ? ":xtic(1)" : "") << " lc " << g + 1 << " title " << quoted(groups[g]);
        gp << "\n";
        pictures.push_back("milestones.png");
    }
    // Without gnuplot the tables and the report are still worth having, so the failure is only
    // logged. Emptying the list keeps the report from linking pictures that may not exist.
    std::string plotNote = gnuplot((out / "plots.gp").string());
    if (!plotNote.empty()) {
        log << "simulate: plots skipped: " << plotNote << "\n";
        pictures.clear();
    }

    // The report: what a designer should notice first, then the tables.
    std::ofstream md(out / "report.md", std::ios::trunc);
    md << "# Simulated play\n\n## What to notice\n\n";
    std::vector<std::string> notes;
    if (!verdicts.empty()) {
        int bad = 0;
        for (const auto& v : verdicts) bad += v.met ? 0 : 1;
        notes.push_back(bad ? std::to_string(bad) + " of " + std::to_string(verdicts.size()) +
                                  " targets missed (targets.csv)"
                            : "every target met (" + std::to_string(verdicts.size()) + ", targets.csv)");
        for (const auto& v : verdicts)
            if (!v.met)
                notes.push_back("missed: " + v.group + ": " + v.target.text() + " h, measured " +
                                (std::isinf(v.measured) ? std::string("not reached") : hours(v.measured) + " h"));
    }
    if (!st.empty()) {
        // The emptiness test above is needed, as max_element would otherwise return the end. Among
        // equally long stalls the first is named.
        const auto longest = *std::max_element(st.begin(), st.end(),
                                               [](const Stall& a, const Stall& b) { return a.minutes < b.minutes; });
        notes.push_back(std::to_string(st.size()) + " stalls (play without a level-up for over " + num(stallMinutes) +
                        " minutes); the longest: " + longest.group + " seed " + std::to_string(longest.seed) + ", " +
                        hours(longest.minutes) + " minutes at level " + std::to_string(longest.level) + " from hour " +
                        hours(longest.startHours) + " (" + std::to_string(longest.purchases) + " purchases meanwhile)");
    }
    for (const auto& r : runs) {
        double top = 0;
        // Absolute values, so a huge debt is noticed like a huge fortune. One note is enough: the
        // loop ends at the first such run.
        for (const auto& row : r.rows) top = std::max({top, std::fabs(row.cash), std::fabs(row.incomePerDay)});
        if (top > 1e250 || !std::isfinite(top)) {
            std::ostringstream o;
            o << r.group << " seed " << r.seed << ": cash or income reaches " << top
              << ", near the largest number a double holds (1.8e308): the economy runs away";
            notes.push_back(o.str());
            break;
        }
    }
    // Zero rows means the table is unknown, and the comparison is skipped.
    if (const int table = levelTableRows(runs); table > 0) {
        int top = 0;
        const SimulationRun* where = nullptr;
        // where is set together with top, and top can exceed a positive table size only after
        // that, so it is not null when used below.
        for (const auto& r : runs)
            for (const auto& row : r.rows)
                if (row.level > top) top = row.level, where = &r;
        if (top > table)
            notes.push_back("level " + std::to_string(top) + " (" + where->group + " seed " +
                            std::to_string(where->seed) + ") is past the level table's " + std::to_string(table) +
                            " rows");
    }
    // Destinations a group never reached: one line when every group missed the same ones.
    std::vector<std::string> nevers;
    // nevers runs parallel to groups, entry for entry; the lines below depend on the shared index.
    // One run that arrived is enough for the group to count.
    for (const auto& g : groups) {
        std::string never;
        for (const auto& d : destinations()) {
            bool any = false;
            for (const auto* r : byGroup[g]) any |= hoursTo(*r, d.second) >= 0;
            if (!any) never += (never.empty() ? "" : ", ") + std::string(d.second);
        }
        nevers.push_back(never);
    }
    // With a single group the shared line is not used, and the note names the group instead.
    if (groups.size() > 1 && std::all_of(nevers.begin(), nevers.end(), [&](const auto& n) { return n == nevers[0]; })) {
        if (!nevers[0].empty()) notes.push_back("no group reached " + nevers[0]);
    } else {
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (!nevers[g].empty()) notes.push_back(groups[g] + ": never reached " + nevers[g]);
    }
    if (groups.size() > 1) {
        std::vector<std::pair<double, std::string>> finals;
        for (const auto& g : groups) {
            std::vector<double> levels;
            // A run without rows counts as level 0 and so pulls its group's median down.
            for (const auto* r : byGroup[g]) levels.push_back(r->rows.empty() ? 0 : r->rows.back().level);
            finals.emplace_back(percentile(levels, 0.5), g);
        }
        std::vector<double> medians;
        for (const auto& f : finals) medians.push_back(f.first);
        // The median of the group medians, so that one extreme group does not move the yardstick
        // much. Medians of 10, 12 and 30 give 12, and the group at 30, 18 away, is named.
        const double middle = percentile(medians, 0.5);
        const auto most = *std::max_element(finals.begin(), finals.end(), [&](const auto& a, const auto& b) {
            return std::fabs(a.first - middle) < std::fabs(b.first - middle);
        });
        std::ostringstream o;
        // If even the farthest group sits on the middle, the others do too, so they are all equal.
        if (most.first == middle)
            o << "every group ends at the same median level, " << middle;
        else
            o << "the group that differs most: " << most.second << ", final level " << most.first
              << " (median), against " << middle << " for the groups' middle";
        notes.push_back(o.str());
    }
    // Reached only with a single group, since the comparison above always adds a note when there
    // are several.
    if (notes.empty()) notes.push_back("nothing stands out: no stall, no runaway number, every destination reached");
    for (const auto& n : notes) md << "- " << n << "\n";

    md << "\n| group | runs | play (h) | days | final level (median) | speed (game s per wall s, median) "
          "|\n|---|---|---|---|---|---|\n";
    for (const auto& g : groups) {
        std::vector<double> levels, speeds, play, real;
        for (const auto* r : byGroup[g]) {
            levels.push_back(r->rows.empty() ? 0 : r->rows.back().level);
            // Runs without a wall time are left out to avoid dividing by zero; if that leaves
            // none, the table shows a dash. A simulated day of 86400 s played in 10 s gives a
            // speed of 8640.
            if (r->wallSeconds > 0) speeds.push_back(r->realSeconds() / r->wallSeconds);
            play.push_back(r->playSeconds() / 3600);
            real.push_back(r->realSeconds() / 86400);
        }
        md << "| " << g << " | " << byGroup[g].size() << " | " << hours(percentile(play, 0.5)) << " | "
           << hours(percentile(real, 0.5)) << " | " << percentile(levels, 0.5) << " | "
           << (speeds.empty() ? std::string("-") : num(std::round(percentile(speeds, 0.5)))) << " |\n";
    }
    if (!verdicts.empty()) {
        md << "\n## Targets\n\n| group | target (h) | measured (h) | verdict |\n|---|---|---|---|\n";
        for (const auto& v : verdicts)
            md << "| " << v.group << " | " << v.target.text() << " | "
               << (std::isinf(v.measured) ? std::string("not reached") : hours(v.measured)) << " | "
               << (v.met ? "met" : "**missed**") << " |\n";
    }
    md << "\n## Time to each milestone (hours of play)\n\n| group | milestone | reached | median | p10 | p90 |\n|---|---|---|---|---|---|\n";
    for (const auto& f : figs)
        md << "| " << f.group << " | " << f.milestone << " | " << f.reached << "/" << f.runs << " | "
           << (f.reached ? hours(f.medianHours) : "-") << " | " << (f.reached ? hours(f.p10Hours) : "-") << " | "
           << (f.reached ? hours(f.p90Hours) : "-") << " |\n";
    md << "\n## Stalls\n\nStretches of play longer than " << stallMinutes
       << " minutes without a level-up (purchases do not end one): " << st.size() << ".\n\n";
    if (!st.empty()) {
        md << "| group | seed | from (h of play) | minutes | level | purchases |\n|---|---|---|---|---|---|\n";
        for (const auto& x : st)
            md << "| " << x.group << " | " << x.seed << " | " << hours(x.startHours) << " | " << hours(x.minutes)
               << " | " << x.level << " | " << x.purchases << " |\n";
        md << "\n";
    }
    // The links are bare file names, relative to the report, so the folder can be moved as a
    // whole.
    for (const auto& p : pictures) md << "![" << p << "](" << p << ")\n\n";
    if (!plotNote.empty()) md << "Plots skipped: " << plotNote << ".\n";
    md << "Files: `all.csv` (every sampled moment of every run, one row each), `summary.csv` (the milestones), "
          "`stalls.csv`"
       << (verdicts.empty() ? "" : ", `targets.csv`")
       << ", `run.json` (options, asset changes, commit), and per run `progress.csv` and `events.csv`.\n";
    if (!md) return "cannot write " + (out / "report.md").string();
    return {};
}
