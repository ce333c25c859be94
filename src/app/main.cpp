/*
 * Turns the command line into one run of the program and gives back its exit code. The word
 * simulate is looked for first; otherwise the parsed CommandLine picks one mode, and that branch
 * copies the values it needs into an options struct and returns. A run that matches none of the
 * tested modes falls through to the headless driver, which talks over standard input and output.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/HeadlessDriver.hpp"
#include "app/SaveTools.hpp"
#include "app/Simulator.hpp"
#include "app/WindowApp.hpp"
#include "platform/demo/DesktopNotifications.hpp"
#include "platform/engine/Log.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Checked before the general parser, and only as the first word, so the simulator parses its
    // own arguments: "simulate a b" hands it just a and b.
    if (!args.empty() && args[0] == "simulate")
        return Simulator::main(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
    CommandLine cl = CommandLine::parse(args);
    // A bad command line ends here with 2, before any mode can open a window or a save.
    if (!cl.error.empty()) {
        std::cerr << "rocket-colony: " << cl.error << "\n" << CommandLine::usageError();
        return 2;
    }
    if (cl.mode == CommandLine::Mode::Help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (cl.mode == CommandLine::Mode::Version) {
        std::cout << CommandLine::version();
        return 0;
    }
    // The timers the game hands to the user's systemd at quit run this to show a notice.
    if (cl.mode == CommandLine::Mode::Notify)
        return DesktopNotifications::showWithLibnotify(cl.notifyTitle, cl.notifyMessage, cl.notifyIcon) ? 0 : 1;
    if (cl.mode == CommandLine::Mode::Save) {
        // Keeps log lines out of the error stream, which the save command uses for its own
        // messages.
        Log::setEchoToStderr(false);
        return SaveTools::runCommand(cl.saveDir, cl.saveCommand, cl.saveArgument, std::cout, std::cerr);
    }
    if (cl.mode == CommandLine::Mode::Screenshot) {
        ScreenshotOptions so;
        so.file = cl.screenshotFile;
        so.afterSeconds = cl.screenshotAfter;
        so.scene = cl.scene;
        so.width = cl.width;
        so.height = cl.height;
        return renderScreenshot(so);
    }
    if (cl.mode == CommandLine::Mode::Play) {
        WindowOptions wo;
        wo.saveDir = cl.saveDir;
        wo.width = cl.width;
        wo.height = cl.height;
        wo.fullscreen = cl.fullscreen;
        wo.rememberPlacement = !cl.placementGiven;
        wo.accelerated = cl.accelerated;
        wo.scene = cl.scene;
        wo.startNewGame = cl.startNewGame;
        wo.skipIntro = cl.skipIntro;
        wo.console = cl.console;
        return runWindow(wo);
    }
    // Covers both building the driver and running it, so a failure in either ends with exit code
    // 1.
    try {
        HeadlessDriver::Options o;
        o.saveDir = cl.saveDir;
        // Leaving the seed out is the same as giving 0.
        o.seed = cl.seed.value_or(0);
        o.clock = cl.clock;
        o.startNewGame = cl.startNewGame;
        o.skipIntro = cl.skipIntro;
        o.console = cl.console;
        if (o.saveDir.empty()) o.useDefaultSaveDir = true;
        HeadlessDriver driver(o);
        return driver.run(std::cin, std::cout);
    } catch (const std::exception& e) {
        // On the driver's own channel, so whatever drives it reads why it stopped.
        std::cout << "error: " << e.what() << "\n" << std::flush;
        std::cerr << "rocket-colony: " << e.what() << "\n";
        return 1;
    }
}
