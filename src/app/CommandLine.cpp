/*
 * Turns the words after the program's name into a CommandLine value, and builds the help, usage
 * and version texts. parse walks the words once through an OptionReader, which also hands out the
 * options' values, and returns at the first mistake with error filled, so a caller has to look at
 * error before it uses the other fields. A leading notify passes the same reader on to
 * parseNotify, which knows its own set of options. Nothing is opened or run here: file names,
 * scene names and clock texts are stored as given.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "app/HeadlessDriver.hpp"
#include "app/OptionReader.hpp"

#ifndef RC_VERSION
// A build that defines RC_VERSION itself must define it as a quoted string literal, because
// usage() places it between other literals to be joined.
#define RC_VERSION "unknown"
#endif

namespace {

// `rocket-colony notify --title TEXT [--message TEXT] [--icon FILE]`: what the
// notification timers run.
CommandLine parseNotify(OptionReader& r, CommandLine cl) {
    // cl came in by value and is returned on each path, so the caller gets the mode together with
    // any error.
    cl.mode = CommandLine::Mode::Notify;
    while (r.next(cl.error)) {
        const std::string a = r.word();
        // Picks the member the option fills, so one piece of code below reads the value for all
        // three options. An option given twice keeps its last value.
        std::string* field = a == "--title"     ? &cl.notifyTitle
                             : a == "--message" ? &cl.notifyMessage
                             : a == "--icon"    ? &cl.notifyIcon
                                                : nullptr;
        if (field == nullptr) {
            cl.error = "notify: unknown option '" + a + "'";
            return cl;
        }
        if (!r.value(*field)) {
            cl.error = a + " needs a text";
            return cl;
        }
    }
    // The loop also ends when next reports an error, and that message must not be replaced by this
    // one. An empty title counts as a missing one.
    if (cl.error.empty() && cl.notifyTitle.empty()) cl.error = "notify needs --title TEXT";
    return cl;
}

}  // namespace

// Words are handled from left to right and later ones overwrite earlier ones: "--seed 1 --seed 2"
// leaves 2, and a later word that sets a mode replaces the mode set before. Fields whose option is
// not given keep the defaults of the struct.
CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    OptionReader r(args);
    bool first = true;
    while (r.next(cl.error)) {
        const std::string a = r.word();
        std::string v;
        // Reads the current option's value into v, or sets the error "OPTION needs WHAT". Callers
        // return cl at once when it gives false; v is fresh for each word, so no value carries
        // over from the option before.
        auto value = [&](const char* what) {
            if (r.value(v)) return true;
            cl.error = a + " needs " + what;
            return false;
        };
        // notify counts only as the very first word, since its options are not those of the game.
        // Anywhere later it ends up as an unknown argument.
        if (first && a == "notify") return parseNotify(r, cl);
        first = false;
        if (a == "headless") {
            // Needs no check of the mode so far, unlike save below, which is taken only while the
            // mode is still Play: "headless save" ends as unknown argument 'save'.
            cl.mode = Mode::Headless;
        } else if (a == "save" && cl.mode == Mode::Play) {
            cl.mode = Mode::Save;
            // false means either that the words ran out or that the reader found an error. Only
            // the first case, with error still empty, gets the message about the missing command.
            if (!r.next(cl.error)) {
                if (cl.error.empty()) cl.error = "save needs export FILE, import FILE, backups or restore NAME";
                return cl;
            }
            cl.saveCommand = r.word();
            if (cl.saveCommand == "export" || cl.saveCommand == "import" || cl.saveCommand == "restore") {
                // export, import and restore each need one argument, and the wording asks for a
                // backup name or a file name to match. backups takes none and leaves saveArgument
                // empty.
                if (!value(cl.saveCommand == "restore" ? "a backup name (see save backups)" : "a file name")) return cl;
                if (v.empty()) {
                    cl.error = "save " + cl.saveCommand + " needs a non-empty " +
                               (cl.saveCommand == "restore" ? "backup name" : "file name");
                    return cl;
                }
                cl.saveArgument = v;
            } else if (cl.saveCommand != "backups") {
                cl.error = "save needs export FILE, import FILE, backups or restore NAME, got '" + cl.saveCommand + "'";
                return cl;
            }
        } else if (a == "--start-new-game") {
            cl.startNewGame = true;
        } else if (a == "--skip-intro") {
            cl.skipIntro = true;
        } else if (a == "--console") {
            cl.console = true;
        } else if (a == "--help" || a == "-h" || a == "help") {
            cl.mode = Mode::Help;
        } else if (a == "--version") {
            cl.mode = Mode::Version;
        } else if (a == "--save-dir") {
            if (!value("a folder")) return cl;
            if (v.empty()) {
                cl.error = "--save-dir needs a folder, got an empty name";
                return cl;
            }
            cl.saveDir = v;
        } else if (a == "--seed") {
            if (!value("a whole number")) return cl;
            uint64_t seed = 0;
            // from_chars must consume the whole text: "42" gives 42, "42x" stops at the x and is
            // refused. "-1" is refused because the target is unsigned, and a number beyond 64 bits
            // comes back with an error code, so it never wraps to another seed.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (v.empty() || ec != std::errc() || p != v.data() + v.size()) {
                cl.error = "--seed expects a whole number, got '" + v + "'";
                return cl;
            }
            cl.seed = seed;
        } else if (a == "--clock") {
            if (!value("a date-time such as \"12/17/2020 6:25:41 PM\"")) return cl;
            cl.clock = v;
        } else if (a == "--screenshot") {
            if (!value("a PNG file name")) return cl;
            // The option selects the mode itself, so no separate mode word is needed. --after,
            // --scene and --size can stand before or after it.
            cl.mode = Mode::Screenshot;
            cl.screenshotFile = v;
        } else if (a == "--after") {
            if (!value("seconds")) return cl;
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // The end pointer has to reach the end of the text, so "2.5" passes and "2.5s" does
            // not. The range is written as a negated "inside" test because a NaN fails both
            // comparisons and is refused that way too.
            if (v.empty() || end != v.c_str() + v.size() || !(s >= 0 && s <= 600)) {
                cl.error = "--after expects seconds from 0 to 600, got '" + v + "'";
                return cl;
            }
            cl.screenshotAfter = s;
        } else if (a == "--scene") {
            if (!value("a scene name")) return cl;
            cl.scene = v;
        } else if (a == "--size") {
            if (!value("WIDTHxHEIGHT, e.g. 540x960")) return cl;
            int w = 0, h = 0;
            char x = 0;
            // sscanf has to fill all three parts, and the middle character must be a small x.
            // "540x960" gives 540, x, 960 and passes; "540" fills only one part, and "80x160"
            // fails on the width. The limits are checked before anything is stored, so width and
            // height change together or not at all.
            if (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 90 || h < 160 || w > 8192 ||
                h > 8192) {
                cl.error = "--size expects WIDTHxHEIGHT from 90x160 to 8192x8192, got '" + v + "'";
                return cl;
            }
            cl.width = w;
            cl.height = h;
            // Tells a size that was asked for from the default 540x960, which the numbers alone
            // could not show when someone passes exactly that size.
            cl.placementGiven = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
            cl.placementGiven = true;
        } else if (a == "--gpu") {
            cl.accelerated = true;
        } else if (!a.empty() && a[0] == '-') {
            cl.error = "unknown option '" + a + "'";
            return cl;
        } else {
            cl.error = "unknown argument '" + a + "'";
            return cl;
        }
    }
    return cl;
}

std::string CommandLine::version() { return std::string("rocket-colony ") + RC_VERSION + "\n"; }

// The short text for a mistake on the command line; usage() is the full one.
std::string CommandLine::usageError() {
    return OptionReader::usageHint("rocket-colony [headless | save COMMAND | simulate | --screenshot FILE] [OPTION...]",
                                   "rocket-colony --help");
}

std::string CommandLine::usage() {
    // The pieces are adjacent literals that the compiler joins into one; only the final + works at
    // run time, adding the headless commands from HeadlessDriver so their list is kept in one
    // place. A new option in parse needs its line here by hand.
    return "Rocket Colony " RC_VERSION
           ", an idle game: launch rockets, reach five destinations, build colonies\n"
           "\n"
           "usage: rocket-colony [--save-dir DIR] [--size WxH] [--fullscreen] [--gpu] [--scene NAME] [--skip-intro]\n"
           "                     [--start-new-game] [--console]\n"
           "       rocket-colony headless [--save-dir DIR] [--seed N] [--clock TEXT] [--start-new-game]\n"
           "                     [--skip-intro] [--console]\n"
           "       rocket-colony save export FILE | import FILE | backups | restore NAME [--save-dir DIR]\n"
           "       rocket-colony simulate --out DIR [OPTION...]   (rocket-colony simulate --help lists them)\n"
           "       rocket-colony --screenshot FILE [--after SECONDS] [--scene NAME] [--size WxH]\n"
           "       rocket-colony --help | --version\n"
           "\n"
           "Modes:\n"
           "  (none)           play in a window (540x960 by default; F11 toggles full screen)\n"
           "  headless         run the game without a window, driven by commands on stdin\n"
           "  save ...         move a saved game and go back in time (the game must be closed):\n"
           "    export FILE    write the saved game to FILE, to read or move to another machine\n"
           "    import FILE    check FILE completely, back up the current save, then load its values\n"
           "    backups        list the backups with their times, level and cash\n"
           "    restore NAME   back up the current save, then bring back backup NAME\n"
           "  simulate         bots play the real game for days and report how a player progresses\n"
           "  --screenshot F   render offscreen (no display needed) and write the picture to F (PNG)\n"
           "\n"
           "Options (each also as --option=VALUE):\n"
           "  --save-dir DIR   keep the saved game in DIR (default $XDG_DATA_HOME/rocket-colony)\n"
           "  --size WxH       open the window at that size for this run (the kept placement stays)\n"
           "  --fullscreen     open full screen for this run\n"
           "  --gpu            draw with the GPU renderer\n"
           "  --scene NAME     start in that scene (screenshots, demos)\n"
           "  --after SECONDS  game time to run before the screenshot (default 2)\n"
           "  --seed N         seed the game's random numbers\n"
           "  --clock TEXT     start the headless clock at TEXT, e.g. \"12/17/2020 6:25:41 PM\"\n"
           "  --start-new-game when the saved game's key is missing: keep the old save and key in\n"
           "                   backups/ and start a new game\n"
           "  --skip-intro     a new game starts with the tutorial finished and today's daily\n"
           "                   reward taken (scripts and tests on a clear launch screen)\n"
           "  --console        enable the debug console (in the window the ` key opens it)\n"
           "  --help           show this help;  --version  show the version\n"
           "\n"
           "Environment: XDG_DATA_HOME (where saves go), RC_ASSETS_DIR (another asset folder),\n"
           "RC_EVENT_COLLECTOR_URL (where analytics events are uploaded), RC_TIME_SERVER_URL (the clock's\n"
           "time server), RC_SIM_TRACE=1 (simulate: print the bots' commands), DISPLAY, WAYLAND_DISPLAY.\n"
           "Exit status: 0 done, 1 a data error (a save, an asset, a file), 2 a usage error, 3 no display.\n"
           "\n" +
           HeadlessDriver::commandHelp();
}
