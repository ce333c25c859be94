// One frame of the launch scene during a flight, without drawing.
// Release build: build/release/launch_bench
#include <benchmark/benchmark.h>

#include "app/HeadlessDriver.hpp"
#include "launch/RocketController.hpp"
#include "platform/engine/Log.hpp"

static void LaunchSceneFrameInFlight(benchmark::State& state) {
    Log::setEchoToStderr(false);
    HeadlessDriver::Options o;
    o.skipIntro = true;
    o.clock = "3/14/2026 9:30:00 AM";
    HeadlessDriver driver(o);
    driver.execute("set level 30");
    driver.execute("set maxFuel 310");
    driver.execute("set maxSpeed 155");
    driver.execute("set baseID 3");
    long long frames = 0;
    auto relaunch = [&] {
        // A fresh scene and a launch far enough to fly for the whole launch duration.
        driver.session().engine().scenes().loadScene("Earth");
        driver.execute("frames 1");
        driver.execute("set currentFuel 310");
        driver.execute("set currentSilo 1000");
        driver.execute("gauge 0.5");
        driver.execute("click launchButton");
        frames = 0;
    };
    relaunch();
    if (!RocketController::Instance || !RocketController::Instance->hasLaunched) {
        state.SkipWithError("the rocket did not launch");
        return;
    }
    for (auto _ : state) {
        if (++frames > 200) {
            state.PauseTiming();
            relaunch();
            state.ResumeTiming();
        }
        driver.session().step(1.0f / 30.0f);
    }
}
BENCHMARK(LaunchSceneFrameInFlight)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
