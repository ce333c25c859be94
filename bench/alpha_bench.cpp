// Ten minutes of the ground battle on Alpha, played headless through the
// driver on the desktop saves (SQLite files in a temporary folder), reported as
// game seconds per wall second (game_s_per_s) and the wall time of a 30 fps
// frame (frame_time), commits included.
//
//  - AlphaBattle/immortal:0: the battle as it is played: units shoot, fall,
//    lie there and are replaced at their posts; kills pay through the cash
//    pick-up (its icons, the floating texts and the saved cash).
//  - AlphaBattle/immortal:1: every post held by a unit that never falls, all
//    of them shooting for the whole ten minutes: the most units and shots the
//    battle has alive at once.
//
// One iteration is ten minutes of play (18,000 frames). Release build:
// build/release/alpha_bench. Target: at least 600 game seconds per wall second
// (0.1 s of wall time per game minute).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "BenchSupport.hpp"
#include "app/GameSession.hpp"
#include "app/HeadlessDriver.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneManager.hpp"
#include "space/AlphaPlanetUnit.hpp"
#include "space/UnitWayPoint.hpp"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr long long kTenMinutes = 18000;

Scene& activeScene(HeadlessDriver& driver) { return driver.session().engine().scenes().activeScene(); }

// Every post held and its unit at its post.
bool allPostsHeld(HeadlessDriver& driver) {
    for (UnitWayPoint* post : activeScene(driver).findComponents<UnitWayPoint>()) {
        if (!post->isOccupied()) return false;
        const auto* unit = post->linkedUnit->getComponent<AlphaPlanetUnit>();
        if (unit == nullptr || !unit->destinationSet || !unit->isWithinStoppingDistance()) return false;
    }
    return true;
}

std::unique_ptr<HeadlessDriver> intoTheBattle(const fs::path& folder, bool immortal) {
    Log::setEchoToStderr(false);
    HeadlessDriver::Options o;
    o.saveDir = folder.string();
    o.seed = 1;
    o.clock = "3/14/2026 9:30:00 AM";
    o.skipIntro = true;
    auto driver = std::make_unique<HeadlessDriver>(o);
    run(*driver, "frames 120");  // the loading scene, then the launch scene
    for (const char* flag : {"reachedSpace", "landedMoon", "landedMars", "landedPluto", "landedAlpha"}) {
        run(*driver, std::string("set ") + flag + " true");
    }
    run(*driver, "set alphaTroopLevel 50");
    run(*driver, "set alphaIncome 1e21");
    run(*driver, "load AlphaPlanet");
    for (int i = 0; i < 600 && driver->execute("scene") != "AlphaPlanet"; ++i) run(*driver, "frames 1");
    if (driver->execute("scene") != "AlphaPlanet") throw std::runtime_error("the Alpha scene did not come up");
    for (int i = 0; i < 60 && !allPostsHeld(*driver); ++i) {
        if (immortal) {
            for (AlphaPlanetUnit* unit : activeScene(*driver).findComponents<AlphaPlanetUnit>()) unit->HP = 1e30f;
        }
        run(*driver, "frames 30");
    }
    if (!allPostsHeld(*driver)) throw std::runtime_error("the posts were not all held after a minute");
    return driver;
}

void AlphaBattle(benchmark::State& state) {
    const bool immortal = state.range(0) != 0;
    long long frames = 0;
    try {
        TempFolder folder("rc-alpha-bench");
        auto driver = intoTheBattle(folder.path(), immortal);
        for (auto _ : state) {
            run(*driver, "frames " + std::to_string(kTenMinutes));
            frames += kTenMinutes;
        }
        if (driver->execute("scene") != "AlphaPlanet") throw std::runtime_error("left the Alpha scene");
        if (immortal && !allPostsHeld(*driver)) throw std::runtime_error("a unit fell or left its post");
        state.counters["units"] = static_cast<double>(activeScene(*driver).findComponents<AlphaPlanetUnit>().size());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["game_s_per_s"] =
        benchmark::Counter(static_cast<double>(frames) * kFrameSeconds, benchmark::Counter::kIsRate);
    state.counters["frame_time"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(AlphaBattle)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("immortal")
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
