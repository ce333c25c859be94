#include "platform/store/SaveLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

SaveLock::Result SaveLock::acquire(const fs::path& folder) {
    Result out;
    const fs::path file = folder / kLockFile;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        out.error = "could not open the lock file \"" + file.string() + "\": " + std::strerror(errno);
        return out;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        char buf[32] = {};
        ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        if (err == EWOULDBLOCK) {
            out.holder = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
            out.error = "the saved game in \"" + folder.string() + "\" is in use by " +
                        (out.holder > 0 ? "process " + std::to_string(out.holder) : std::string("another process")) +
                        " (another copy of the game, or a save tool); close it first";
        } else {
            out.error = "could not lock \"" + file.string() + "\": " + std::strerror(err);
        }
        return out;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock itself holds; only the note of who holds it is missing.
    }
    out.lock.reset(new SaveLock(fd));
    return out;
}

SaveLock::~SaveLock() {
    // The file stays: removing it would let a third process lock a new inode
    // while a second one still waits on the old one.
    ::close(fd_);
}
