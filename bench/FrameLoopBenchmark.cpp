#include <benchmark/benchmark.h>

#include "engine/Clock.h"
#include "engine/Loop.h"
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

} // namespace
