#include <benchmark/benchmark.h>

#include "RecordsBenchSupport.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "host/DesktopPlugins.h"
#include "platform/core/SDK.h"
#include "platform/native/IDFAHelper.h"

namespace {

// The platform's whole start-up as a second start runs it: the stored preferences read back, the host object,
// the daily store's first check and every service's start, in a fresh scene each time.
void BM_PlatformStartUp(benchmark::State& state) {
    const RecordsBench::DataFolder folder;
    Host::RegisterDesktopPlugins();
    for (auto _ : state) {
        Engine::PlayerPrefs::Reload();
        Engine::Scene scene;
        // The missing server configuration is reported at every start.
        const Engine::LogCapture quiet;
        Velmora::SDK::Init(std::nullopt);
        Engine::MainThread::Pump();
        Engine::PlayerPrefs::Save();
        state.PauseTiming();
        Velmora::SDK::UnitTestCleanup();
        Velmora::IDFAHelper::UnitTestCleanup();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlatformStartUp)->Unit(benchmark::kMicrosecond);

} // namespace
