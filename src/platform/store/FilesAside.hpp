#pragma once

#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

// The UTC time as the save folder's file names carry it: "20261224-063000".
std::string fileStamp(std::time_t t);
inline std::string fileStampNow() { return fileStamp(std::time(nullptr)); }

// Where moveAside put a file, or why it could not.
struct MovedAside {
    std::filesystem::path to;  // empty when the file itself could not be moved
    std::error_code error;     // why not
    // Sidecars that were there but could not follow it, each with its error.
    std::vector<std::pair<std::filesystem::path, std::error_code>> sidecarsLeft;
};

// Moves a file that cannot be used to "<name>.corrupt-<fileStamp>" (plus "-2",
// "-3", ... when that name is taken), so nothing is lost and the game can start
// on a fresh one; each sidecar present ("<name>-wal", ...) follows it to the new
// name with its suffix.
MovedAside moveAside(const std::filesystem::path& file, std::initializer_list<std::string_view> sidecars);
