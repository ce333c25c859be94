#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/HeadlessDriver.hpp"
#include "platform/engine/Log.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl = CommandLine::parse(args);
    if (!cl.error.empty()) {
        std::cerr << "rocket-colony: " << cl.error << "\n\n" << CommandLine::usage();
        return 2;
    }
    if (cl.mode == CommandLine::Mode::Help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (cl.mode == CommandLine::Mode::Play) {
        // The window front-end is not there yet: the game runs headless on the terminal.
        std::cerr << "rocket-colony: no window yet; running the headless driver (type 'help')\n";
    }
    try {
        HeadlessDriver::Options o;
        o.saveDir = cl.saveDir;
        o.seed = cl.seed.value_or(0);
        o.clock = cl.clock;
        if (o.saveDir.empty()) o.useDefaultSaveDir = true;
        HeadlessDriver driver(o);
        return driver.run(std::cin, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "rocket-colony: " << e.what() << "\n";
        return 1;
    }
}
