#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

// The CPU time of each frame timed on its own, so the counters give the median and the 99th percentile frame.
class FrameTimes {
public:
    void Start() { start = CpuMilliseconds(); }
    void Stop() { frames.push_back(CpuMilliseconds() - start); }

    void Report(benchmark::State& state) {
        std::sort(frames.begin(), frames.end());
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    }

private:
    static double CpuMilliseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    }

    std::vector<double> frames;
    double start = 0;
};
