// Costs of the preferences store as the game uses it: reads and writes of
// saved values many times per frame (memory only), and the end-of-frame
// commit of the values a frame changed (SqliteStore on disk, in a temp folder).
//
// Targets (median): read <= 50 ns, write <= 100 ns, commit of 10 changed
// values <= 300 us.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/Log.hpp"
#include "platform/store/SqliteStore.hpp"

namespace fs = std::filesystem;

namespace {

// A temporary folder that lasts as long as the object. The benchmarks declare it before their
// store, and since locals are destroyed in reverse order, the store is gone before the folder is
// deleted.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "rc-store-bench-XXXXXX").string();
        // mkdtemp writes the name it chose over the X characters of the buffer, so pattern holds
        // the real path afterwards. If it fails, the constructor throws and the destructor does
        // not run, so nothing is removed.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A store the size of a real saved game: about 120 values of every type.
std::unique_ptr<SqliteStore> openFilled(const fs::path& folder, SqliteStore::Mode mode) {
    Log::setEchoToStderr(false);
    auto opened = SqliteStore::open(folder / "save.db", mode);
    // A failed open leaves the store null and the reason in error, which becomes the message of
    // the exception.
    if (!opened.store) throw std::runtime_error(opened.error);
    auto& s = *opened.store;
    // Twenty rounds of six types give 120 values; the three named ones below bring the store to
    // 123.
    for (int i = 0; i < 20; ++i) {
        std::string n = std::to_string(i);
        s.setInt("int" + n, i);
        s.setFloat("float" + n, static_cast<float>(i) * 1.5f);
        s.setDouble("double" + n, i * 2.25);
        s.setDecimal("decimal" + n, Decimal(i));
        s.setBool("bool" + n, i % 2 == 0);
        s.setText("text" + n, "3/14/2024 9:26:53 PM");
    }
    // The keys that the read and write benchmarks ask for by name; renaming one here means
    // renaming it there too.
    s.setInt("level", 12);
    s.setFloat("currentSilo", 480.0f);
    s.setDouble("cash_Double", 1.0e9);
    // Without this commit, the first one timed in BM_Commit10 would also carry all the values set
    // here.
    s.commit();
    // The store is a member of opened, not a local of its own, so it has to be moved out
    // explicitly: a unique_ptr cannot be copied.
    return std::move(opened.store);
}

void BM_ReadDouble(benchmark::State& state) {
    BenchFolder folder;
    auto store = openFilled(folder.path(), SqliteStore::Mode::Obscured);
    for (auto _ : state) benchmark::DoNotOptimize(store->getDouble("cash_Double"));
}
BENCHMARK(BM_ReadDouble)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_ReadIntStdStringKey(benchmark::State& state) {
    BenchFolder folder;
    auto store = openFilled(folder.path(), SqliteStore::Mode::Obscured);
    // Built once before the loop, so that making the string is not part of the measured read.
    const std::string key = "level";
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt(key));
}
BENCHMARK(BM_ReadIntStdStringKey)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_ReadText(benchmark::State& state) {
    BenchFolder folder;
    auto store = openFilled(folder.path(), SqliteStore::Mode::Obscured);
    for (auto _ : state) benchmark::DoNotOptimize(store->getText("text7"));
}
BENCHMARK(BM_ReadText)->Repetitions(10)->ReportAggregatesOnly(true);

// A changing value each time, as the silo refill writes every frame.
void BM_WriteFloat(benchmark::State& state) {
    BenchFolder folder;
    auto store = openFilled(folder.path(), SqliteStore::Mode::Obscured);
    float v = 0.0f;
    for (auto _ : state) {
        store->setFloat("currentSilo", v);
        v += 1.0f;
    }
    // Reading the value back after the loop gives the writes a visible result. No commit takes
    // place, so the loop measures the setter alone.
    benchmark::DoNotOptimize(store->getFloat("currentSilo"));
}
BENCHMARK(BM_WriteFloat)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_WriteDouble(benchmark::State& state) {
    BenchFolder folder;
    auto store = openFilled(folder.path(), SqliteStore::Mode::Obscured);
    double v = 0.0;
    for (auto _ : state) {
        store->setDouble("cash_Double", v);
        v += 1.0;
    }
    benchmark::DoNotOptimize(store->getDouble("cash_Double"));
}
BENCHMARK(BM_WriteDouble)->Repetitions(10)->ReportAggregatesOnly(true);

// The end-of-frame commit: 10 values changed, then one transaction.
void BM_Commit10(benchmark::State& state) {
    // Arg 0 measures the obscured store and Arg 1 the plain one; the label set at the end tells
    // them apart in the report.
    auto mode = state.range(0) == 0 ? SqliteStore::Mode::Obscured : SqliteStore::Mode::Plain;
    BenchFolder folder;
    auto store = openFilled(folder.path(), mode);
    // All six types are covered: two ints, two floats, three doubles, a decimal, a bool and a
    // text. openFilled has already stored every one of these names, so the commits change existing
    // values and the store does not grow.
    static const char* keys[10] = {"int1", "int2", "float3", "float4", "double5",
                                   "double6", "decimal7", "bool8", "text9", "cash_Double"};
    int round = 0;
    for (auto _ : state) {
        // The values follow from the round, so that each commit has changes to write: going from
        // round 2 to 3, int2 turns from -2 to -3, double5 from 2.5 to 3.75 and bool8 from true to
        // false.
        ++round;
        store->setInt(keys[0], round);
        store->setInt(keys[1], -round);
        store->setFloat(keys[2], static_cast<float>(round));
        store->setFloat(keys[3], static_cast<float>(round) * 0.5f);
        store->setDouble(keys[4], round * 1.25);
        store->setDouble(keys[5], round * 2.5);
        store->setDecimal(keys[6], Decimal(round));
        store->setBool(keys[7], round % 2 == 0);
        store->setText(keys[8], std::to_string(round));
        store->setDouble(keys[9], 1.0e9 + round);
        // Inside the timed loop together with the ten setters, so the result is the cost of both.
        store->commit();
    }
    if (store->commitFailing()) state.SkipWithError("commit failed");
    state.SetLabel(mode == SqliteStore::Mode::Obscured ? "obscured" : "plain");
}
// Wall time is what counts here, because time spent waiting for the disk does not show up as CPU
// time.
BENCHMARK(BM_Commit10)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
