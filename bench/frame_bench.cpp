// Drawn frames of the launch scene with SDL's software renderer at the
// window's default 540 x 960, and the time to the first drawn frame.
// Release build: build/release/frame_bench
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/HeadlessDriver.hpp"
#include "launch/RocketController.hpp"
#include "platform/demo/SystemDevice.hpp"
#include "platform/desktop/DesktopDemoScene.hpp"
#include "platform/desktop/DesktopWindow.hpp"
#include "platform/desktop/OffscreenTarget.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

double peakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Fonts {
    Fonts() { TTF_Init(); }
    ~Fonts() { TTF_Quit(); }
};

// The window's default 540 x 960 picture, offscreen, and the game's renderer drawing into it.
struct Offscreen {
    Fonts fonts;
    OffscreenTarget target{540, 960};
    SceneRenderer renderer{target.renderer()};
    Offscreen() {
        Log::setEchoToStderr(false);
        renderer.setTargetSurface(target.surface());
    }
};

// The game as the benchmarks play it: its clock fixed, past the intro.
HeadlessDriver::Options gameOptions() {
    HeadlessDriver::Options o;
    o.clock = "3/14/2026 9:30:00 AM";
    o.skipIntro = true;
    return o;
}

// Plays `frames` frames, the renderer's moving looks (smoke, flames) along.
void play(Engine& engine, SceneRenderer& renderer, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.step(kFrame);
        renderer.advance(engine.scenes().activeScene(), kFrame);
    }
}

// kept: as the window draws with the software renderer, only what changed
// since the last frame (the "drawn" counter: the share of the picture drawn).
void drawFrames(benchmark::State& state, Engine& engine, SceneRenderer& renderer, SDL_Renderer* sdl, bool step,
                bool kept) {
    renderer.keepFrames(kept);
    // The first, whole picture, and a second one: what stands still from then on is kept (looks, backdrop).
    renderer.render(engine.scenes().activeScene());
    renderer.render(engine.scenes().activeScene());
    const long long hits = renderer.world().backdropHits();
    const long long looks = renderer.ui().looksMade();
    long long frames = 0;
    double drawn = 0;
    for (auto _ : state) {
        if (step) {
            engine.step(kFrame);
            renderer.advance(engine.scenes().activeScene(), kFrame);
        }
        renderer.render(engine.scenes().activeScene());
        SDL_RenderFlush(sdl);
        ++frames;
        drawn += kept ? static_cast<double>(renderer.painter().lastDrawnPixels()) : 540.0 * 960.0;
    }
    state.counters["peak_MB"] = peakResidentMB();
    // UI faces drawn into kept textures, per frame (0 once the screen stands still).
    state.counters["looks"] =
        frames > 0 ? static_cast<double>(renderer.ui().looksMade() - looks) / static_cast<double>(frames) : 0;
    state.counters["drawn"] = frames > 0 ? drawn / (540.0 * 960.0 * static_cast<double>(frames)) : 0;
    // The share of frames drawn over a kept backdrop.
    state.counters["backdrop"] = frames > 0 ? static_cast<double>(renderer.world().backdropHits() - hits) / static_cast<double>(frames) : 0;
}

// The game's own launch scene, a flight launched and `seconds` of it played
// (a flight lasts eight seconds; its outcome screen comes after it). False when
// the rocket did not launch.
bool launchAndPlay(HeadlessDriver& driver, SceneRenderer& renderer, float seconds) {
    driver.execute("set level 12");
    driver.execute("set maxFuel 130");
    driver.execute("set baseID 1");
    Engine& engine = driver.session().engine();
    engine.scenes().loadScene("Earth");
    driver.execute("frames 1");
    driver.execute("set currentFuel 130");
    driver.execute("gauge 0.6");
    driver.execute("click launchButton");
    play(engine, renderer, static_cast<int>(seconds / kFrame + 0.5f));
    return RocketController::Instance != nullptr && RocketController::Instance->hasLaunched;
}

// Draws the launch scene `seconds` into a flight, as set up by launchAndPlay.
void drawFlightAfter(benchmark::State& state, float seconds) {
    Offscreen out;
    HeadlessDriver driver(gameOptions());
    if (!launchAndPlay(driver, out.renderer, seconds)) {
        state.SkipWithError("the rocket did not launch");
        return;
    }
    drawFrames(state, driver.session().engine(), out.renderer, out.target.renderer(), state.range(0) != 0,
               state.range(1) != 0);
}

// Still and stepped, redrawn whole and kept, 150 frames (five seconds) each.
void frameCases(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{0, 1}, {0, 1}})
        ->ArgNames({"step", "kept"})
        ->Iterations(150)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

// Two seconds into a flight: every frame measured is one of the flight, none
// of the outcome screen after it.
void EarthFlightFrame(benchmark::State& state) { drawFlightAfter(state, 2); }
BENCHMARK(EarthFlightFrame)->Apply(frameCases);

// The screen that ends a flight (the results panel over the dimmed sky), two
// seconds after the flight ended.
void EarthOutcomeFrame(benchmark::State& state) { drawFlightAfter(state, 10); }
BENCHMARK(EarthOutcomeFrame)->Apply(frameCases);

// The game's own launch scene idle on the pad at level 5 (the silo filling,
// the base's smoke and lamps, the swinging gauge): what the window draws
// while the player looks at the pad.
void EarthPadFrame(benchmark::State& state) {
    Offscreen out;
    HeadlessDriver driver(gameOptions());
    driver.execute("frames 120");
    driver.execute("set level 5");
    driver.execute("set maxFuel 60");
    driver.execute("set currentFuel 60");
    driver.execute("set currentSilo 100");
    driver.execute("set siloSpeed 2");
    Engine& engine = driver.session().engine();
    engine.scenes().loadScene("Earth");
    play(engine, out.renderer, 90);
    drawFrames(state, engine, out.renderer, out.target.renderer(), state.range(0) != 0, state.range(1) != 0);
}
BENCHMARK(EarthPadFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"step", "kept"})
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The late colonies as the player meets them: every destination reached, each
// colony built to its cap, its scene opened and played for four seconds (the
// station of 105 modules, Pluto's defence, Alpha's battle), then drawn as the
// window draws it (`shapes`: shapes copied from kept pictures per frame).
void ColonyFrame(benchmark::State& state) {
    static const char* const kScenes[] = {"SpaceStation", "PlutoBase", "AlphaPlanet"};
    const char* name = kScenes[state.range(0)];
    Offscreen out;
    HeadlessDriver::Options o = gameOptions();
    o.seed = 1;
    HeadlessDriver driver(o);
    driver.execute("frames 120");
    for (const char* flag : {"reachedSpace", "landedMoon", "landedMars", "landedPluto", "landedAlpha"}) {
        driver.execute(std::string("set ") + flag + " true");
    }
    for (const char* key :
         {"spaceStationLevel", "moonColonyLevel", "marsColonyLevel", "plutoStationLevel", "alphaTroopLevel"}) {
        driver.execute(std::string("set ") + key + " 105");
    }
    driver.execute(std::string("load ") + name);
    Engine& engine = driver.session().engine();
    for (int i = 0; i < 600 && driver.execute("scene") != name; ++i) driver.execute("frames 1");
    if (driver.execute("scene") != name) {
        state.SkipWithError("the colony's scene did not open");
        return;
    }
    play(engine, out.renderer, 120);
    const long long shapes = out.renderer.world().shapeHits();
    drawFrames(state, engine, out.renderer, out.target.renderer(), true, state.range(1) != 0);
    state.counters["shapes"] =
        static_cast<double>(out.renderer.world().shapeHits() - shapes) / static_cast<double>(state.iterations());
}
BENCHMARK(ColonyFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"scene", "kept"})
    ->Iterations(150)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The fully drawn demo launch scene (sky, scenery, base, silo, rocket with
// flame and smoke trail, HUD), two and a half seconds into a flight.
void DemoFlightFrame(benchmark::State& state) {
    Offscreen out;
    Engine engine;
    DesktopDemoScene::registerIn(engine.scenes());
    engine.scenes().loadScene(DesktopDemoScene::name);
    engine.step(kFrame);
    DesktopDemoScene::launch(engine.scenes().activeScene());
    play(engine, out.renderer, 75);
    drawFrames(state, engine, out.renderer, out.target.renderer(), state.range(0) != 0, false);
}
BENCHMARK(DemoFlightFrame)->Arg(0)->Arg(1)->ArgName("step")->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// From SDL start to the first frame presented in a window on SDL's offscreen
// video driver: window, renderer, fonts, the game's saves in memory, the first
// scene built and drawn.
void FirstFrame(benchmark::State& state) {
    Log::setEchoToStderr(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        TTF_Init();
        {
            DesktopWindow window("Rocket Colony", 540, 960, false);
            SceneRenderer renderer(window.renderer());
            SystemDevice device;
            GameSession::Options options;
            options.services.put<Device>(device);
            GameSession session(std::move(options));
            session.step(kFrame);
            renderer.render(session.engine().scenes().activeScene());
            SDL_RenderPresent(window.renderer());
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        TTF_Quit();
        SDL_Quit();
    }
}
BENCHMARK(FirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
