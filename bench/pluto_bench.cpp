// Ten minutes of the Pluto station's defence, headless through the driver on
// the desktop saves: the fully built station (105 modules, its traffic, three
// turrets) with ships crossing and being shot down. Reported as game seconds
// per wall second (game_s_per_s), wall time per game minute
// (wall_per_game_min) and the most ships and shots alive at once.
//
//  - Arg 0: the sky as the game sends it.
//  - Arg 1 (crowded): a ship every 0.1 s and a shot from each turret every
//    0.02 s, so the sky is always full: every ship and shot the bounds allow
//    is alive all the time.
//
// Release build: build/release/pluto_bench. Target: at least 600 game seconds
// per wall second (at most 100 ms per game minute) in both.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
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
#include "space/PlutoShipSpawnController.hpp"
#include "space/Turrent.hpp"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr int kTenMinutes = 30 * 600;

void PlutoDefenceTenMinutes(benchmark::State& state) {
    Log::setEchoToStderr(false);
    TempFolder folder("rc-pluto-bench");
    HeadlessDriver::Options o;
    o.saveDir = folder.path().string();
    o.seed = 1;
    o.clock = "3/14/2026 9:30:00 AM";
    o.skipIntro = true;
    HeadlessDriver driver(o);
    long long frames = 0;
    int mostShips = 0, mostShots = 0;
    try {
        run(driver, "frames 120");
        for (const char* flag : {"reachedSpace", "landedMoon", "landedMars", "landedPluto"}) {
            run(driver, std::string("set ") + flag + " true");
        }
        run(driver, "set plutoStationLevel 105");
        run(driver, "set plutoIncome 1000");
        run(driver, "load PlutoBase");
        run(driver, "frames 120");
        if (driver.execute("scene") != "PlutoBase") throw std::runtime_error("PlutoBase did not open");
        Scene& scene = driver.session().engine().scenes().activeScene();
        auto* spawner = scene.findComponent<PlutoShipSpawnController>();
        if (spawner == nullptr) throw std::runtime_error("no ship spawner");
        if (state.range(0) != 0) {
            spawner->spawnInterval = 0.1f;
            for (Turrent* t : scene.findComponents<Turrent>()) t->shootInterval = 0.02f;
        }
        for (auto _ : state) {
            for (int second = 0; second < 600; ++second) {
                run(driver, "frames 30");
                mostShips = std::max(mostShips, std::stoi(driver.execute("tagged Enemy")));
                mostShots = std::max(mostShots, std::stoi(driver.execute("tagged Projectile")));
            }
            frames += kTenMinutes;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double gameSeconds = static_cast<double>(frames) * kFrameSeconds;
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["wall_per_game_min"] =
        benchmark::Counter(gameSeconds / 60, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["most_ships"] = mostShips;
    state.counters["most_shots"] = mostShots;
}
BENCHMARK(PlutoDefenceTenMinutes)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("crowded")
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
