#include "app/CommandLine.hpp"

#include <charconv>

#include "app/HeadlessDriver.hpp"

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                cl.error = a + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "headless") {
            cl.mode = Mode::Headless;
        } else if (a == "--help" || a == "-h" || a == "help") {
            cl.mode = Mode::Help;
        } else if (a == "--save-dir") {
            auto v = value("a folder");
            if (!v) return cl;
            cl.saveDir = *v;
        } else if (a == "--seed") {
            auto v = value("a whole number");
            if (!v) return cl;
            uint64_t seed = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || p != v->data() + v->size()) {
                cl.error = "--seed expects a whole number, got '" + *v + "'";
                return cl;
            }
            cl.seed = seed;
        } else if (a == "--clock") {
            auto v = value("a date-time such as \"12/17/2020 6:25:41 PM\"");
            if (!v) return cl;
            cl.clock = *v;
        } else {
            cl.error = "unknown argument '" + a + "'";
            return cl;
        }
    }
    return cl;
}

std::string CommandLine::usage() {
    return "Rocket Colony\n"
           "\n"
           "usage: rocket-colony [headless] [--save-dir DIR] [--seed N] [--clock TEXT]\n"
           "\n"
           "  headless         run the game without a window, driven by commands on stdin\n"
           "  --save-dir DIR   keep the saved game in DIR (default $XDG_DATA_HOME/rocket-colony)\n"
           "  --seed N         seed the game's random numbers\n"
           "  --clock TEXT     start the headless clock at TEXT, e.g. \"12/17/2020 6:25:41 PM\"\n"
           "\n" +
           HeadlessDriver::commandHelp();
}
