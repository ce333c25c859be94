// The simulator's cost: one simulated week of play (three ten-minute sessions a day)
// by the greedy bot, in this process, on saves in a temporary folder. The CPU time
// per iteration is what one core spends on a week-run; `disk_syncs` 1 is a player's
// durability, 0 the simulator's own (no waits for the disk). Throughput over all
// cores is the command itself: `rocket-colony simulate --days 7 --runs 60`.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/Simulator.hpp"
#include "platform/engine/Log.hpp"
#include "platform/store/SqliteStore.hpp"
#include "support/TempFolder.hpp"

namespace {

void WeekRun(benchmark::State& state) {
    Log::setEchoToStderr(false);
    double played = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        TempFolder folder("rc-sim-bench");
        Simulator::Options o;
        o.out = (folder / "run").string();
        o.report = false;
        o.fileSyncs = state.range(0) != 0;
        o.profile.days = 7;
        std::ostringstream err;
        const std::string why = Simulator::playOne(o, BotProfile::Strategy::Greedy, seed++, err);
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
        played += 7 * 86400;
    }
    SqliteStore::setDiskSyncs(true);
    state.counters["days_per_cpu_s"] = benchmark::Counter(played / 86400, benchmark::Counter::kIsRate);
}
BENCHMARK(WeekRun)->ArgName("disk_syncs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
