#pragma once

#include <filesystem>
#include <system_error>

// The running program's own file, as the kernel names it; empty where it does not say
// (a browser page, a system without /proc).
inline std::filesystem::path runningExecutable() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}
