#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "RecordsBenchSupport.h"
#include "engine/MainThread.h"
#include "records/DatabaseManager.h"

namespace {

using namespace RecordsBench;
using Solitaire::Games::Solitaire::Persistence::DatabaseManager;
using Solitaire::Games::Solitaire::Persistence::Manager;

// Main-thread time of one player operation: the model's work and its persistence calls, which only queue the
// writes. Run with the do-nothing manager as well, the difference is the cost of the persistence calls.
template <class PersistenceManager>
void BM_PlayerOperation(benchmark::State& state) {
    const DataFolder folder;
    auto game = NewGame(std::make_shared<PersistenceManager>());
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PlayOperation(*game);
        const double milliseconds = MillisecondsSince(start);
        state.SetIterationTime(milliseconds / 1000);
        samples.push_back(milliseconds * 1000);
        // The frame loop ends the turn, which hands the operation's writes to the writer.
        Engine::MainThread::Pump();
    }
    state.counters["median_us"] = Percentile(samples, 0.5);
    state.counters["p99_us"] = Percentile(samples, 0.99);
    Connection::Instance().Flush(std::chrono::seconds{30});
}
BENCHMARK(BM_PlayerOperation<DatabaseManager>)->Iterations(20'000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerOperation<Manager::Dummy>)->Iterations(20'000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
