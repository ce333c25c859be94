// Saved values through DataController (the way the game reads them every frame)
// and the number formatter. Release build: build/release/state_bench
#include <benchmark/benchmark.h>

#include "platform/store/Stores.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"

static void SavedValueRead(benchmark::State& state) {
    Stores::resetForTests();
    DataController::level = 12;
    DataController::currentFuel = 14.5f;
    for (auto _ : state) {
        int level = DataController::level;
        float fuel = DataController::currentFuel;
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(fuel);
    }
    // Each iteration makes two reads, so 1,000 iterations count as 2,000 items and the reported
    // rate is per single read.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(SavedValueRead)->Repetitions(5)->ReportAggregatesOnly(true);

// Nothing is committed in the loop, so the time is that of the assignment through DataController
// alone. One iteration is one item here, against two in SavedValueRead.
static void SavedValueWrite(benchmark::State& state) {
    Stores::resetForTests();
    float fuel = 0.0f;
    for (auto _ : state) {
        fuel += 0.25f;
        DataController::currentFuel = fuel;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SavedValueWrite)->Repetitions(5)->ReportAggregatesOnly(true);

static void AddCommaToValue(benchmark::State& state) {
    const double values[] = {9999.0, 12345.0, 7.5e8, 1.2345e15, 3.3e31};
    size_t i = 0;
    for (auto _ : state) {
        // The index runs through the five values in turn (i = 7 picks 7.5e8), so the time is an
        // average over sizes from thousands to 1e31. The 5 must match the length of the array.
        std::string text = OtherUtilities::addCommaToValue(values[i++ % 5]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(AddCommaToValue)->Repetitions(5)->ReportAggregatesOnly(true);
