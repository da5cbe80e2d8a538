#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "RecordsBenchSupport.h"
#include "engine/MainThread.h"
#include "records/DatabaseManager.h"

namespace {

using namespace RecordsBench;

constexpr int Moves = 10'000;
// A fast player: two operations a millisecond keeps a few dozen moves in every writer pass.
constexpr auto PauseBetweenMoves = std::chrono::microseconds{500};

// Time from the scheduling of a move's writes to the commit of the pass that stored them.
void BM_ScheduleToCommit(benchmark::State& state) {
    for (auto _ : state) {
        const DataFolder folder;
        auto game = NewGame(std::make_shared<Solitaire::Games::Solitaire::Persistence::DatabaseManager>());
        Connection& connection = Connection::Instance();
        connection.Flush(std::chrono::seconds{10});
        auto latencies = std::make_shared<std::vector<double>>();
        latencies->reserve(Moves);
        auto mutex = std::make_shared<std::mutex>();
        for (int move = 0; move < Moves; ++move) {
            const auto scheduled = std::chrono::steady_clock::now();
            PlayOperation(*game);
            // Queued behind the move's writes, so it commits in their pass.
            connection.Schedule([latencies, mutex, scheduled] {
                Connection::Instance().OnCommit([latencies, mutex, scheduled] {
                    const std::lock_guard lock(*mutex);
                    latencies->push_back(MillisecondsSince(scheduled));
                });
            });
            Engine::MainThread::Pump();
            std::this_thread::sleep_for(PauseBetweenMoves);
        }
        if (!connection.Flush(std::chrono::seconds{30}))
            state.SkipWithError("the writer did not catch up");
        const std::lock_guard lock(*mutex);
        state.counters["median_ms"] = Percentile(*latencies, 0.5);
        state.counters["p99_ms"] = Percentile(*latencies, 0.99);
        state.counters["max_ms"] = Percentile(*latencies, 1.0);
    }
}
BENCHMARK(BM_ScheduleToCommit)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
