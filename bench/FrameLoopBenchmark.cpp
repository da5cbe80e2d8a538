#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Clock.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"

namespace {

// A component with per-frame work and a routine that wakes every frame, as board views and timers have.
class Busy : public Engine::Component {
public:
    int Updates = 0;
    int Ticks = 0;

protected:
    void Awake() override { StartRoutine(Tick()); }
    void Update() override { ++Updates; }

private:
    Engine::Routine Tick() {
        for (;;) {
            co_await Engine::NextFrame();
            ++Ticks;
        }
    }
};

// Objects of ten components each, one routine per component.
void Frame(benchmark::State& state) {
    Engine::Clock::UseManual(Engine::Clock::UtcTime{});
    Engine::Clock::Reset();
    Engine::Scene scene;
    Engine::Loop loop{scene};
    const auto components = state.range(0);
    scene.Load([components] {
        for (int64_t object = 0; object < components / 10; ++object) {
            Engine::GameObject& created = Engine::GameObject::Create("Object");
            for (int i = 0; i < 10; ++i)
                created.AddComponent<Busy>();
        }
    });
    loop.RunFrames(1);
    for (auto _ : state)
        loop.RunFrames(1);
    state.counters["components"] = static_cast<double>(components);
    state.counters["per_component_ns"] = benchmark::Counter(
        static_cast<double>(components), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Frame)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// An empty frame in which a preference changes, as a setting toggled or a counter kept every frame: the cost
// of the store's write averaged over the frames.
void FrameWithAPreferenceChange(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();
    setenv("SOLITAIRE_DATA_DIR", mkdtemp(folder.data()), 1);
    Engine::Clock::UseManual(Engine::Clock::UtcTime{});
    Engine::Clock::Reset();
    Engine::PlayerPrefs::Reload();
    Engine::Scene scene;
    Engine::Loop loop{scene};
    int value = 0;
    for (auto _ : state) {
        Engine::PlayerPrefs::SetInt("Counter", ++value);
        loop.RunFrames(1);
    }
    Engine::PlayerPrefs::Reload();
    std::filesystem::remove_all(folder);
}
BENCHMARK(FrameWithAPreferenceChange)->Unit(benchmark::kMicrosecond);

} // namespace
