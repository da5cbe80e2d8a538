#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "FrameTimes.h"
#include "RecordsBenchSupport.h"
#include "app/common/LooksScene.h"
#include "board/BoardScene.h"
#include "board/SolitaireSessionScript.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"
#include "engine/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "platform/config/RemoteConfig.h"
#include "platform/core/SDKCore.h"

namespace {

using Engine::GameObject;
using Solitaire::Common::Card;
using Solitaire::Common::Denomination;
using Solitaire::Common::Suit;

// Every suit on its foundation up to the Eight, the Nines to the Kings in four open runs: twenty moves to the win.
std::shared_ptr<Solitaire::Persistence::GameState::Game> AlmostWon() {
    const Solitaire::Common::Deck deck = Solitaire::Common::Deck::GetRandomDeck(0);
    RecordsBench::Game game(deck, nullptr, false);
    for (const auto& [name, pile] : game.IndexedStacks) {
        pile->FaceDown.clear();
        pile->FaceUp.clear();
    }
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs};
    for (size_t i = 0; i < 4; ++i) {
        game.Foundations[i]->FaceUp.push_back({suits[i], Denomination::Ace});
        for (int d = 2; d <= 8; ++d)
            game.Foundations[i]->FaceUp.push_back({suits[i], static_cast<Denomination>(d)});
        for (int d = 13; d >= 9; --d)
            game.Tableau[i]->FaceUp.push_back(
                {suits[(i + static_cast<size_t>(13 - d)) % 4], static_cast<Denomination>(d)});
    }
    for (const auto& [name, pile] : game.IndexedStacks)
        pile->Entity();
    return game.entity;
}

// The board in the window's scene: the camera, the interface root with the looks and the table, drawn into the
// headless frame in memory every frame.
struct Board {
    RecordsBench::DataFolder folder;
    Engine::Scene scene;
    Engine::HeadlessBackend backend{720, 1280};
    Engine::Loop loop{scene};
    SolitaireSessionScript* session = nullptr;

    Board() {
        Engine::Clock::UseManual(Engine::Clock::UtcTime{});
        Engine::Clock::Reset();
        Engine::Tweens::Reset();
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.LocalPosition = {0, 0, -10};
        cameraObject.AddComponent<Engine::Camera>().IsMain = true;
        GameObject& panel = GameObject::Create("UI Panel");
        panel.AddComponent<Engine::UI::RectTransform>();
        panel.AddComponent<Engine::UI::Canvas>();
        auto& scaler = panel.AddComponent<Engine::UI::CanvasScaler>();
        scaler.ReferenceResolution = {720, 1280};
        scaler.MatchWidthOrHeight = 0.5f;
        AddLooks(panel);
        AddBoard(panel);
        session = &MakeSession();
    }
    ~Board() {
        Engine::Tweens::Reset();
        Velmora::SDKCore::UnitTestCleanup();
    }

    void Frame() {
        Engine::Input::BeginFrame();
        loop.RunFrames(1);
        Engine::MainThread::Pump();
        Engine::SceneRenderer::Render(scene, backend.Frame());
        backend.Present();
    }
};

// Every frame of the animation timed on its own: the counters give the median and the 99th percentile frame.
void Measure(benchmark::State& state, const std::function<void(Board&)>& start, int frames) {
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        Board board;
        start(board);
        state.ResumeTiming();
        for (int frame = 0; frame < frames; ++frame) {
            times.Start();
            board.Frame();
            times.Stop();
        }
    }
    times.Report(state);
}

// The twenty steps at their cadence, three times faster, up to the win.
void AutocompletePlayback(benchmark::State& state) {
    Measure(
        state,
        [](Board& board) {
            board.session->ResumeGame(AlmostWon());
            board.Frame();
            board.session->OnAutocompleteClick();
        },
        110);
}

// A hint of two moves: out and back, four seconds.
void HintFlights(benchmark::State& state) {
    Measure(
        state,
        [](Board& board) {
            board.session->NewGame(Solitaire::Common::Deck::GetRandomDeck(11));
            board.Frame();
            board.session->ShowHint();
        },
        240);
}

// The shuffle of a dealt board: shift, merge, split and return.
void ShuffleAnimation(benchmark::State& state) {
    Measure(
        state,
        [](Board& board) {
            Velmora::SDKCore::RemoteConfig().NewValuesFetched({{"shuffle_group", "free"}});
            board.session->NewGame(Solitaire::Common::Deck::GetRandomDeck(5));
            board.Frame();
            board.session->TryShuffle();
        },
        330);
}

// The same board at rest, for comparison: what every frame costs without an animation.
void BoardAtRest(benchmark::State& state) {
    Measure(
        state,
        [](Board& board) {
            board.session->NewGame(Solitaire::Common::Deck::GetRandomDeck(11));
            board.Frame();
        },
        110);
}

BENCHMARK(BoardAtRest)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(AutocompletePlayback)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(HintFlights)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ShuffleAnimation)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
