#include <gtest/gtest.h>

#include "GameProcess.h"
#include "StartedShell.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/SolitaireApplication.h"
#include "board/SolitaireSessionScript.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/MainThread.h"
#include "engine/PointerRouter.h"
#include "engine/Scene.h"
#include "engine/Script.h"
#include "engine/Tweens.h"
#include "engine/WorldTransform.h"
#include "engine/ui/EventSystem.h"
#include "model/Move.h"
#include "model/Stack.h"
#include "records/Connection.h"

namespace {

using Solitaire::Persistence::SQLite::Connection;

// A position of the play: what a file written at that moment must restore.
struct Position {
    int Moves = 0;
    int Batches = 0;
    std::string Cards;
};

std::string CardIds(const SolitaireSessionScript::Model& game) {
    std::string text;
    auto pile = [&text](const Solitaire::Common::Stack& stack) {
        for (const auto* cards : {&stack.FaceDown, &stack.FaceUp})
            for (const auto& card : *cards)
                text += (text.empty() ? "" : " ") + card.Id();
    };
    for (const auto& stack : game.Foundations)
        pile(*stack);
    for (const auto& stack : game.Tableau)
        pile(*stack);
    pile(*game.Waste);
    return text;
}

// Runs the game on the folder and kills it where the script takes its shot. False when it ended before.
bool RunGameAndKill(const fs::path& folder, const std::string& commands) {
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const std::string shot = fmt::format("shot /dev/fd/{}\n", KillPointDescriptor);
    const pid_t pid = StartGame(folder, WriteScript(folder, commands + shot + "quit\n"), fds[1]);
    close(fds[1]);
    char byte = 0;
    const bool reached = read(fds[0], &byte, 1) == 1;
    kill(pid, SIGKILL);
    Wait(pid);
    close(fds[0]);
    return reached;
}

// The executable's own scene in this process, started as the executable starts on a copy of the file the game
// left: it plays ahead of the game, so that the script knows where to tap and the test what each move leaves.
class Planner {
public:
    explicit Planner(const fs::path& gameFolder) {
        const fs::path ours = Engine::Application::PersistentDataPath();
        const std::string file = Connection::DatabaseFileName;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::remove(ours / (file + suffix));
            if (fs::exists(gameFolder / (file + suffix)))
                fs::copy_file(gameFolder / (file + suffix), ours / (file + suffix));
        }
        Engine::Input::Reset();
        SolitaireSessionScript::paused = false;
        SolitaireSessionScript::freezeTime = 0;
        Engine::PointerRouter::Reset();
        Engine::UI::EventSystem::Reset();
        Engine::Tweens::Reset();
        Connection::DestroyInstance();
        BuildDesktopShellScene();
        Run(Settle);
        session = SolitaireApplication::Instance()->session;
        positions.push_back(Now());
    }
    ~Planner() {
        Connection::DestroyInstance();
        Engine::Tweens::Reset();
        Engine::MainThread::Pump();
    }
    Planner(const Planner&) = delete;
    Planner& operator=(const Planner&) = delete;

    // Plays one move, a tap and a wait for it to settle: a top card the hint names, or else (or when that tap
    // moved nothing) the stock. False when nothing moved.
    bool PlayMove(bool stockOnly) {
        if (const auto card = stockOnly ? std::nullopt : HintedTopCard(); card && Tapped(*card))
            return true;
        return Tapped(WindowPoint(*session->WasteStack));
    }

    // The script of the play up to the tap of the given move, from the same start as here; taps that moved
    // nothing are in it too, as they ran here.
    std::string Script(size_t moves) const { return moves == 0 ? std::string(Settle) : scripts.at(moves - 1); }
    // positions[i]: after the first i moves.
    const std::vector<Position>& Positions() const { return positions; }

private:
    // The start-up waits its second for the remote settings that never come, then lays the board out.
    static constexpr const char* Settle = "wait 1s\nwait 2\n";
    static constexpr const char* Wait = "wait 1s\n";

    SolitaireSessionScript::Model& Game() const { return *session->game; }
    Position Now() const { return {Game().MoveCount, static_cast<int>(Game().History.size()), CardIds(Game())}; }

    std::optional<Engine::Vector2> HintedTopCard() const {
        for (const auto& hint : Game().Hint()) {
            const auto* move = dynamic_cast<const Solitaire::Games::Solitaire::Actions::Move*>(hint.get());
            if (!move)
                continue;
            Solitaire::Common::Card card;
            Solitaire::Common::Stack* destination = nullptr;
            int32_t offset = 0;
            move->GetMoveInfo(card, destination, offset);
            // A card under others shows only its top edge; the top card shows whole.
            const auto& source = Game().GetStackByCard(card);
            if (!source.FaceUp.empty() && source.FaceUp.back() == card)
                return WindowPoint(*session->GetCardObject(card));
        }
        return std::nullopt;
    }

    bool Tapped(Engine::Vector2 point) {
        const size_t before = Game().History.size();
        const std::string tap = Tap(point);
        Run(tap + Wait);
        script += tap;
        const bool moved = Game().History.size() == before + 1;
        if (moved) {
            scripts.push_back(script);
            positions.push_back(Now());
        }
        script += Wait;
        return moved;
    }

    static Engine::Vector2 WindowPoint(const Engine::GameObject& object) {
        const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(Engine::WorldPosition(object));
        return {screen[0], static_cast<float>(GameHeight) - screen[1]};
    }
    static std::string Tap(Engine::Vector2 point) { return fmt::format("tap {} {}\n", point.X, point.Y); }
    void Run(const std::string& commands) {
        driver.RunScript(Engine::Script::Parse(commands + "quit\n", "plan"), std::nullopt, false);
    }

    Engine::Scene scene;
    Engine::HeadlessBackend backend{GameWidth, GameHeight};
    Engine::Driver driver{backend, scene};
    Engine::ObjectHandle<SolitaireSessionScript> session;
    std::string script = Settle;
    // scripts[i]: up to the tap of move i + 1.
    std::vector<std::string> scripts;
    std::vector<Position> positions;
};

void ExpectStoredAt(const Stored& stored, const Position& position) {
    EXPECT_EQ(stored.Moves, position.Moves);
    EXPECT_EQ(stored.Batches, position.Batches);
    EXPECT_EQ(stored.Cards, position.Cards);
}

fs::path GameFolder() {
    const fs::path folder = fs::path(Engine::Application::PersistentDataPath()) / "game";
    fs::create_directories(folder);
    return folder;
}

// Killed during the deal animation, the file holds the dealt game or none; the next start resumes it, or deals
// anew when there is none. Either way a game is stored once the deal has run.
Stored DealtGame(const fs::path& folder) {
    EXPECT_TRUE(RunGameAndKill(folder, "wait 1s\nwait 20\n"));
    const std::optional<Stored> killedInDeal = ReadStored(folder);
    if (killedInDeal) {
        EXPECT_EQ(killedInDeal->Batches, 0);
    }
    EXPECT_EQ(RunGame(folder, "wait 3s\nquit\n"), 0);
    const std::optional<Stored> dealt = ReadStored(folder);
    EXPECT_TRUE(dealt);
    if (!dealt)
        return {};
    if (killedInDeal) {
        EXPECT_EQ(dealt->Deck, killedInDeal->Deck) << "the next start dealt anew instead of resuming";
    }
    return *dealt;
}

// Each run is killed after the given move of its play, just after the tap, when its writes may still be on their
// way to the file, and the next run starts on the file the kill left. The file must restore the game at a point of
// the play: the same deck, the piles, moves and history of the position after some move up to the killed one.
TEST(KilledGameTest, EachStartResumesTheGameThatTheKilledRunLeftAtAPointOfItsPlay) {
    const fs::path folder = GameFolder();
    const Stored dealt = DealtGame(folder);
    ASSERT_FALSE(dealt.Deck.empty());
    Stored stored = dealt;
    for (const size_t killedAt : {1u, 4u, 2u, 6u, 3u}) {
        const std::string where = fmt::format("killed after move {} from {} batches", killedAt, stored.Batches);
        std::vector<Position> positions;
        std::string script;
        {
            Planner planner(folder);
            ASSERT_EQ(planner.Positions()[0].Cards, stored.Cards) << where << ": the planner resumed elsewhere";
            for (size_t move = 0; move < killedAt; ++move)
                ASSERT_TRUE(planner.PlayMove(move % 2 == 1)) << where << ": no move " << move;
            positions = planner.Positions();
            script = planner.Script(killedAt);
        }
        ASSERT_TRUE(RunGameAndKill(folder, script)) << where << ": the game ended before the kill";
        const std::optional<Stored> after = ReadStored(folder);
        ASSERT_TRUE(after) << where << ": no game stored";
        EXPECT_EQ(after->Deck, dealt.Deck) << where << ": a new deal";
        const int played = after->Batches - stored.Batches;
        ASSERT_TRUE(played >= 0 && played <= static_cast<int>(killedAt)) << where << ": " << after->Batches;
        ExpectStoredAt(*after, positions[played]);
        stored = *after;
    }
}

// The script quits right after the last tap: a player who leaves at once keeps the last move too.
TEST(KilledGameTest, TwelveStockTapsLeaveTwelveMoreHistoryBatches) {
    const fs::path folder = GameFolder();
    const Stored dealt = DealtGame(folder);
    ASSERT_FALSE(dealt.Deck.empty());
    std::vector<Position> positions;
    std::string script;
    {
        Planner planner(folder);
        for (int tap = 0; tap < 12; ++tap)
            ASSERT_TRUE(planner.PlayMove(true)) << "tap " << tap;
        positions = planner.Positions();
        script = planner.Script(12);
    }
    ASSERT_EQ(RunGame(folder, script + "quit\n"), 0);
    const std::optional<Stored> after = ReadStored(folder);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Deck, dealt.Deck);
    EXPECT_EQ(after->Batches, dealt.Batches + 12);
    ExpectStoredAt(*after, positions.back());
}

} // namespace
