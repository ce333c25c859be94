#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct CommandLine {
    enum class Mode { Play, Headless, Screenshot, Help, Version, Save, Notify };
    Mode mode = Mode::Play;
    std::string saveDir;              // empty: the default save folder
    std::optional<uint64_t> seed;     // random seed
    std::string clock;                // start of the simulated clock (date-time text), empty: now
    std::string screenshotFile;       // --screenshot FILE
    double screenshotAfter = 2;       // --after SECONDS
    std::string scene;                // --scene NAME (screenshot, or the window's first scene)
    int width = 540, height = 960;    // --size WxH
    bool fullscreen = false;          // --fullscreen
    bool placementGiven = false;      // --size or --fullscreen was given
    bool accelerated = false;         // --gpu
    bool startNewGame = false;        // --start-new-game: over a saved game whose key is missing
    bool skipIntro = false;           // --skip-intro
    bool console = false;             // --console
    std::string saveCommand;          // save export|import|backups|restore
    std::string saveArgument;         // its FILE or NAME
    std::string notifyTitle, notifyMessage, notifyIcon;  // notify --title, --message, --icon
    std::string error;                // set when the arguments do not parse

    // The words after the program's name ("simulate" and its options are the
    // simulator's own). Options take their values as "--opt VALUE" or "--opt=VALUE".
    static CommandLine parse(const std::vector<std::string>& args);
    static std::string usage();       // --help
    static std::string usageError();  // after a usage error: one line of usage and a hint to --help
    static std::string version();     // --version
};
