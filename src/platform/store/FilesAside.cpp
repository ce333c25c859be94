/*
 * Renames an unusable file, and then its sidecars, to one shared time-stamped name. The file
 * itself goes first: if that fails, the sidecars stay beside it and the error is returned instead
 * of thrown.
 */
#include "platform/store/FilesAside.hpp"

namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

}  // namespace

std::string fileStamp(std::time_t t) {
    std::tm tm{};
    // Fills the caller's own tm, so no static buffer is shared between threads.
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

MovedAside moveAside(const fs::path& file, std::initializer_list<std::string_view> sidecars) {
    MovedAside moved;
    const std::string stamp = ".corrupt-" + fileStampNow();
    fs::path target = withSuffix(file, stamp);
    std::error_code ec;
    // Several in one second each keep their own name.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) {
        // symlink_status does not follow links, so a dangling link also counts as a taken name; a
        // POSIX rename would silently replace whatever stood there.
        target = withSuffix(file, stamp + "-" + std::to_string(n));
    }
    fs::rename(file, target, ec);
    if (ec) {
        moved.error = ec;
        return moved;
    }
    moved.to = target;
    for (std::string_view sidecar : sidecars) {
        const fs::path from = withSuffix(file, sidecar);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        // The suffix goes after the whole new name: "game.db-wal" becomes
        // "game.db.corrupt-20261224-063000-wal". A failure is recorded and the loop goes on to the
        // next sidecar.
        fs::rename(from, withSuffix(target, sidecar), ec);
        if (ec) moved.sidecarsLeft.emplace_back(from, ec);
    }
    return moved;
}
