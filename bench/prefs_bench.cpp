// Latency of the preferences store: reads come from the in-memory copy and
// must cost nanoseconds; a write is one durable SQLite transaction.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePreferences.h"

namespace {

// A store in a fresh folder holding the keys the game keeps, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/prefs-bench-XXXXXX";
        if (mkdtemp(pattern.data())) m_dir = pattern;
        prefs = cf::openSqlitePreferences(m_dir + "/prefs.db");
        for (const char* key : {"missions", "currentMission", "Diamonds", "Heal", "KillOne", "Rus", "nn", "shipin",
                                "Firsttime", "unlock", "PlayerRated", "result_gdpr", "VeinaKarta", "isFirst", "BGM_TYPE",
                                "BGM_VOLUME_TYPE"})
            prefs->setInt(key, 1);
        for (int i = 0; i < 25; ++i) prefs->setInt(std::to_string(i), i % 2);
        prefs->setFloat("volume", 1.f);
    }
    ~BenchStore() {
        prefs.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::unique_ptr<cf::Preferences> prefs;

private:
    std::string m_dir;
};

const std::string_view kHits[] = {"Diamonds", "currentMission", "12", "BGM_VOLUME_TYPE", "nn", "24", "Rus", "missions"};
const std::string_view kMisses[] = {"25", "Gold", "diamonds", "BGM_VOLUME", "click-counter-ShowOV", "x", "00", "heal"};

void BM_ReadHit(benchmark::State& state) {
    BenchStore store;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs->getInt(kHits[i++ & 7]));
}

void BM_ReadMiss(benchmark::State& state) {
    BenchStore store;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs->getInt(kMisses[i++ & 7], 6));
}

// Each write is timed on its own so the counters give the per-write median and
// the tail (WAL checkpoints), which an average over the loop would blur.
void BM_WriteInt(benchmark::State& state) {
    BenchStore store;
    std::vector<double> us;
    int value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store.prefs->setInt(kHits[value & 7], value);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++value;
    }
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
}

}  // namespace

BENCHMARK(BM_ReadHit)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadMiss)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteInt)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
