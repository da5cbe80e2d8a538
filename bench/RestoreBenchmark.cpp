/*
 * Times loading a saved game back from the database. The setup plays until the history holds the
 * requested number of entries, waits for the writer and drops the played game. The loop then
 * rebuilds the game from the stored state alone.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "RecordsBenchSupport.h"
#include "engine/MainThread.h"
#include "records/DatabaseManager.h"
#include "records/Snapshot.h"

namespace {

using namespace RecordsBench;

// Reads the running game with its undo history from the file and rebuilds the game, as the start-up resume
// does.
void BM_RestoreRunningGame(benchmark::State& state) {
    const DataFolder folder;
    const auto batches = static_cast<size_t>(state.range(0));
    {
        auto game = NewGame(std::make_shared<Solitaire::Games::Solitaire::Persistence::DatabaseManager>());
        while (game->History.size() < batches)
            PlayOperation(*game);
        // The writes are only queued while playing, so without a completed flush the loop could
        // read a history that lacks its last entries.
        if (!Connection::Instance().Flush(std::chrono::seconds{30})) {
            state.SkipWithError("the writer did not catch up");
            return;
        }
        Engine::MainThread::Pump();
    }
    for (auto _ : state) {
        auto restored = Game::Deserialize(Solitaire::Persistence::GameState::Snapshot::GetLastGame());
        // A shortened history would make the restore look cheaper than it is.
        if (restored->History.size() != batches)
            state.SkipWithError("the history was not restored whole");
        benchmark::DoNotOptimize(restored);
    }
}
BENCHMARK(BM_RestoreRunningGame)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
