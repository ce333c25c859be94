#include "app/SimulationReport.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kProgressHeader =
    "play_seconds,real_seconds,level,cash,income_per_day,treats,destinations,space_station_level,moon_level,"
    "mars_level,pluto_level,alpha_level,videos,launches,purchases";

// Milestone names of the five destinations, in the order they are reached.
const std::pair<const char*, const char*> kDestinations[] = {
    {"reachedSpace", "space"}, {"landedMoon", "moon"}, {"landedMars", "mars"}, {"landedPluto", "pluto"},
    {"landedAlpha", "alpha"}};

std::string clean(std::string s) {
    std::replace(s.begin(), s.end(), ',', ';');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

std::vector<std::string> splitCsv(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) out.push_back(cell);
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

std::string num(double v) {
    std::ostringstream o;
    o.precision(15);
    o << v;
    return o.str();
}

std::string hours(double h) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(2);
    o << h;
    return o.str();
}

// Runs gnuplot on a script; "" or why it could not.
std::string gnuplot(const fs::path& script) {
    std::string exe = "gnuplot", arg = script.string();
    const std::string logFile = (script.parent_path() / "plots.log").string();
    char* argv[] = {exe.data(), arg.data(), nullptr};
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int rc = posix_spawnp(&pid, "gnuplot", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return "gnuplot is not installed (scripts/install-deps installs it)";
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "gnuplot failed on " + script.string() + " (see " + logFile + ")";
    return {};
}

}  // namespace

std::string SimulationReport::writeRun(const SimulationRun& run) {
    std::error_code ec;
    fs::create_directories(run.dir, ec);
    std::ofstream p(fs::path(run.dir) / "progress.csv", std::ios::trunc);
    p << kProgressHeader << '\n';
    for (const ProgressRow& r : run.rows) {
        p << num(r.playSeconds) << ',' << num(r.realSeconds) << ',' << r.level << ',' << num(r.cash) << ','
          << num(r.incomePerDay) << ',' << r.treats << ',' << r.destinations;
        for (int c : r.colonyLevels) p << ',' << c;
        p << ',' << r.videos << ',' << r.launches << ',' << r.purchases << '\n';
    }
    std::ofstream e(fs::path(run.dir) / "events.csv", std::ios::trunc);
    e << "play_seconds,real_seconds,kind,detail\n";
    for (const BotEvent& ev : run.events)
        e << num(ev.playSeconds) << ',' << num(ev.realSeconds) << ',' << clean(ev.kind) << ',' << clean(ev.detail) << '\n';
    nlohmann::json meta = {{"group", run.group},        {"strategy", run.strategy},
                           {"seed", run.seed},          {"wall_seconds", run.wallSeconds},
                           {"play_seconds", run.playSeconds()}, {"real_seconds", run.realSeconds()},
                           {"commands", run.commands}};
    std::ofstream m(fs::path(run.dir) / "run.json", std::ios::trunc);
    m << meta.dump(2) << '\n';
    if (!p || !e || !m) return "cannot write the run's files in " + run.dir;
    return {};
}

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
        out.commands = meta.value("commands", 0LL);

        std::ifstream p(fs::path(dir) / "progress.csv");
        std::string line;
        if (!std::getline(p, line) || line != kProgressHeader) throw std::runtime_error("progress.csv has no header");
        while (std::getline(p, line)) {
            auto c = splitCsv(line);
            if (c.size() != 15) throw std::runtime_error("progress.csv: a row without 15 cells: " + line);
            ProgressRow r;
            r.playSeconds = std::stod(c[0]);
            r.realSeconds = std::stod(c[1]);
            r.level = std::stoi(c[2]);
            r.cash = std::stod(c[3]);
            r.incomePerDay = std::stod(c[4]);
            r.treats = std::stoi(c[5]);
            r.destinations = std::stoi(c[6]);
            for (int i = 0; i < 5; ++i) r.colonyLevels[i] = std::stoi(c[7 + i]);
            r.videos = std::stoi(c[12]);
            r.launches = std::stoi(c[13]);
            r.purchases = std::stoi(c[14]);
            out.rows.push_back(r);
        }
        std::ifstream e(fs::path(dir) / "events.csv");
        std::getline(e, line);
        while (std::getline(e, line)) {
            auto c = splitCsv(line);
            if (c.size() != 4) throw std::runtime_error("events.csv: a row without 4 cells: " + line);
            out.events.push_back({std::stod(c[0]), std::stod(c[1]), c[2], c[3]});
        }
    } catch (const std::exception& ex) {
        why = dir + ": " + ex.what();
        return false;
    }
    return true;
}

std::vector<std::string> SimulationReport::findRuns(const std::string& dir) {
    std::vector<std::string> out;
    if (fs::exists(fs::path(dir) / "run.json")) return {dir};
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(dir) / "runs", ec))
        if (entry.is_directory() && fs::exists(entry.path() / "run.json")) out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

double SimulationReport::percentile(std::vector<double> values, double p) {
    if (values.empty()) return std::nan("");
    std::sort(values.begin(), values.end());
    const double rank = p * static_cast<double>(values.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(rank));
    const auto hi = std::min(values.size() - 1, lo + 1);
    return values[lo] + (values[hi] - values[lo]) * (rank - static_cast<double>(lo));
}

std::vector<SimulationReport::Figure> SimulationReport::figures(const std::vector<SimulationRun>& runs) {
    // Milestones: every fifth level reached by any run, then the destinations.
    int topLevel = 0;
    for (const auto& r : runs)
        for (const auto& row : r.rows) topLevel = std::max(topLevel, row.level);
    std::vector<std::string> milestones;
    for (int l = 5; l <= topLevel; l += 5) milestones.push_back("level " + std::to_string(l));
    for (const auto& d : kDestinations) milestones.push_back(d.second);

    std::vector<std::string> groups;
    for (const auto& r : runs)
        if (std::find(groups.begin(), groups.end(), r.group) == groups.end()) groups.push_back(r.group);

    std::vector<Figure> out;
    for (const auto& g : groups) {
        for (const auto& m : milestones) {
            Figure f;
            f.group = g;
            f.milestone = m;
            std::vector<double> times;
            for (const auto& r : runs) {
                if (r.group != g) continue;
                ++f.runs;
                std::optional<double> when;
                if (m.rfind("level ", 0) == 0) {
                    const int level = std::stoi(m.substr(6));
                    for (const auto& ev : r.events)
                        if (ev.kind == "level_up" && std::stoi(ev.detail) >= level) {
                            when = ev.playSeconds;
                            break;
                        }
                } else {
                    for (const auto& d : kDestinations)
                        if (m == d.second)
                            for (const auto& ev : r.events)
                                if (ev.kind == "arrival" && ev.detail == d.first) {
                                    when = ev.playSeconds;
                                    break;
                                }
                }
                if (when) times.push_back(*when / 3600);
            }
            f.reached = static_cast<int>(times.size());
            if (!times.empty()) {
                f.medianHours = percentile(times, 0.5);
                f.p10Hours = percentile(times, 0.1);
                f.p90Hours = percentile(times, 0.9);
            }
            if (f.reached > 0 || m.rfind("level ", 0) == 0) out.push_back(f);
        }
    }
    return out;
}

std::vector<SimulationReport::Stall> SimulationReport::stalls(const std::vector<SimulationRun>& runs,
                                                              double thresholdMinutes) {
    std::vector<Stall> out;
    for (const auto& r : runs) {
        std::vector<double> marks{0};
        for (const auto& ev : r.events)
            if (ev.kind == "level_up" || ev.kind == "purchase" || ev.kind == "arrival") marks.push_back(ev.playSeconds);
        marks.push_back(r.playSeconds());
        std::sort(marks.begin(), marks.end());
        for (std::size_t i = 1; i < marks.size(); ++i) {
            const double minutes = (marks[i] - marks[i - 1]) / 60;
            if (minutes > thresholdMinutes) out.push_back({r.group, r.seed, marks[i - 1] / 3600, minutes});
        }
    }
    return out;
}

std::string SimulationReport::summarize(const std::string& dir, double stallMinutes, std::ostream& log) {
    std::vector<SimulationRun> runs;
    for (const auto& d : findRuns(dir)) {
        SimulationRun r;
        std::string why;
        if (!readRun(d, r, why)) return why;
        runs.push_back(std::move(r));
    }
    if (runs.empty()) return "no runs under " + dir + " (a run folder holds run.json, progress.csv, events.csv)";

    const fs::path out(dir);
    const auto figs = figures(runs);
    const auto st = stalls(runs, stallMinutes);
    {
        std::ofstream s(out / "summary.csv", std::ios::trunc);
        s << "group,milestone,runs,reached,median_hours,p10_hours,p90_hours\n";
        for (const auto& f : figs)
            s << clean(f.group) << ',' << f.milestone << ',' << f.runs << ',' << f.reached << ','
              << (f.reached ? num(f.medianHours) : "") << ',' << (f.reached ? num(f.p10Hours) : "") << ','
              << (f.reached ? num(f.p90Hours) : "") << '\n';
        std::ofstream t(out / "stalls.csv", std::ios::trunc);
        t << "group,seed,start_hours,minutes\n";
        for (const auto& x : st) t << clean(x.group) << ',' << x.seed << ',' << num(x.startHours) << ',' << num(x.minutes) << '\n';
    }

    std::vector<std::string> groups;
    for (const auto& r : runs)
        if (std::find(groups.begin(), groups.end(), r.group) == groups.end()) groups.push_back(r.group);

    // Plots: level and money over play time (one line a run, a colour a group),
    // and the median time to each milestone per group.
    std::vector<std::string> pictures;
    {
        const fs::path script = out / "plots.gp";
        std::ofstream gp(script, std::ios::trunc);
        gp << "set terminal pngcairo size 1000,600 font 'DejaVu Sans,11'\nset datafile separator ','\n"
           << "set key outside right\nset grid\nset xlabel 'play time (hours)'\n";
        auto lines = [&](const std::string& file, const std::string& title, const std::string& column,
                         const std::string& ylabel, bool logScale) {
            gp << "set output '" << (out / file).string() << "'\nset title '" << title << "'\nset ylabel '" << ylabel
               << "'\n"
               << (logScale ? "set logscale y\n" : "unset logscale y\n") << "plot ";
            std::set<std::string> titled;
            bool first = true;
            for (const auto& r : runs) {
                const auto gi = std::find(groups.begin(), groups.end(), r.group) - groups.begin() + 1;
                if (!first) gp << ", \\\n  ";
                first = false;
                gp << "'" << (fs::path(r.dir) / "progress.csv").string() << "' every ::1 using ($1/3600):"
                   << (logScale ? "(" + column + " > 0 ? " + column + " : 1/0)" : column) << " with steps lc " << gi
                   << " lw 1.5 ";
                if (titled.insert(r.group).second) gp << "title '" << r.group << "'";
                else gp << "notitle";
            }
            gp << "\n";
            pictures.push_back(file);
        };
        // A log scale needs something above 0 to show.
        bool anyCash = false, anyIncome = false;
        for (const auto& r : runs)
            for (const auto& row : r.rows) {
                anyCash |= row.cash > 0;
                anyIncome |= row.incomePerDay > 0;
            }
        lines("level.png", "Rocket level over play time", "3", "level", false);

        // The median level of each group every five minutes of play: what a sweep changed.
        double longest = 0;
        for (const auto& r : runs) longest = std::max(longest, r.playSeconds());
        gp << "set output '" << (out / "level-median.png").string() << "'\nset title 'Median rocket level over play time'\n"
           << "set ylabel 'level'\nunset logscale y\nset key inside left top\nplot ";
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const fs::path data = out / ("level-median-" + std::to_string(g + 1) + ".csv");
            std::ofstream d(data, std::ios::trunc);
            d << "hours,level\n";
            for (double t = 0; t <= longest + 1e-9; t += 300) {
                std::vector<double> levels;
                for (const auto& r : runs) {
                    if (r.group != groups[g] || r.rows.empty()) continue;
                    int level = r.rows.front().level;
                    for (const auto& row : r.rows)
                        if (row.playSeconds <= t) level = row.level;
                    levels.push_back(level);
                }
                d << num(t / 3600) << ',' << num(percentile(levels, 0.5)) << '\n';
            }
            gp << (g ? ", " : "") << "'" << data.string() << "' every ::1 using 1:2 with steps lc " << g + 1
               << " lw 2.5 title '" << groups[g] << "'";
        }
        gp << "\nset key outside right\n";
        pictures.push_back("level-median.png");
        if (anyCash) lines("cash.png", "Cash over play time", "($4)", "cash", true);
        if (anyIncome) lines("income.png", "Colony income per day over play time", "($5)", "income per day", true);
        else log << "simulate: no colony earned an income in these runs; income.png is left out\n";

        // Median hours to each milestone, one bar a group.
        std::vector<std::string> milestones;
        for (const auto& f : figs)
            if (std::find(milestones.begin(), milestones.end(), f.milestone) == milestones.end())
                milestones.push_back(f.milestone);
        std::ofstream dat(out / "milestones.dat", std::ios::trunc);
        for (const auto& m : milestones) {
            dat << '"' << m << '"';
            for (const auto& g : groups) {
                std::string cell = "NaN";
                for (const auto& f : figs)
                    if (f.group == g && f.milestone == m && f.reached > 0) cell = num(f.medianHours);
                dat << ' ' << cell;
            }
            dat << '\n';
        }
        gp << "set output '" << (out / "milestones.png").string() << "'\nset title 'Median play time to each milestone'\n"
           << "set datafile separator whitespace\nunset logscale y\nset ylabel 'hours of play'\nunset xlabel\n"
           << "set style data histogram\nset style histogram clustered gap 1\nset style fill solid 0.8 border -1\n"
           << "set xtics rotate by -30\nplot ";
        for (std::size_t g = 0; g < groups.size(); ++g)
            gp << (g ? ", " : "") << "'" << (out / "milestones.dat").string() << "' using " << g + 2
               << (g == 0 ? ":xtic(1)" : "") << " lc " << g + 1 << " title '" << groups[g] << "'";
        gp << "\n";
        pictures.push_back("milestones.png");
    }
    std::string plotNote = gnuplot(out / "plots.gp");
    if (!plotNote.empty()) {
        log << "simulate: plots skipped: " << plotNote << "\n";
        pictures.clear();
    }

    // The report.
    std::ofstream md(out / "report.md", std::ios::trunc);
    md << "# Simulated play\n\n";
    std::map<std::string, std::vector<const SimulationRun*>> byGroup;
    for (const auto& r : runs) byGroup[r.group].push_back(&r);
    md << "| group | runs | play (h) | days | final level (median) | speed (game s per wall s, median) |\n|---|---|---|---|---|---|\n";
    for (const auto& g : groups) {
        std::vector<double> levels, speeds, play, real;
        for (const auto* r : byGroup[g]) {
            levels.push_back(r->rows.empty() ? 0 : r->rows.back().level);
            if (r->wallSeconds > 0) speeds.push_back(r->realSeconds() / r->wallSeconds);
            play.push_back(r->playSeconds() / 3600);
            real.push_back(r->realSeconds() / 86400);
        }
        md << "| " << g << " | " << byGroup[g].size() << " | " << hours(percentile(play, 0.5)) << " | "
           << hours(percentile(real, 0.5)) << " | " << percentile(levels, 0.5) << " | "
           << (speeds.empty() ? std::string("-") : num(std::round(percentile(speeds, 0.5)))) << " |\n";
    }
    md << "\n## Time to each milestone (hours of play)\n\n| group | milestone | reached | median | p10 | p90 |\n|---|---|---|---|---|---|\n";
    for (const auto& f : figs)
        md << "| " << f.group << " | " << f.milestone << " | " << f.reached << "/" << f.runs << " | "
           << (f.reached ? hours(f.medianHours) : "-") << " | " << (f.reached ? hours(f.p10Hours) : "-") << " | "
           << (f.reached ? hours(f.p90Hours) : "-") << " |\n";
    md << "\n## Stalls\n\nStretches of play longer than " << stallMinutes
       << " minutes without a level, a purchase or an arrival: " << st.size() << ".\n\n";
    if (!st.empty()) {
        md << "| group | seed | from (h of play) | minutes |\n|---|---|---|---|\n";
        for (const auto& x : st) md << "| " << x.group << " | " << x.seed << " | " << hours(x.startHours) << " | " << hours(x.minutes) << " |\n";
        md << "\n";
    }
    for (const auto& p : pictures) md << "![" << p << "](" << p << ")\n\n";
    if (!plotNote.empty()) md << "Plots skipped: " << plotNote << ".\n";
    md << "Files: `summary.csv` (the milestones), `stalls.csv`, and per run `progress.csv` and `events.csv`.\n";
    if (!md) return "cannot write " + (out / "report.md").string();
    return {};
}
