/*
 * Measures the main thread's CPU time for one interface frame, once with the widgets left alone
 * and once with each label's text replaced. Both benchmarks go through Measure, which builds one
 * Screen, then times its Frame calls with FrameTimes and reports the median and 99th percentile.
 * The difference between the two results is the cost of new text: setting it, and the layout and
 * drawing that follow from it.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "engine/Clock.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::GameObject;
using namespace Engine::UI;

constexpr int Rows = 50;

RectTransform& AddRect(const std::string& name, GameObject& parent) {
    return GameObject::Create(name, &parent).AddComponent<RectTransform>();
}

Label& AddLabel(const std::string& name, GameObject& parent, const std::string& text) {
    auto& label = AddRect(name, parent).Object().AddComponent<Label>();
    label.SetFontSize(16);
    label.SetText(text);
    label.Color = {0.1f, 0.1f, 0.1f, 1};
    return label;
}

// A 720 x 1280 screen of 200 widgets: 50 rows of a button with its caption, a label and two images, rows
// stacked by a vertical group, each row laid out by a horizontal group. 100 labels in all.
struct Screen {
    // The loop holds on to this scene, so the scene is declared first: it is built before the loop
    // and destroyed after it.
    Engine::Scene scene;
    Engine::HeadlessBackend backend{720, 1280};
    Engine::Loop loop{scene};
    // Borrowed pointers to the labels on the scene's objects, two per row, kept so that Measure
    // can rewrite them without a search.
    std::vector<Label*> labels;

    Screen() {
        Engine::Clock::UseManual(Engine::Clock::UtcTime{});
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        root.AddComponent<GraphicRaycaster>();
        auto& scaler = root.AddComponent<CanvasScaler>();
        scaler.ReferenceResolution = {720, 1280};
        scaler.MatchWidthOrHeight = 0.5f;
        root.AddComponent<Image>().Color = {0.9f, 0.9f, 0.85f, 1};

        auto& list = AddRect("List", root);
        list.Stretch();
        auto& rows = list.Object().AddComponent<VerticalLayoutGroup>();
        rows.SetPadding({8, 8, 8, 8});
        rows.SetSpacing(1);
        rows.SetChildControlWidth(true);
        rows.SetChildControlHeight(true);
        // Rows keep their preferred height instead of sharing out the spare space: 50 rows of 24,
        // 49 gaps of 1 and 16 of padding make 1265, which fits the 1280 screen.
        rows.SetChildForceExpandHeight(false);
        for (int i = 0; i < Rows; ++i) {
            auto& row = AddRect("Row", list.Object());
            row.Object().AddComponent<LayoutElement>().SetPreferredHeight(24);
            auto& cells = row.Object().AddComponent<HorizontalLayoutGroup>();
            cells.SetSpacing(4);
            cells.SetChildControlWidth(true);
            cells.SetChildControlHeight(true);

            auto& button = AddRect("Button", row.Object());
            button.Object().AddComponent<Image>().Color = {0.2f, 0.4f, 0.8f, 1};
            button.Object().AddComponent<Button>();
            labels.push_back(&AddLabel("Caption", button.Object(), "Play " + std::to_string(i)));
            // The caption is a child of the button, not of the row, so the row's group doesn't
            // place it; it has to stretch over the button itself.
            labels.back()->Transform()->Stretch();
            labels.push_back(&AddLabel("Score", row.Object(), "Score " + std::to_string(i * 100)));
            AddRect("Icon", row.Object()).Object().AddComponent<Image>().Color = {0.8f, 0.2f, 0.2f, 1};
            AddRect("Badge", row.Object()).Object().AddComponent<Image>().Color = {0.2f, 0.7f, 0.3f, 1};
        }
        // The first frame runs here, before any timing starts, so the initial layout and draw stay
        // out of the samples.
        Frame();
    }

    // Update and layout (the loop's frame), then the draw into the headless frame in memory.
    void Frame() {
        Engine::Input::BeginFrame();
        loop.RunFrames(1);
        Engine::SceneRenderer::Render(scene, backend.Frame());
        backend.Present();
    }
};

void Measure(benchmark::State& state, bool changeLabels) {
    Screen screen;
    FrameTimes frames;
    int64_t change = 0;
    for (auto _ : state) {
        // The clock starts before the texts change, so the SetText calls count as part of the
        // frame.
        frames.Start();
        if (changeLabels) {
            // A number that grows every frame gives each label a text it didn't have: the first is
            // "Score 1", while the rows start at "Score 0", "Score 100" and so on.
            ++change;
            for (Label* label : screen.labels)
                label->SetText("Score " + std::to_string(change));
        }
        screen.Frame();
        frames.Stop();
    }
    frames.Report(state);
}

void CanvasFrameUnchanged(benchmark::State& state) { Measure(state, false); }
void CanvasFrameEveryLabelChanged(benchmark::State& state) { Measure(state, true); }

BENCHMARK(CanvasFrameUnchanged)->Iterations(500)->Unit(benchmark::kMillisecond);
// With 200 samples the 99th percentile is index 198 of the sorted times, the second slowest frame.
BENCHMARK(CanvasFrameEveryLabelChanged)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
