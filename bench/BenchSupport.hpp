#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/HeadlessDriver.hpp"

// A fresh folder under the system's temporary one, removed with everything in it.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One driver command that must answer "ok"; anything else stops the benchmark with the answer.
inline void run(HeadlessDriver& driver, const std::string& command) {
    const std::string answer = driver.execute(command);
    if (answer != "ok") throw std::runtime_error("'" + command + "' answered '" + answer + "'");
}
