#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// The main-thread task queue. Due tasks run at step 1 of a frame, in order of
// due time and then of posting; a task posted while tasks run waits for the next
// frame. An exception from a task is logged and the others still run.
class Tasks {
public:
    // Runs at step 1 of the next frame. Safe from any thread (worker threads hand
    // their results to the game this way).
    void post(std::function<void()> task);
    // Runs at the first step 1 at which `seconds` of frame time have passed since
    // the call. Safe from any thread. A negative or non-finite delay throws
    // std::invalid_argument.
    void postDelayed(float seconds, std::function<void()> task);
    std::size_t pending() const;  // tasks waiting, due or not

private:
    friend class Engine;
    // Step 1: advances the queue's clock by dt first; answers how many ran.
    std::size_t runDue(float dt);

    struct Entry {
        double due;
        uint64_t order;
        std::function<void()> task;
    };
    void add(double delay, std::function<void()> task);

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    double now_ = 0;
    uint64_t nextOrder_ = 0;
};
