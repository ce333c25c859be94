// Backups and exports of a late-game save: what a frame pays, and what the
// copies cost on the side.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/SaveBackups.hpp"
#include "app/SaveTools.hpp"
#include "platform/engine/Log.hpp"
#include "platform/store/SqliteStore.hpp"
#include "state/DataController.hpp"

namespace fs = std::filesystem;

namespace {

// A saved game in a folder of its own, used by all the benchmarks below: the constructor opens a
// store there, fills and commits it, then sets up the backups on the same folder. What the
// benchmarks write, such as export.json, stays there until the destructor removes the folder.
struct LateGame {
    fs::path folder;
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<SaveBackups> backups;

    LateGame() {
        Log::setEchoToStderr(false);
        std::string pattern = (fs::temp_directory_path() / "rc-save-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        store = std::move(SqliteStore::open(folder / "save.db", SqliteStore::Mode::Obscured, folder / "save.key").store);
        // Every saved value set, with late-game sizes: high levels, large
        // incomes, long lists of time stamps.
        int i = 0;
        for (const auto& info : DataController::savedKeys()) {
            const std::string key(info.key);
            switch (info.type) {
                // i counts the keys of all types together, so an int that comes eighth in the list
                // (i = 7) is stored as 47.
                case ValueType::Int: store->setInt(key, 40 + i); break;
                case ValueType::Float: store->setFloat(key, 123456.78f + static_cast<float>(i)); break;
                case ValueType::Double: store->setDouble(key, 9.87654321e15 * (i + 1)); break;
                case ValueType::Decimal: store->setDecimal(key, *Decimal::parse("98765432109876.543")); break;
                case ValueType::Bool: store->setBool(key, true); break;
                case ValueType::Text: {
                    std::string stamps;
                    // The comma goes in front of every stamp but the first: twelve stamps of 22
                    // characters and eleven commas make 275 characters for each text value.
                    for (int k = 0; k < 12; ++k) stamps += (k ? "," : "") + std::string("12/23/2026 11:45:00 PM");
                    store->setText(key, stamps);
                    break;
                }
            }
            ++i;
        }
        // The setters change values in memory only; committing here means the timed loops start
        // with nothing waiting to be written.
        store->commit();
        backups = std::make_unique<SaveBackups>(folder);
    }
    ~LateGame() {
        // The store goes first, so that it no longer uses its database when the folder is deleted.
        // With the error_code overload a failed removal is ignored; a filesystem exception leaving
        // a destructor would end the program.
        store.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// The static local is built by the first call, whichever benchmark makes it, and lives until the
// program exits. Benchmarks can therefore be run singly or in any order, and they share one store.
LateGame& game() {
    static LateGame g;
    return g;
}

// The part of a timed backup that runs on the game's thread.
void BM_BackupSnapshot(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string error;
        auto copy = game().store->snapshot(error);
        bytes = copy.size();
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BackupSnapshot)->Unit(benchmark::kMicrosecond);

// A whole backup written and synced to disk (the start backup; the timed
// ones do this part on a worker thread).
void BM_BackupWhole(benchmark::State& state) {
    for (auto _ : state) {
        // An empty string means the backup succeeded; any text marks the run as failed.
        if (!game().backups->takeFromStore(*game().store, "bench").empty()) state.SkipWithError("backup failed");
    }
    std::uintmax_t bytes = 0;
    // Walked after the loop, so it is not timed. Only files whose immediate folder has "bench" in
    // its name count, the label passed to takeFromStore above, and the largest of them gives the
    // size; it stays 0 if none matches.
    for (const auto& e : fs::recursive_directory_iterator(game().backups->folder())) {
        if (e.is_regular_file() && e.path().parent_path().filename().string().find("bench") != std::string::npos) {
            bytes = std::max(bytes, static_cast<std::uintmax_t>(e.file_size()));
        }
    }
    state.counters["dbBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BackupWhole)->Unit(benchmark::kMillisecond);

// What every frame pays for the schedule when no backup is due.
void BM_ScheduleTickNothingDue(benchmark::State& state) {
    BackupSchedule schedule(*game().backups, *game().store);
    // Read once and passed to every tick: the schedule sees no time pass, and the cost of reading
    // the clock stays out of the result.
    const auto now = BackupSchedule::Clock::now();
    for (auto _ : state) schedule.tick(now);
}
BENCHMARK(BM_ScheduleTickNothingDue)->Unit(benchmark::kNanosecond);

void BM_ExportText(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = SaveTools::exportText(*game().store);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMicrosecond);

void BM_ExportToFile(benchmark::State& state) {
    // Every iteration writes to this same path, so from the second one on the file already exists.
    const fs::path file = game().folder / "export.json";
    for (auto _ : state) {
        if (!SaveTools::exportTo(*game().store, file).empty()) state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_ExportToFile)->Unit(benchmark::kMillisecond);

void BM_ImportCheck(benchmark::State& state) {
    // Exported once, outside the timing. The loop hands over only this text, not the store, and an
    // export that its own check refuses fails the run.
    const std::string text = SaveTools::exportText(*game().store);
    for (auto _ : state) {
        auto checked = SaveTools::checkExportText(text);
        if (!checked.ok()) state.SkipWithError(checked.error.c_str());
        benchmark::DoNotOptimize(checked.values.data());
    }
}
BENCHMARK(BM_ImportCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
