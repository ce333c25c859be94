#include "platform/engine/RealClock.hpp"

#include <time.h>

namespace {

constexpr long kCoarseEnoughNs = 10'000'000;

struct Source {
    bool coarse = false;
    double resolution = 0;
};

const Source& source() {
    static const Source s = [] {
        Source out;
        timespec res{};
        if (clock_getres(CLOCK_MONOTONIC_COARSE, &res) == 0 && res.tv_sec == 0 && res.tv_nsec <= kCoarseEnoughNs) {
            out.coarse = true;
            out.resolution = static_cast<double>(res.tv_nsec) * 1e-9;
        }
        return out;
    }();
    return s;
}

}  // namespace

std::chrono::steady_clock::time_point RealClock::now() {
    if (!source().coarse) return std::chrono::steady_clock::now();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    const auto since = std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(since));
}

double RealClock::seconds() { return std::chrono::duration<double>(now().time_since_epoch()).count(); }

double RealClock::resolution() { return source().resolution; }
