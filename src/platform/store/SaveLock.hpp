#pragma once

#include <filesystem>
#include <memory>
#include <string>

// One game per save folder: an advisory lock (flock) on "save.lock" in the
// folder, held for as long as the SaveLock lives. The lock file holds the
// holder's process id, so a second start can say who has the save.
class SaveLock {
public:
    static constexpr const char* kLockFile = "save.lock";

    struct Result {
        std::unique_ptr<SaveLock> lock;  // null when the folder is in use or the lock cannot be had
        std::string error;               // why, for the player
        long holder = 0;                 // the process holding it, when known
    };

    static Result acquire(const std::filesystem::path& folder);

    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    explicit SaveLock(int fd) : fd_(fd) {}
    int fd_;
};
