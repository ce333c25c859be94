#pragma once

#include <stdexcept>
#include <string>

#include "app/HeadlessDriver.hpp"
#include "support/TempFolder.hpp"

// One driver command that must answer "ok"; anything else stops the benchmark with the answer.
inline void run(HeadlessDriver& driver, const std::string& command) {
    const std::string answer = driver.execute(command);
    if (answer != "ok") throw std::runtime_error("'" + command + "' answered '" + answer + "'");
}
