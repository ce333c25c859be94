/*
 * Turns a `simulate` command line into bot-played runs and a summary of them. The entry point
 * parses the options, claims the output folder, expands strategies, swept values and assets
 * folders into one command per run, and then plays a lone run in this process or starts the same
 * program once per command. A started child is told its group, which sends it straight to playing
 * one run and writing its files. Output folders carry a marker file listing what the simulator
 * made: claiming must come first, as it deletes the earlier output, and marking must follow each
 * step that adds files. The summary reads the finished run folders from disk, so it works the same
 * however the runs were started.
 */
#include "app/Simulator.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "app/AssetOverlay.hpp"
#include "app/HeadlessDriver.hpp"
#include "app/OptionReader.hpp"
#include "app/SimulationReport.hpp"
#include "app/SimulatorTune.hpp"
#include "platform/engine/Executable.hpp"
#include "platform/engine/Log.hpp"
#include "platform/store/SqliteStore.hpp"

// POSIX leaves this declaration to the program. playAll hands it to posix_spawn so that each child
// gets this process's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Takes the text only when strtod consumes all of it and the result is finite, so "", "5x", "nan"
// and the overflowing "1e999" fail. out is written even on failure; callers must check the result
// before using it.
bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Goes through a double, so "1e3" counts as the whole number 1000 while "2.5" fails the floor
// test. Both bounds are inclusive. They must stay small enough for a double to hold exactly, as
// the largest one used here, 10^12, is.
bool parseWhole(const std::string& s, long long lo, long long hi, long long& out) {
    double d = 0;
    if (!parseNumber(s, d) || d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi)) return false;
    out = static_cast<long long>(d);
    return true;
}

// Makes one shell word of any text, for the commands given to popen and for the lines --list
// prints.
std::string shellQuote(const std::string& s) {
    // Words of plain characters stay unquoted to keep the list readable. An empty string must be
    // quoted, since a bare one would vanish and shift the arguments after it.
    if (!s.empty() && s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./=:,+") ==
                          std::string::npos)
        return s;
    // Nothing is special inside single quotes except the quote itself, so each one closes the
    // string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : s) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The program the children run when --runner names no other; the plain name is used only when the
// running executable's path cannot be found.
std::string selfPath() {
    const fs::path p = runningExecutable();
    return p.empty() ? std::string("rocket-colony") : p.string();
}

// Ten significant digits without trailing zeros: 0.85 gives "0.85", where std::to_string would
// give "0.850000". A child reads the text back with parseNumber, so a habit with more digits than
// ten reaches it rounded.
std::string shortNumber(double v) {
    std::ostringstream o;
    o.precision(10);
    o << v;
    return o.str();
}

// Makes a group's name fit for a single folder name: spaces, slashes, '=' and brackets turn into
// '_', so "idle assets=base" becomes "idle_assets_base".
std::string label(const std::string& s) {
    std::string out;
    for (char c : s) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') ? c : '_';
    return out;
}

}  // namespace

// Asks git for the checked-out commit of the repository that holds the folder. The result is the
// 40-digit hash, with "+changes" added when the work tree has uncommitted or untracked files, or
// "unknown" when git gives no such hash.
std::string Simulator::commitOf(const std::string& folder) {
    std::string out;
    // The folder ends up in a shell command, so it has to be quoted.
    const std::string q = shellQuote(fs::absolute(folder).string());
    if (FILE* p = ::popen(("git -C " + q + " rev-parse HEAD 2>/dev/null").c_str(), "r")) {
        char buf[128];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    // An SHA-1 hash is 40 characters long. A missing git or a folder outside a repository prints
    // nothing to the pipe and ends here too.
    if (out.size() != 40) return "unknown";
    if (FILE* p = ::popen(("git -C " + q + " status --porcelain 2>/dev/null").c_str(), "r")) {
        char buf[16];
        // One line of status output is enough to know that something changed, so the rest is not
        // read.
        if (std::fgets(buf, sizeof buf, p)) out += "+changes";
        ::pclose(p);
    }
    return out;
}

namespace {

// What a claimed output folder held that is not the simulator's, by folder.
std::map<std::string, std::set<std::string>>& foreignEntries() {
    // Lives as long as the process and is not saved: claimOutput fills it and markOutput reads it.
    // Both use the absolute, normalised path as the key, so "out" and "./out" find the same
    // record.
    static std::map<std::string, std::set<std::string>> m;
    return m;
}

// Lists a folder's top level, plus one level below "runs" as "runs/NAME", so that single runs can
// be told apart as made or foreign. The marker itself is left out: a folder holding nothing else
// counts as empty.
std::set<std::string> entriesOf(const fs::path& dir) {
    std::set<std::string> out;
    // With an error code a folder that cannot be opened gives an empty listing instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name == Simulator::kMarker) continue;
        if (name == "runs" && e.is_directory()) {
            for (const auto& r : fs::directory_iterator(e.path(), ec))
                out.insert("runs/" + r.path().filename().string());
            out.insert("runs");
        } else {
            out.insert(name);
        }
    }
    return out;
}

// The entries a marker lists as the simulator's own; false when there is no marker.
bool madeEntries(const fs::path& dir, std::set<std::string>& made) {
    // Adds to the set without clearing it, so the caller decides what it starts with.
    std::ifstream in(dir / Simulator::kMarker);
    if (!in) return false;
    std::string line;
    std::getline(in, line);  // the title
    // claimOutput deletes what these lines name, and the marker is a text file that can be edited,
    // so each line is checked before it is taken.
    while (std::getline(in, line)) {
        // Only names inside the folder: no absolute paths, no way up.
        if (line.empty() || line.front() == '/' || line.find("..") != std::string::npos) continue;
        made.insert(line);
    }
    return true;
}

// Joins the parts into the group's label: a part with a key reads key=value, one without reads as
// the bare value. ("", "roi") and ("assets", "base") give "roi assets=base".
std::string groupOf(const std::vector<std::pair<std::string, std::string>>& parts) {
    std::string out;
    for (const auto& [k, v] : parts) out += (out.empty() ? "" : " ") + (k.empty() ? v : k + "=" + v);
    return out;
}

}  // namespace

// Prepares a folder for new output and returns "" or the reason it cannot. A missing folder is
// made with its parents, and an empty or marked one is accepted. Anything else is refused before a
// single file is touched.
std::string Simulator::claimOutput(const std::string& dirText) {
    const fs::path dir(dirText);
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) return "cannot make " + dirText + ": " + ec.message();
    } else if (!fs::is_directory(dir, ec)) {
        return dirText + " is not a folder";
    }
    std::set<std::string> made;
    // Having a marker is what makes the folder the simulator's, even when the marker lists
    // nothing. Without one, a single entry is enough to refuse.
    const bool ours = madeEntries(dir, made);
    std::set<std::string> present = entriesOf(dir);
    if (!ours && !present.empty()) {
        std::string some;
        int n = 0;
        // Names up to three top-level entries while n goes on counting them all, so a folder with
        // five shows three and "…". Entries with a slash are passed over, as "runs" already stands
        // for them.
        for (const auto& e : present)
            if (e.find('/') == std::string::npos && n++ < 3) some += (some.empty() ? "" : ", ") + e;
        return dirText + " is not empty and not a simulation's output (it holds " + some + (n > 3 ? ", …" : "") +
               "); give --out a new or empty folder";
    }
    // Remove what an earlier simulation made, deepest first; leave the rest.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        // The set is sorted and "runs" comes before "runs/x", so going backwards empties the runs
        // folder before its own turn comes.
        const fs::path p = dir / *it;
        if (*it == "runs") {
            // fs::remove does not delete a folder that still has contents, so a user's own file
            // under runs keeps it in place. remove_all here would take that file along.
            fs::remove(p, ec);  // only when nothing else is left in it
            continue;
        }
        fs::remove_all(p, ec);
    }
    // Has to come after the removal: what is still there now is not the simulator's, and
    // markOutput will leave it out of the marker.
    foreignEntries()[fs::absolute(dir).lexically_normal().string()] = entriesOf(dir);
    // Marks at once, so that the folder is recognised next time even if this run stops before it
    // finishes.
    markOutput(dirText);
    return {};
}

// Rewrites the marker from the old list plus whatever has appeared since the claim. Call it after
// each step that adds files, because the next claim removes only what is listed.
void Simulator::markOutput(const std::string& dirText) {
    const fs::path dir(dirText);
    const auto key = fs::absolute(dir).lexically_normal().string();
    std::set<std::string> made;
    // The old list must be read before the stream below opens, which truncates the file.
    madeEntries(dir, made);
    const auto it = foreignEntries().find(key);
    // An entry is held back only if this process's claimOutput found it there as foreign. The
    // others join the list, and names listed earlier stay on it even when their files are gone.
    for (const auto& e : entriesOf(dir))
        if (it == foreignEntries().end() || !it->second.count(e)) made.insert(e);
    std::ofstream out(dir / kMarker, std::ios::trunc);
    // madeEntries skips exactly one line as the title, so this must stay a single line.
    out << "rocket-colony simulate output: the entries below are its own, removed by its next run here\n";
    for (const auto& e : made) out << e << '\n';
}

// The text main prints for --help. Options that runCommands writes for the children, such as
// --group, --group-value, --no-report and --clock, are parsed but not shown here.
std::string Simulator::usage() {
    return "usage: rocket-colony simulate [options]   (each also as --option=VALUE)\n"
           "       rocket-colony simulate tune --vary FILE.key=LOW..HIGH --target \"MILESTONE = HOURS\" [options]\n"
           "  --strategy S[,S…]     greedy: spends at once on the cheapest thing it can have; roi: buys what\n"
           "                        brings the next level soonest per cash, boosts when it has the play to use\n"
           "                        them; idle: one launch a session, offline pay and the colonies first;\n"
           "                        several compare strategies (default greedy)\n"
           "  --days N              days of play (default 7)\n"
           "  --seed K              first seed (default 1); runs use K, K+1, …\n"
           "  --runs R              runs per strategy and value (default 1)\n"
           "  --out DIR             where the CSVs, the summary, the plots and report.md go (required); a new or\n"
           "                        empty folder, or one a simulation made: only what it made there is replaced\n"
           "  --set FILE.key=VALUE  play with a changed asset value (repeatable): FILE is any asset file, key a\n"
           "                        dotted path in it, e.g. earth.bases.mediumBaseCost=1e8; in a reference table\n"
           "                        (XML) the path picks rows by attribute: level_requirements.xml.r[lvl=15].req=9e5\n"
           "  --sweep FILE.key=V1,V2,…  repeat the runs for each value; several --sweep form a grid (every\n"
           "                        combination is a group)\n"
           "  --compare DIR         play the same seeds on a second assets folder too, reported side by side\n"
           "  --targets FILE        pacing targets, one a line: MILESTONE <= HOURS or MILESTONE >= HOURS (median\n"
           "                        hours of play, e.g. `level 20 <= 4`, `moon >= 1.5`); targets.csv gets the\n"
           "                        verdicts and the exit code is 3 when one is missed\n"
           "  --sessions-per-day N  (default 3)    --session-minutes M  (default 10)\n"
           "  --gauge-mean F        where the gauge is stopped on average (default 0.85)\n"
           "  --gauge-spread F      its standard deviation (default 0.08)\n"
           "  --video-probability P chance to watch an offered video (default 0.3)\n"
           "  --watch-battle S      seconds a bot watches Pluto's defence or Alpha's battle each visit\n"
           "                        (default 60)\n"
           "  --jobs N              runs at once (default: one per core)\n"
           "  --stall-minutes M     play longer than this without a level-up is a stall (default 30)\n"
           "  --list                print one command per run instead of playing (for GNU parallel), then\n"
           "                        summarise with --summarize DIR\n"
           "  --summarize DIR       make the summary, plots and report of the runs under DIR\n"
           "  --keep-saves          keep each run's save folder\n"
           "  --runner PROGRAM      the rocket-colony that plays each run (default: this one)\n"
           "  --disk-syncs          sync the runs' saves to disk as the game does for a player; by default the\n"
           "                        throw-away saves are written without waiting for the disk (a power cut\n"
           "                        may damage them, a killed run loses nothing it committed)\n"
           "Tune (searches values that bring a median to a target, NLopt's DIRECT-L over the bounds):\n"
           "  --vary FILE.key=LOW..HIGH   a value to search (repeatable); a whole number stays whole\n"
           "  --target \"MILESTONE = HOURS\" the median hours of play to reach   --evaluations N (default 20)\n"
           "  --tolerance H         stop once the median is this close (default 2 % of the target)\n"
           "  writes tune.csv, tune.png and report.md in --out, and prints FILE.key=VALUE last.\n"
           "Exit codes: 0 done, 1 a run failed, 2 bad options, 3 a target missed.\n";
}

// Fills o from the words and stops at the first bad one, with the reason in why. The caller must
// pass why in empty: text left in it would hide the range messages and make the check after the
// loop fail.
bool Simulator::parse(const std::vector<std::string>& args, Options& o, std::string& why) {
    // Kept word for word, since run.json records the command as it was given.
    o.args = args;
    OptionReader reader(args);
    while (reader.next(why)) {
        const std::string a = reader.word();
        // Sets why itself when the value is missing. The options below therefore write their range
        // message only while why is empty: "--days" alone gives "--days needs a value", "--days 0"
        // gives "--days expects 1 to 3650 days".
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
            // The list given replaces the default strategy instead of adding to it, and a second
            // --strategy replaces the first.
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
            // An empty value yields no words at all, so the loop above raises no error for it.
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
        } else if (a == "--sample-seconds") {
            if (!value(v) || !parseNumber(v, d) || d < 1 || d > 86400)
                return why.empty() ? (why = "--sample-seconds expects 1 to 86400", false) : false;
            o.profile.sampleSeconds = d;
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
            // Parsed only to report a bad change now; the text itself is kept, and playOne parses
            // it again in the process that plays.
            if (!AssetOverlay::parseChange(v, c, why)) return why = "--set: " + why, false;
            o.sets.push_back(v);
        } else if (a == "--sweep") {
            if (!value(v)) return false;
            AssetOverlay::Change c;
            if (!AssetOverlay::parseChange(v, c, why)) return why = "--sweep: " + why, false;
            Sweep s;
            // Cuts the value and the '=' before it off the end: in "earth.x=1,2" the value takes 3
            // of 11 characters, which leaves the first 7, "earth.x". A row's [attr=value] in the
            // key is thus kept whole, which a search for the first '=' would break.
            s.key = v.substr(0, v.size() - c.value.size() - 1);
            for (const auto& other : o.sweeps)
                if (other.key == s.key) return why = "--sweep " + s.key + " is given twice", false;
            std::stringstream in(c.value);
            for (std::string x; std::getline(in, x, ',');) s.values.push_back(x);
            if (s.values.empty()) return why = "--sweep needs values: FILE.key=V1,V2,…", false;
            o.sweeps.push_back(std::move(s));
        } else if (a == "--compare" || a == "--assets") {
            if (!value(v)) return false;
            std::error_code ec;
            // earth.json serves as the sign of an assets folder, so a mistyped path fails here and
            // not in every run.
            if (!fs::is_directory(v, ec) || !fs::exists(fs::path(v) / "earth.json", ec))
                return why = a + " " + v + " is not an assets folder (it has no earth.json)", false;
            (a == "--compare" ? o.compare : o.assets) = fs::absolute(v).lexically_normal().string();
        } else if (a == "--targets") {
            if (!value(v)) return false;
            std::vector<SimulationReport::Target> targets;
            // Read here only to find mistakes before hours of play are spent; the targets are
            // dropped, and the file's path is what goes on to the summary.
            if (!SimulationReport::readTargets(v, targets, why)) return false;
            o.targets = v;
        } else if (a == "--group") {
            if (!value(v)) return false;
            // runCommands gives this to each child. main takes a group that is not empty, without
            // --list, as the order to play one run in this process.
            o.group = v;
        } else if (a == "--group-value") {
            if (!value(v)) return false;
            if (v.find('=') == std::string::npos) return why = "--group-value expects KEY=VALUE", false;
            o.groupValues.push_back(v);
        } else if (a == "--summarize") {
            if (!value(v)) return false;
            o.summarizeDir = v;
        } else if (a == "--list") {
            o.list = true;
        } else if (a == "--no-report") {
            // Besides the summary this turns off playOne's line per day, which would mix with
            // those of the other children.
            o.report = false;
        } else if (a == "--keep-saves") {
            o.keepSaves = true;
        } else if (a == "--disk-syncs") {
            o.fileSyncs = true;
        } else if (a == "--runner") {
            if (!value(v)) return false;
            o.self = v;
        } else if (a == "--clock") {
            if (!value(v)) return false;
            o.clock = v;
        } else {
            why = "unknown option '" + a + "'";
            return false;
        }
    }
    // The loop also ends when the reader itself finds fault with a word, and only why tells that
    // from the end of the words.
    if (!why.empty()) return false;
    if (o.summarizeDir.empty() && o.out.empty()) return why = "--out DIR is required", false;
    return true;
}

// Plays one run from start to end in this process and writes its files to o.out; returns "" or
// what went wrong. The strategy and seed come as arguments and override those in o.profile. Disk
// syncing, the log echo and RC_ASSETS_DIR are set for the whole process, which is why several runs
// get a process each.
std::string Simulator::playOne(const Options& o, BotProfile::Strategy strategy, uint64_t seed, std::ostream& err) {
    if (auto why = claimOutput(o.out); !why.empty()) return why;
    // Set before the driver exists, so that it holds from the run's first save.
    SqliteStore::setDiskSyncs(o.fileSyncs);
    // The folder the run starts from. It is recorded in the run even with --set, since the changed
    // copy is normally deleted afterwards.
    const std::string base = o.assets.empty() ? AssetOverlay::currentFolder() : o.assets;
    std::vector<AssetOverlay::Change> changes;
    for (const auto& s : o.sets) {
        AssetOverlay::Change c;
        std::string why;
        if (!AssetOverlay::parseChange(s, c, why)) return why;
        changes.push_back(c);
    }
    const std::string assets = (fs::path(o.out) / "assets").string();
    if (!changes.empty()) {
        // The changes go into an assets folder inside the run's own output, so runs with different
        // values can play at the same time and the base folder is left as it was.
        if (auto why = AssetOverlay::build(base, assets, changes); !why.empty()) return why;
        ::setenv("RC_ASSETS_DIR", assets.c_str(), 1);
    } else if (!o.assets.empty()) {
        ::setenv("RC_ASSETS_DIR", o.assets.c_str(), 1);
    }
    const fs::path save = fs::path(o.out) / "save";

    BotProfile profile = o.profile;
    profile.strategy = strategy;
    profile.seed = seed;
    SimulationRun run;
    run.dir = o.out;
    run.strategy = BotProfile::strategyName(strategy);
    run.group = o.group.empty() ? run.strategy : o.group;
    run.seed = seed;
    // KEY=VALUE, the key perhaps with a row's [attr=value] in it.
    for (const auto& gv : o.groupValues)
        run.groupValues.emplace_back(gv.substr(0, gv.rfind('=')), gv.substr(gv.rfind('=') + 1));
    // Splits at the last '=': "level_requirements.xml.r[lvl=15].req=9e5" gives the key up to
    // ".req" and the value "9e5". Splitting at the first would cut the key inside its brackets.
    run.sets = o.sets;
    run.assets = base;

    Log::setEchoToStderr(false);
    const auto started = std::chrono::steady_clock::now();
    {
        // The inner block ends the bot and the driver before the save folder is deleted below. The
        // rows, events and command count are copied out while the bot still exists.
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
    std::error_code ec;
    // --keep-saves keeps the changed assets as well, so a kept save stays next to the values it
    // was played with.
    if (!o.keepSaves) fs::remove_all(save, ec);
    if (!changes.empty() && !o.keepSaves) fs::remove_all(assets, ec);
    auto why = SimulationReport::writeRun(run);
    // Runs even when writeRun failed, so that files written up to then are listed and the next
    // claim can remove them.
    markOutput(o.out);
    return why;
}

// Builds the groups as a grid and gives each one o.runs commands with consecutive seeds. Two
// strategies, a sweep of three values and --runs 2 make 2 × 3 × 2 = 12 commands. Nothing is
// started here: main and playAll each call it and get the same list for the same options.
std::vector<Simulator::RunCommand> Simulator::runCommands(const Options& o) {
    std::vector<RunCommand> out;
    // The groups: every combination of the strategies, the swept values and the assets folders.
    struct Group {
        std::vector<std::pair<std::string, std::string>> parts;  // shown in its label
        std::vector<std::string> sets, values;                   // its --set and its --group-value
        std::string assets;
    };
    // Starts from one empty group, because widening multiplies: starting from none would leave
    // none.
    std::vector<Group> groups(1);
    // Replaces each group by the copies that each makes of it, one per choice, so every call
    // multiplies the number of groups.
    auto widen = [&groups](const std::function<void(const Group&, std::vector<Group>&)>& each) {
        std::vector<Group> next;
        for (const auto& g : groups) each(g, next);
        groups = std::move(next);
    };
    // Must be the first widening: below, the front part is read as the strategy and is the one
    // dropped from the label.
    widen([&](const Group& g, std::vector<Group>& next) {
        for (auto strategy : o.strategies) {
            Group n = g;
            n.parts.emplace_back("", BotProfile::strategyName(strategy));
            next.push_back(std::move(n));
        }
    });
    for (const auto& sweep : o.sweeps)
        widen([&](const Group& g, std::vector<Group>& next) {
            for (const auto& v : sweep.values) {
                Group n = g;
                n.parts.emplace_back(sweep.key, v);
                // The same text goes out twice: as --set it changes the asset, as --group-value it
                // tells the summary which value the run stands for.
                n.sets.push_back(sweep.key + "=" + v);
                n.values.push_back(sweep.key + "=" + v);
                next.push_back(std::move(n));
            }
        });
    if (!o.compare.empty())
        widen([&](const Group& g, std::vector<Group>& next) {
            // The first folder is the one the runs would use without --compare, so "base" respects
            // --assets.
            const std::string folders[] = {o.assets.empty() ? AssetOverlay::currentFolder() : o.assets, o.compare};
            for (int i = 0; i < 2; ++i) {
                Group n = g;
                const char* name = i == 0 ? "base" : "compare";
                n.parts.emplace_back("assets", name);
                n.values.push_back(std::string("assets=") + name);
                n.assets = folders[i];
                next.push_back(std::move(n));
            }
        });
    const std::string self = o.self.empty() ? selfPath() : o.self;
    for (const auto& g : groups) {
        // A lone strategy is named only when nothing else tells the groups apart.
        auto parts = g.parts;
        // Only the copy for the label loses its strategy; g.parts keeps it for the --strategy
        // argument. One strategy swept over x gives "x=1" and not "greedy x=1".
        if (o.strategies.size() == 1 && parts.size() > 1) parts.erase(parts.begin());
        const std::string group = groupOf(parts);
        const std::string strategy = g.parts.front().second;
        for (int r = 0; r < o.runs; ++r) {
            // Each group gets the same seeds, so groups differ in their settings and not in their
            // luck: --seed 5 --runs 3 plays 5, 6 and 7 in every one.
            const uint64_t seed = o.seed + static_cast<uint64_t>(r);
            const std::string dir =
                (fs::path(o.out) / "runs" / (label(group) + "-seed" + std::to_string(seed))).string();
            std::vector<std::string> cmd{
                self,      "simulate", "--strategy",  strategy,  "--seed", std::to_string(seed), "--out", dir,
                "--group", group,      "--no-report", "--clock", o.clock};
            // The player's habits, the same for every run.
            const std::pair<const char*, std::string> habits[] = {
                {"--days", std::to_string(o.profile.days)},
                {"--sessions-per-day", std::to_string(o.profile.sessionsPerDay)},
                {"--session-minutes", shortNumber(o.profile.sessionMinutes)},
                {"--gauge-mean", shortNumber(o.profile.gaugeMean)},
                {"--gauge-spread", shortNumber(o.profile.gaugeSpread)},
                {"--video-probability", shortNumber(o.profile.videoProbability)},
                {"--watch-battle", shortNumber(o.profile.battleWatchSeconds)},
                {"--sample-seconds", shortNumber(o.profile.sampleSeconds)}};
            // A habit that is missing from this list would fall back to its default in the
            // children, so a new profile option has to be added there too.
            for (const auto& [flag, value] : habits) cmd.insert(cmd.end(), {flag, value});
            for (const auto& s : o.sets) cmd.insert(cmd.end(), {"--set", s});
            for (const auto& s : g.sets) cmd.insert(cmd.end(), {"--set", s});
            for (const auto& v : g.values) cmd.insert(cmd.end(), {"--group-value", v});
            // With --compare the group's own folder wins over --assets, otherwise both sides would
            // play on the same one.
            const std::string assets = g.assets.empty() ? o.assets : g.assets;
            if (!assets.empty()) cmd.insert(cmd.end(), {"--assets", assets});
            if (o.keepSaves) cmd.push_back("--keep-saves");
            if (o.fileSyncs) cmd.push_back("--disk-syncs");
            out.push_back({group, dir, std::move(cmd)});
        }
    }
    return out;
}

namespace {

// What the whole simulation was asked for, beside the runs' own run.json.
void writeRunJson(const Simulator::Options& o) {
    // Made as an explicit array, and sweeps below as an object, so that without any entries the
    // file holds [] and {} instead of null.
    nlohmann::json changes = nlohmann::json::array();
    for (const auto& s : o.sets) changes.push_back(s);
    nlohmann::json sweeps = nlohmann::json::object();
    for (const auto& s : o.sweeps) sweeps[s.key] = s.values;
    const std::string assets = o.assets.empty() ? AssetOverlay::currentFolder() : o.assets;
    nlohmann::json meta = {{"command", o.args},
                           {"options",
                            {{"days", o.profile.days},
                             {"runs", o.runs},
                             {"seed", o.seed},
                             {"sessions_per_day", o.profile.sessionsPerDay},
                             {"session_minutes", o.profile.sessionMinutes},
                             {"gauge_mean", o.profile.gaugeMean},
                             {"gauge_spread", o.profile.gaugeSpread},
                             {"video_probability", o.profile.videoProbability},
                             {"watch_battle_seconds", o.profile.battleWatchSeconds},
                             {"stall_minutes", o.stallMinutes},
                             {"clock", o.clock},
                             {"disk_syncs", o.fileSyncs}}},
                           {"asset_changes", changes},
                           {"sweeps", sweeps},
                           {"assets", fs::absolute(assets).lexically_normal().string()},
                           {"compare", o.compare},
                           {"targets", o.targets},
                           {"commit", Simulator::commitOf(assets)}};
    std::vector<std::string> strategies;
    for (auto s : o.strategies) strategies.push_back(BotProfile::strategyName(s));
    meta["options"]["strategies"] = strategies;
    std::ofstream(fs::path(o.out) / "run.json", std::ios::trunc) << meta.dump(2) << '\n';
}

// Writes the summary for a folder and gives the exit code: 0 done, 1 when it failed, 3 when a
// target was missed. Only the report's path goes to out, so a script can read it there; messages
// go to err.
int summarizeInto(const Simulator::Options& o, const std::string& dir, std::ostream& out, std::ostream& err) {
    bool missed = false;
    const std::string why = SimulationReport::summarize(dir, o.stallMinutes, o.targets, err, &missed);
    // Before the error check, so that files of a summary that failed halfway are listed as well.
    Simulator::markOutput(dir);
    if (!why.empty()) {
        err << "rocket-colony simulate: " << why << "\n";
        return 1;
    }
    out << (fs::path(dir) / "report.md").string() << "\n";
    if (missed) {
        err << "rocket-colony simulate: a target was missed (see " << (fs::path(dir) / "targets.csv").string() << ")\n";
        return 3;
    }
    return 0;
}

}  // namespace

// Keeps up to jobs children running and starts the next as soon as one ends. A failed run does not
// stop the others, but it makes the result 1, and main then skips the summary.
int Simulator::playAll(const Options& o, std::ostream& err, bool quiet) {
    const auto commands = runCommands(o);
    // hardware_concurrency may return 0 when the count is unknown; without the max no child would
    // ever be started.
    const int jobs = o.jobs > 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::size_t next = 0, done = 0;
    int failed = 0, running = 0;
    std::map<pid_t, std::size_t> started;
    const auto t0 = std::chrono::steady_clock::now();
    while (done < commands.size()) {
        while (running < jobs && next < commands.size()) {
            std::vector<char*> argv;
            // posix_spawn wants char* but does not change the text. The pointers lead into
            // commands, which has to outlive the call.
            for (const auto& a : commands[next].argv) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            pid_t pid = 0;
            if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
                err << "rocket-colony simulate: cannot start " << argv[0] << "\n";
                return 1;
            }
            // Maps the process to its command for the failure message. Ended ones are not erased;
            // should the system reuse a pid, this assignment points it to the new run.
            started[pid] = next;
            ++running;
            ++next;
        }
        int status = 0;
        // Waits for whichever child ends first, not for a certain one, so one long run does not
        // hold up free places.
        const pid_t pid = wait(&status);
        if (pid <= 0) break;
        if (!started.count(pid)) continue;
        --running;
        ++done;
        // A child killed by a signal has no exit code, so it is tested apart and counts as failed
        // too.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failed;
            err << "rocket-colony simulate: the run in " << commands[started[pid]].dir << " failed\n";
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!quiet)
            err << "simulate: " << done << "/" << commands.size() << " runs done (" << static_cast<int>(wall) << " s)"
                << (failed ? ", " + std::to_string(failed) + " failed" : std::string()) << "\n";
    }
    markOutput(o.out);
    if (failed) {
        err << "rocket-colony simulate: " << failed << " of " << commands.size() << " runs failed\n";
        return 1;
    }
    return 0;
}

// Chooses between help, tune, summarising, playing one run as a child, listing and playing
// everything. Returns the process's exit code, 2 being kept for bad options.
int Simulator::main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << usage();
        return 0;
    }
    if (!args.empty() && args[0] == "tune") return SimulatorTune::main({args.begin() + 1, args.end()}, out, err);
    Options o;
    std::string why;
    if (!parse(args, o, why)) {
        err << "rocket-colony simulate: " << why << "\n"
            << OptionReader::usageHint("rocket-colony simulate --out DIR [OPTION...]", "rocket-colony simulate --help");
        return 2;
    }
    // Comes before any claim: claiming would delete the very runs that are to be summarised.
    if (!o.summarizeDir.empty()) return summarizeInto(o, o.summarizeDir, out, err);

    // A run the simulator started: it plays here, in the folder it was given.
    if (!o.group.empty() && !o.list) {
        // An exception becomes a message and exit code 1, which the parent's playAll counts as a
        // failed run.
        try {
            why = playOne(o, o.strategies[0], o.seed, err);
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!why.empty()) {
            err << "rocket-colony simulate: " << why << "\n";
            return 1;
        }
        return 0;
    }

    // Must precede writeRunJson, as the claim removes the run.json of the simulation before.
    if (auto claimed = claimOutput(o.out); !claimed.empty()) {
        err << "rocket-colony simulate: " << claimed << "\n";
        return 1;
    }
    writeRunJson(o);
    const auto commands = runCommands(o);
    if (o.list) {
        for (const auto& cmd : commands) {
            // Quoted word by word, so that a line pasted into a shell or fed to GNU parallel gives
            // back the same arguments, even for a group with spaces in its name.
            for (std::size_t i = 0; i < cmd.argv.size(); ++i) out << (i ? " " : "") << shellQuote(cmd.argv[i]);
            out << "\n";
        }
        markOutput(o.out);
        err << "simulate: " << commands.size() << " runs; afterwards: " << shellQuote(selfPath())
            << " simulate --summarize " << shellQuote(o.out) << "\n";
        return 0;
    }
    // One run plays in this process (its folder as a sweep's runs have it), more in processes of their own.
    if (commands.size() == 1) {
        Options one = o;
        one.out = commands[0].dir;
        // Named as a child's group would be, so the run's files carry the same label as if it had
        // been started by playAll.
        one.group = commands[0].group;
        std::error_code ec;
        fs::create_directories(fs::path(o.out) / "runs", ec);
        try {
            why = playOne(one, o.strategies[0], o.seed, err);
        } catch (const std::exception& e) {
            why = e.what();
        }
        // playOne marks only the run's own folder; this adds the run to the marker of the folder
        // around it.
        markOutput(o.out);
        if (!why.empty()) {
            err << "rocket-colony simulate: " << why << "\n";
            return 1;
        }
    } else if (int rc = playAll(o, err); rc != 0) {
        return rc;
    }
    if (!o.report) return 0;
    return summarizeInto(o, o.out, out, err);
}
