/*
 * Turns the argument list into a CommandLine and holds the help text. parse() walks the arguments
 * once from left to right, and an option that needs a value also consumes the argument after it.
 * The first problem sets error and returns at once with the fields filled so far, so a caller must
 * look at error before using the rest. Later options overwrite earlier ones, the mode included.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "app/HeadlessDriver.hpp"

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. Whatever follows is taken, even text that starts with "--". When nothing
        // follows, error is set and the caller only has to return. `a` still refers to the option
        // itself after i moves, so messages name the right one.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                cl.error = a + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "headless") {
            // "save" counts as a mode word only while the mode is still Play: after "headless" it
            // ends as an unknown argument, and so does a second "save".
            cl.mode = Mode::Headless;
        } else if (a == "save" && cl.mode == Mode::Play) {
            cl.mode = Mode::Save;
            // Checked here and not through value(), so that the message can list the four
            // commands.
            if (i + 1 >= args.size()) {
                cl.error = "save needs export FILE, import FILE, backups or restore NAME";
                return cl;
            }
            cl.saveCommand = args[++i];
            if (cl.saveCommand == "export" || cl.saveCommand == "import" || cl.saveCommand == "restore") {
                auto v = value(cl.saveCommand == "restore" ? "a backup name (see save backups)" : "a file name");
                if (!v) return cl;
                // An argument can be present and still empty, as in save export "", which value()
                // lets through.
                if (v->empty()) {
                    cl.error = "save " + cl.saveCommand + " needs a non-empty " +
                               (cl.saveCommand == "restore" ? "backup name" : "file name");
                    return cl;
                }
                cl.saveArgument = *v;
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
        } else if (a == "--save-dir") {
            auto v = value("a folder");
            if (!v) return cl;
            // An empty saveDir means the default folder, so an empty name is refused here instead
            // of quietly opening the default save.
            if (v->empty()) {
                cl.error = "--save-dir needs a folder, got an empty name";
                return cl;
            }
            cl.saveDir = *v;
        } else if (a == "--seed") {
            auto v = value("a whole number");
            if (!v) return cl;
            uint64_t seed = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            // from_chars reads no sign or leading space for an unsigned number and reports
            // overflow through ec. Comparing p with the end refuses trailing text: "12x" parses as
            // 12 but stops at the x.
            if (ec != std::errc() || p != v->data() + v->size()) {
                cl.error = "--seed expects a whole number, got '" + *v + "'";
                return cl;
            }
            cl.seed = seed;
        } else if (a == "--clock") {
            auto v = value("a date-time such as \"12/17/2020 6:25:41 PM\"");
            if (!v) return cl;
            // The text is kept as given; its format is not checked here.
            cl.clock = *v;
        } else if (a == "--screenshot") {
            auto v = value("a PNG file name");
            if (!v) return cl;
            // The option also selects the mode, so no separate mode word is needed.
            cl.mode = Mode::Screenshot;
            cl.screenshotFile = *v;
        } else if (a == "--after") {
            auto v = value("seconds");
            if (!v) return cl;
            char* end = nullptr;
            double s = std::strtod(v->c_str(), &end);
            // The whole text must be a number: "2.5" and "1e2" pass, "2s" does not. The range test
            // is negated as a whole so that "nan", which strtod accepts, is refused too, since its
            // comparisons are false.
            if (v->empty() || end != v->c_str() + v->size() || !(s >= 0 && s <= 600)) {
                cl.error = "--after expects seconds from 0 to 600, got '" + *v + "'";
                return cl;
            }
            cl.screenshotAfter = s;
        } else if (a == "--scene") {
            auto v = value("a scene name");
            if (!v) return cl;
            cl.scene = *v;
        } else if (a == "--size") {
            auto v = value("WIDTHxHEIGHT, e.g. 540x960");
            if (!v) return cl;
            int w = 0, h = 0;
            char x = 0;
            // "540x960" gives w = 540, x = 'x' and h = 960, three items. The separator must be a
            // small x, and each side has its own limits, so 960x100 fails on its height.
            if (std::sscanf(v->c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 90 || h < 160 || w > 8192 ||
                h > 8192) {
                cl.error = "--size expects WIDTHxHEIGHT from 90x160 to 8192x8192, got '" + *v + "'";
                return cl;
            }
            cl.width = w;
            cl.height = h;
            // Width and height have defaults, so this flag is the only way to tell "--size
            // 540x960" from no size at all.
            cl.placementGiven = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
            cl.placementGiven = true;
        } else if (a == "--gpu") {
            cl.accelerated = true;
        } else {
            cl.error = "unknown argument '" + a + "'";
            return cl;
        }
    }
    return cl;
}

// The headless commands come from HeadlessDriver, so a new command is described there; a new
// option needs its line here as well as its branch in parse().
std::string CommandLine::usage() {
    return "Rocket Colony\n"
           "\n"
           "usage: rocket-colony [--save-dir DIR] [--size WxH] [--fullscreen] [--gpu] [--scene NAME] [--skip-intro] [--console]\n"
           "       rocket-colony headless [--save-dir DIR] [--seed N] [--clock TEXT] [--start-new-game] [--skip-intro] [--console]\n"
           "       rocket-colony save export FILE | import FILE | backups | restore NAME [--save-dir DIR]\n"
           "       rocket-colony --screenshot FILE [--after SECONDS] [--scene NAME] [--size WxH]\n"
           "\n"
           "  (no mode)        play in a window (540x960 by default; F11 toggles full screen)\n"
           "  headless         run the game without a window, driven by commands on stdin\n"
           "  --screenshot F   render offscreen (no display needed) and write the picture to F (PNG)\n"
           "  --after SECONDS  game time to run before the screenshot (default 2)\n"
           "  --scene NAME     start in that scene (screenshots, demos)\n"
           "  --save-dir DIR   keep the saved game in DIR (default $XDG_DATA_HOME/rocket-colony)\n"
           "  --seed N         seed the game's random numbers\n"
           "  --clock TEXT     start the headless clock at TEXT, e.g. \"12/17/2020 6:25:41 PM\"\n"
           "  --start-new-game when the saved game's key is missing: keep the old save and key in\n"
           "                   backups/ and start a new game\n"
           "  --skip-intro     a new game starts with the tutorial finished and today's daily\n"
           "                   reward taken (scripts and tests on a clear launch screen)\n"
           "  --console        enable the debug console (in the window the ` key opens it)\n"
           "  save export F    write the saved game to F, a file to read or move to another machine\n"
           "  save import F    check F completely, back up the current save, then load F's values\n"
           "  save backups     list the backups with their times, level and cash\n"
           "  save restore N   back up the current save, then bring back backup N\n"
           "\n" +
           HeadlessDriver::commandHelp();
}
