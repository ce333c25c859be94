#pragma once

#include <functional>
#include <string>

// Files between the page and the player's computer: a file of the game's file
// system offered as a download, and files the player gives the page (the file
// picker, or dropped onto it), written into the game's file system.
class WebFiles {
public:
    // Offers the file as a download under its own name. False when it cannot be read.
    static bool download(const std::string& path);
    // Opens the browser's file picker (it needs the player's click just before).
    static void pick();
    // Where a picked or dropped file is written, and who hears of it (its path).
    static void onArrival(const std::string& folder, std::function<void(const std::string& path)> arrived);
};
