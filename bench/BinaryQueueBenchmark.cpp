#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/storage/BinaryQueue.h"

namespace {

std::filesystem::path QueuePath() {
    return std::filesystem::temp_directory_path() / ("bench_binary_queue_" + std::to_string(::getpid()));
}

// Event-sized records: 200 to 500 bytes of JSON-like text.
std::string EventRecord(int size) { return std::string(static_cast<size_t>(size), 'e'); }

// Appends to a queue that has room: the steady state of the event log.
void BM_AddEventRecord(benchmark::State& state) {
    const auto path = QueuePath();
    std::filesystem::remove(path);
    const bool forceFlush = state.range(0) != 0;
    Velmora::BinaryQueue queue(forceFlush, path.string());
    queue.Initialize();
    const std::string records[] = {EventRecord(200), EventRecord(350), EventRecord(500)};
    int64_t added = 0;
    for (auto _ : state) {
        queue.Add(records[added % 3]);
        ++added;
        // Keep the queue small, as uploads do, so the run measures appends rather than doubling.
        if (added % 100 == 0) {
            state.PauseTiming();
            queue.Dequeue(100);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(added);
    std::filesystem::remove(path);
}
BENCHMARK(BM_AddEventRecord)->Arg(1)->Arg(0)->ArgName("forceFlush");

// Appends that keep wrapping around the ring (dequeue in step, so the area never doubles).
void BM_AddWrapping(benchmark::State& state) {
    const auto path = QueuePath();
    std::filesystem::remove(path);
    Velmora::BinaryQueue queue(true, path.string());
    queue.Initialize();
    const std::string record = EventRecord(350);
    int64_t added = 0;
    for (auto _ : state) {
        queue.Add(record);
        ++added;
        if (added > 200) {
            queue.Dequeue(1);
        }
    }
    state.SetItemsProcessed(added);
    state.counters["ringed"] = queue.Ringed() ? 1 : 0;
    std::filesystem::remove(path);
}
BENCHMARK(BM_AddWrapping);

// A fresh queue filled until it has doubled several times: the appends include the expansions.
void BM_FillWithExpansion(benchmark::State& state) {
    const auto path = QueuePath();
    const std::string record = EventRecord(350);
    const int64_t count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        Velmora::BinaryQueue queue(true, path.string());
        queue.Initialize();
        state.ResumeTiming();
        for (int64_t i = 0; i < count; ++i) {
            queue.Add(record);
        }
        benchmark::DoNotOptimize(queue.TotalFileSize());
    }
    state.SetItemsProcessed(state.iterations() * count);
    std::filesystem::remove(path);
}
BENCHMARK(BM_FillWithExpansion)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
