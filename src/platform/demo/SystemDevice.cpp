/*
 * Answers device queries from the operating system: local calendar time with milliseconds, and an
 * identifier read from disk with a fixed fallback; vibration does nothing.
 */
#include "platform/demo/SystemDevice.hpp"

#include <chrono>
#include <ctime>
#include <fstream>

DateTime SystemDevice::now() const {
    using namespace std::chrono;
    auto tp = system_clock::now();
    std::time_t t = system_clock::to_time_t(tp);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same instant as the calendar fields, so seconds and milliseconds belong
    // together.
    auto ms = duration_cast<milliseconds>(tp.time_since_epoch()).count() % 1000;
    return DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec, static_cast<int>(ms));
}

NetworkReachability SystemDevice::reachability() const { return NetworkReachability::ReachableViaLocalAreaNetwork; }

std::string SystemDevice::uniqueIdentifier() const {
    std::ifstream in("/etc/machine-id");
    std::string id;
    if (in >> id && !id.empty()) return id;
    return "unknown-device";
}

void SystemDevice::vibrate(int, int) {}
