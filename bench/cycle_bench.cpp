// The real game through the headless driver on the desktop saves (SQLite files
// in a temporary folder), reported as game seconds per wall second
// (game_s_per_s) and wall time per 30 fps frame (frame_time), commits included.
//
//  - LaunchCycles: whole launch cycles at level 5: launch, the 8-second flight,
//    the out-of-fuel screen, collect, the launch scene loading again and the
//    silo topping the tank up, then 30 seconds on the pad while the silo
//    refills what the launch took (a saved value changes in every frame of
//    the cycle). One iteration is one cycle of 39 game seconds.
//  - MemoryOverCycles: the resident memory after 200 and after 2,000 launch
//    cycles (filter it out for a quick run: --benchmark_filter=-Memory).
//  - IdleOnPad: the launch scene on the pad with a full tank, 100 game seconds
//    an iteration; Arg 1: the silo is full (nothing changes), Arg 0: the silo
//    fills (a saved value changes every frame).
//
// Release build: build/release/cycle_bench. Targets: LaunchCycles >= 10,000
// game seconds per wall second, IdleOnPad >= 30,000.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "BenchSupport.hpp"
#include "app/HeadlessDriver.hpp"
#include "platform/engine/Log.hpp"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;

// Runs a driver command; anything but the expected answer stops the benchmark.
struct Commands {
    HeadlessDriver& driver;
    long long frames = 0;

    std::string ask(const std::string& command) { return driver.execute(command); }
    bool run(const std::string& command) {
        const std::string answer = driver.execute(command);
        if (answer != "ok") throw std::runtime_error("'" + command + "' answered '" + answer + "'");
        return true;
    }
    void step(long long n) {
        run("frames " + std::to_string(n));
        frames += n;
    }
};

std::unique_ptr<HeadlessDriver> startOnThePad(const fs::path& folder, float maxFuel, float silo, float siloSpeed) {
    Log::setEchoToStderr(false);
    HeadlessDriver::Options o;
    o.skipIntro = true;
    o.saveDir = folder.string();
    o.seed = 1;
    o.clock = "3/14/2026 9:30:00 AM";
    auto driver = std::make_unique<HeadlessDriver>(o);
    Commands c{*driver};
    c.step(120);  // the loading scene, then the launch scene
    c.run("set level 5");
    c.run("set maxFuel " + std::to_string(maxFuel));
    c.run("set currentFuel " + std::to_string(maxFuel));
    c.run("set currentSilo " + std::to_string(silo));
    c.run("set siloSpeed " + std::to_string(siloSpeed));
    c.run("load Earth");
    c.step(60);
    return driver;
}

// One launch cycle of 39 game seconds.
void launchCycle(Commands& c) {
    c.run("gauge 0.5");
    c.run("click launchButton");
    c.step(270);  // the flight and the out-of-fuel screen
    c.run("click restartStageOnClick");
    c.step(2);  // the launch scene loads again; the silo tops the tank up
    if (c.ask("buttons").find("launchButton") == std::string::npos) {
        throw std::runtime_error("no launch button after the reload");
    }
    c.step(900);  // 30 seconds on the pad while the silo refills
}

void LaunchCycles(benchmark::State& state) {
    TempFolder folder("rc-cycle-bench");
    auto driver = startOnThePad(folder.path(), 60, 400, 2);
    Commands c{*driver};
    long long cycles = 0;
    try {
        for (auto _ : state) {
            launchCycle(c);
            ++cycles;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["cycles"] = static_cast<double>(cycles);
    state.counters["game_s_per_s"] =
        benchmark::Counter(static_cast<double>(c.frames) * kFrameSeconds, benchmark::Counter::kIsRate);
    state.counters["frame_time"] =
        benchmark::Counter(static_cast<double>(c.frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LaunchCycles)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The process's resident memory in KB (VmRSS), 0 when it cannot be read.
double residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
    }
    return 0;
}

// Memory over many cycles: the resident size after 200 cycles and after 2,000
// (rss_200_kb, rss_2000_kb) and the growth between them (growth_kb, target at most
// 1,024). One iteration of 2,000 cycles.
void MemoryOverCycles(benchmark::State& state) {
    TempFolder folder("rc-cycle-bench");
    auto driver = startOnThePad(folder.path(), 60, 400, 2);
    Commands c{*driver};
    double at200 = 0, at2000 = 0;
    try {
        for (auto _ : state) {
            for (int i = 0; i < 2000; ++i) {
                launchCycle(c);
                if (i + 1 == 200) at200 = residentKb();
            }
            at2000 = residentKb();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["rss_200_kb"] = at200;
    state.counters["rss_2000_kb"] = at2000;
    state.counters["growth_kb"] = at2000 - at200;
}
BENCHMARK(MemoryOverCycles)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void IdleOnPad(benchmark::State& state) {
    TempFolder folder("rc-cycle-bench");
    const bool siloFull = state.range(0) != 0;
    // A full silo stays at its capacity; an empty one filling at 0.5 l/s takes
    // longer than an iteration to fill.
    auto driver = startOnThePad(folder.path(), 60, siloFull ? 1e9f : 0, 0.5f);
    Commands c{*driver};
    try {
        for (auto _ : state) {
            if (!siloFull) c.run("set currentSilo 0");
            c.step(3000);
        }
        if (c.ask("scene") != "Earth") throw std::runtime_error("left the launch scene");
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["game_s_per_s"] =
        benchmark::Counter(static_cast<double>(c.frames) * kFrameSeconds, benchmark::Counter::kIsRate);
    state.counters["frame_time"] =
        benchmark::Counter(static_cast<double>(c.frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(IdleOnPad)->Arg(0)->Arg(1)->ArgName("silo_full")->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
