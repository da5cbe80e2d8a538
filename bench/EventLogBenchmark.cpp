#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "engine/TaskCompletionSource.h"
#include "platform/analytics/VelmoraAnalyticsTracker.h"

namespace {

// A server whose handshake never comes: every event stays queued, so each call is one append and nothing else.
class UnreachedServer : public Velmora::IEventLogServer {
public:
    Engine::Task<void> WaitForHandshake() override { return never.Task(); }
    Engine::Task<bool> PostEvents(std::string_view) override { return never.Task(); }
    std::string Token() const override { return {}; }

private:
    Engine::TaskCompletionSource<bool> never;
};

// One game event, as a move report: name, screen, argument and a small payload.
Velmora::Event MoveEvent() {
    Velmora::Event e;
    e.Name = "Game_Move";
    e.GameType = "klondike_draw_three";
    e.ScreenName = "Game";
    e.ArgumentType = "move";
    e.ArgumentValue = "tableau_to_foundation";
    e.PayloadObject = std::make_shared<const Velmora::ObjectPayload>(Velmora::ObjectPayload{
        {"moves", 42}, {"score", 1250}, {"elapsed_seconds", 187.5}, {"undo_used", false}, {"deal", "a1b2c3d4"}});
    return e;
}

// Logging one event: the record's JSON, its queue-file record, the append and the flushed header. Each call is
// timed on its own; the median is reported in microseconds.
void BM_LogEventAppendsToQueueFile(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("bench_event_log_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    setenv("SOLITAIRE_DATA_DIR", folder.c_str(), 1);
    Engine::PlayerPrefs::Reload();
    const Velmora::Event e = MoveEvent();
    std::vector<double> microseconds;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(folder / std::string(Velmora::VelmoraAnalyticsTracker::QueueFileName));
        Velmora::VelmoraAnalyticsTracker::Services services;
        services.Server = std::make_shared<UnreachedServer>();
        auto tracker = std::make_unique<Velmora::VelmoraAnalyticsTracker>(services);
        tracker->Init();
        state.ResumeTiming();
        // A long game's worth of events, so the file doubles a few times as it does in play.
        for (int i = 0; i < 2000; ++i) {
            const auto start = std::chrono::steady_clock::now();
            tracker->LogEvent(e);
            microseconds.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        tracker.reset();
        Engine::MainThread::Pump();
        state.ResumeTiming();
    }
    std::nth_element(microseconds.begin(), microseconds.begin() + microseconds.size() / 2, microseconds.end());
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
    state.SetItemsProcessed(static_cast<int64_t>(microseconds.size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LogEventAppendsToQueueFile)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
