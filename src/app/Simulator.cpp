#include "app/Simulator.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/AssetOverlay.hpp"
#include "app/HeadlessDriver.hpp"
#include "app/OptionReader.hpp"
#include "app/SimulationReport.hpp"
#include "platform/engine/Log.hpp"

extern char** environ;

namespace fs = std::filesystem;

namespace {

bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

bool parseWhole(const std::string& s, long long lo, long long hi, long long& out) {
    double d = 0;
    if (!parseNumber(s, d) || d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi)) return false;
    out = static_cast<long long>(d);
    return true;
}

std::string shellQuote(const std::string& s) {
    if (!s.empty() && s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./=:,+") ==
                          std::string::npos)
        return s;
    std::string out = "'";
    for (char c : s) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string selfPath() {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("rocket-colony") : p.string();
}

std::string shortNumber(double v) {
    std::ostringstream o;
    o.precision(10);
    o << v;
    return o.str();
}

std::string label(const std::string& s) {
    std::string out;
    for (char c : s) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') ? c : '_';
    return out;
}

}  // namespace

std::string Simulator::usage() {
    return "usage: rocket-colony simulate [options]   (each also as --option=VALUE)\n"
           "  --strategy S[,S…]     greedy (cheapest upgrade first), roi (most progress per cash), idle (lives on\n"
           "                        offline pay); several compare strategies (default greedy)\n"
           "  --days N              days of play (default 7)\n"
           "  --seed K              first seed (default 1); runs use K, K+1, …\n"
           "  --runs R              runs per strategy and value (default 1)\n"
           "  --out DIR             where the CSVs, the summary, the plots and report.md go (required)\n"
           "  --set FILE.key=VALUE  play with a changed asset value (repeatable), e.g. earth.bases.mediumBaseCost=1e8\n"
           "  --sweep FILE.key=V1,V2,…  repeat the runs for each value\n"
           "  --sessions-per-day N  (default 3)    --session-minutes M  (default 10)\n"
           "  --gauge-mean F        where the gauge is stopped on average (default 0.85)\n"
           "  --gauge-spread F      its standard deviation (default 0.08)\n"
           "  --video-probability P chance to watch an offered video (default 0.3)\n"
           "  --watch-battle S      seconds a bot watches Pluto's defence or Alpha's battle each visit\n"
           "                        (default 60)\n"
           "  --jobs N              runs at once (default: one per core)\n"
           "  --stall-minutes M     a stretch of play without progress longer than this is a stall (default 30)\n"
           "  --list                print one command per run instead of playing (for GNU parallel), then\n"
           "                        summarise with --summarize DIR\n"
           "  --summarize DIR       make the summary, plots and report of the runs under DIR\n"
           "  --keep-saves          keep each run's save folder\n";
}

bool Simulator::parse(const std::vector<std::string>& args, Options& o, std::string& why) {
    OptionReader reader(args);
    while (reader.next(why)) {
        const std::string a = reader.word();
        auto value = [&](std::string& v) {
            if (!reader.value(v)) {
                why = a + " needs a value";
                return false;
            }
            return true;
        };
        std::string v;
        long long n = 0;
        double d = 0;
        if (a == "--strategy") {
            if (!value(v)) return false;
            o.strategies.clear();
            std::stringstream in(v);
            for (std::string s; std::getline(in, s, ',');) {
                BotProfile::Strategy st{};
                if (!BotProfile::parseStrategy(s, st)) {
                    why = "--strategy: '" + s + "' is not greedy, roi or idle";
                    return false;
                }
                o.strategies.push_back(st);
            }
            if (o.strategies.empty()) {
                why = "--strategy needs a strategy";
                return false;
            }
        } else if (a == "--days") {
            if (!value(v) || !parseWhole(v, 1, 3650, n)) return why.empty() ? (why = "--days expects 1 to 3650 days", false) : false;
            o.profile.days = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v) || !parseWhole(v, 0, 1'000'000'000'000, n)) return why.empty() ? (why = "--seed expects a whole number", false) : false;
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--runs") {
            if (!value(v) || !parseWhole(v, 1, 10000, n)) return why.empty() ? (why = "--runs expects 1 to 10000", false) : false;
            o.runs = static_cast<int>(n);
        } else if (a == "--jobs") {
            if (!value(v) || !parseWhole(v, 1, 1024, n)) return why.empty() ? (why = "--jobs expects 1 to 1024", false) : false;
            o.jobs = static_cast<int>(n);
        } else if (a == "--sessions-per-day") {
            if (!value(v) || !parseWhole(v, 1, 48, n)) return why.empty() ? (why = "--sessions-per-day expects 1 to 48", false) : false;
            o.profile.sessionsPerDay = static_cast<int>(n);
        } else if (a == "--session-minutes") {
            if (!value(v) || !parseNumber(v, d) || d <= 0 || d > 1440) return why.empty() ? (why = "--session-minutes expects minutes above 0, at most 1440", false) : false;
            o.profile.sessionMinutes = d;
        } else if (a == "--gauge-mean" || a == "--gauge-spread" || a == "--video-probability") {
            if (!value(v) || !parseNumber(v, d) || d < 0 || d > 1) return why.empty() ? (why = a + " expects a number from 0 to 1", false) : false;
            (a == "--gauge-mean" ? o.profile.gaugeMean : a == "--gauge-spread" ? o.profile.gaugeSpread : o.profile.videoProbability) = d;
        } else if (a == "--watch-battle") {
            if (!value(v) || !parseNumber(v, d) || d < 0 || d > 3600) return why.empty() ? (why = "--watch-battle expects seconds from 0 to 3600", false) : false;
            o.profile.battleWatchSeconds = d;
        } else if (a == "--stall-minutes") {
            if (!value(v) || !parseNumber(v, d) || d <= 0) return why.empty() ? (why = "--stall-minutes expects minutes above 0", false) : false;
            o.stallMinutes = d;
        } else if (a == "--out") {
            if (!value(v)) return false;
            if (v.empty()) return why = "--out needs a folder", false;
            o.out = v;
        } else if (a == "--set") {
            if (!value(v)) return false;
            AssetOverlay::Change c;
            if (!AssetOverlay::parseChange(v, c, why)) return why = "--set: " + why, false;
            o.sets.push_back(v);
        } else if (a == "--sweep") {
            if (!value(v)) return false;
            AssetOverlay::Change c;
            if (!AssetOverlay::parseChange(v, c, why)) return why = "--sweep: " + why, false;
            o.sweepKey = v.substr(0, v.find('='));
            o.sweepValues.clear();
            std::stringstream in(c.value);
            for (std::string s; std::getline(in, s, ',');) o.sweepValues.push_back(s);
            if (o.sweepValues.empty()) return why = "--sweep needs values: FILE.key=V1,V2,…", false;
        } else if (a == "--group") {
            if (!value(v)) return false;
            o.group = v;
        } else if (a == "--summarize") {
            if (!value(v)) return false;
            o.summarizeDir = v;
        } else if (a == "--list") {
            o.list = true;
        } else if (a == "--no-report") {
            o.report = false;
        } else if (a == "--keep-saves") {
            o.keepSaves = true;
        } else if (a == "--clock") {
            if (!value(v)) return false;
            o.clock = v;
        } else {
            why = "unknown option '" + a + "'";
            return false;
        }
    }
    if (!why.empty()) return false;
    if (o.summarizeDir.empty() && o.out.empty()) return why = "--out DIR is required", false;
    return true;
}

std::string Simulator::playOne(const Options& o, BotProfile::Strategy strategy, uint64_t seed, std::ostream& err) {
    std::error_code ec;
    fs::create_directories(o.out, ec);
    if (ec) return "cannot make " + o.out + ": " + ec.message();
    if (!o.sets.empty()) {
        std::vector<AssetOverlay::Change> changes;
        for (const auto& s : o.sets) {
            AssetOverlay::Change c;
            std::string why;
            if (!AssetOverlay::parseChange(s, c, why)) return why;
            changes.push_back(c);
        }
        const std::string assets = (fs::path(o.out) / "assets").string();
        if (auto why = AssetOverlay::build(AssetOverlay::currentFolder(), assets, changes); !why.empty()) return why;
        ::setenv("RC_ASSETS_DIR", assets.c_str(), 1);
    }
    const fs::path save = fs::path(o.out) / "save";
    fs::remove_all(save, ec);

    BotProfile profile = o.profile;
    profile.strategy = strategy;
    profile.seed = seed;
    SimulationRun run;
    run.dir = o.out;
    run.strategy = BotProfile::strategyName(strategy);
    run.group = o.group.empty() ? run.strategy : o.group;
    run.seed = seed;

    Log::setEchoToStderr(false);
    const auto started = std::chrono::steady_clock::now();
    {
        HeadlessDriver::Options d;
        d.skipIntro = false;  // the bots start as new players do: the tutorial, then the first daily reward
        d.saveDir = save.string();
        d.seed = seed;
        d.clock = o.clock;
        HeadlessDriver driver(d);
        SimulationBot bot(driver, profile);
        bot.play([&](int day) {
            if (o.report) err << "simulate: " << run.group << " seed " << seed << ": day " << day << " of " << profile.days << "\n";
        });
        driver.execute("quit");
        run.rows = bot.rows();
        run.events = bot.events();
        run.commands = bot.commands();
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!o.keepSaves) fs::remove_all(save, ec);
    return SimulationReport::writeRun(run);
}

std::vector<std::vector<std::string>> Simulator::runCommands(const Options& o, const std::string& self) {
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> values = o.sweepValues;
    if (values.empty()) values.push_back("");
    for (auto strategy : o.strategies) {
        for (const auto& value : values) {
            std::string group = BotProfile::strategyName(strategy);
            if (!value.empty()) group = (o.strategies.size() > 1 ? group + " " : std::string()) + o.sweepKey + "=" + value;
            for (int r = 0; r < o.runs; ++r) {
                const uint64_t seed = o.seed + static_cast<uint64_t>(r);
                const std::string dir =
                    (fs::path(o.out) / "runs" / (label(group) + "-seed" + std::to_string(seed))).string();
                std::vector<std::string> cmd{self, "simulate", "--strategy", BotProfile::strategyName(strategy),
                                             "--days", std::to_string(o.profile.days), "--seed", std::to_string(seed),
                                             "--out", dir, "--group", group, "--no-report",
                                             "--sessions-per-day", std::to_string(o.profile.sessionsPerDay),
                                             "--session-minutes", shortNumber(o.profile.sessionMinutes),
                                             "--gauge-mean", shortNumber(o.profile.gaugeMean),
                                             "--gauge-spread", shortNumber(o.profile.gaugeSpread),
                                             "--video-probability", shortNumber(o.profile.videoProbability),
                                             "--watch-battle", shortNumber(o.profile.battleWatchSeconds),
                                             "--clock", o.clock};
                for (const auto& s : o.sets) cmd.insert(cmd.end(), {"--set", s});
                if (!value.empty()) cmd.insert(cmd.end(), {"--set", o.sweepKey + "=" + value});
                if (o.keepSaves) cmd.push_back("--keep-saves");
                out.push_back(std::move(cmd));
            }
        }
    }
    return out;
}

int Simulator::main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    std::string why;
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << usage();
        return 0;
    }
    if (!parse(args, o, why)) {
        err << "rocket-colony simulate: " << why << "\n"
            << OptionReader::usageHint("rocket-colony simulate --out DIR [OPTION...]", "rocket-colony simulate --help");
        return 2;
    }
    if (!o.summarizeDir.empty()) {
        why = SimulationReport::summarize(o.summarizeDir, o.stallMinutes, err);
        if (!why.empty()) {
            err << "rocket-colony simulate: " << why << "\n";
            return 1;
        }
        out << (fs::path(o.summarizeDir) / "report.md").string() << "\n";
        return 0;
    }
    const bool single = o.runs == 1 && o.strategies.size() == 1 && o.sweepValues.empty() && !o.list;
    if (single) {
        try {
            why = playOne(o, o.strategies[0], o.seed, err);
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (why.empty() && o.report) why = SimulationReport::summarize(o.out, o.stallMinutes, err);
        if (!why.empty()) {
            err << "rocket-colony simulate: " << why << "\n";
            return 1;
        }
        if (o.report) out << (fs::path(o.out) / "report.md").string() << "\n";
        return 0;
    }

    const auto commands = runCommands(o, selfPath());
    if (o.list) {
        for (const auto& cmd : commands) {
            for (std::size_t i = 0; i < cmd.size(); ++i) out << (i ? " " : "") << shellQuote(cmd[i]);
            out << "\n";
        }
        err << "simulate: " << commands.size() << " runs; afterwards: " << shellQuote(selfPath())
            << " simulate --summarize " << shellQuote(o.out) << "\n";
        return 0;
    }

    // Each run in a process of its own, as many at once as there are cores.
    std::error_code ec;
    fs::remove_all(fs::path(o.out) / "runs", ec);
    const int jobs = o.jobs > 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::size_t next = 0, done = 0;
    int failed = 0, running = 0;
    const auto started = std::chrono::steady_clock::now();
    while (done < commands.size()) {
        while (running < jobs && next < commands.size()) {
            std::vector<char*> argv;
            for (const auto& a : commands[next]) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            pid_t pid = 0;
            if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
                err << "rocket-colony simulate: cannot start " << argv[0] << "\n";
                return 1;
            }
            ++running;
            ++next;
        }
        int status = 0;
        if (wait(&status) <= 0) break;
        --running;
        ++done;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        err << "simulate: " << done << "/" << commands.size() << " runs done (" << static_cast<int>(wall) << " s)"
            << (failed ? ", " + std::to_string(failed) + " failed" : std::string()) << "\n";
    }
    if (failed) {
        err << "rocket-colony simulate: " << failed << " of " << commands.size() << " runs failed\n";
        return 1;
    }
    why = SimulationReport::summarize(o.out, o.stallMinutes, err);
    if (!why.empty()) {
        err << "rocket-colony simulate: " << why << "\n";
        return 1;
    }
    out << (fs::path(o.out) / "report.md").string() << "\n";
    return 0;
}
