// records-tool play --data-dir DIR --seed S --moves N [--pause-ms M]
//   Plays N legal operations of generated draw-one games through the real persistence manager and writer
//   thread, from seed S on: the first hint's move when there is one, else a deal from the stock, else a recycle
//   when the last pass through the stock moved a card; a won game is recorded, a stuck one recorded as lost, and
//   the next seed's game starts. Prints one line per event, flushed at once:
//     "game SEED DECK" when a game starts,
//     "committed SEED MOVES" once the writes of an operation that left MOVES moves are in the file,
//     "won SEED" / "abandoned SEED" when a game ends, and "done OPERATIONS" at the end.
// records-tool check --data-dir DIR
//   Restores the running game from the file and prints "DECK MOVES BATCHES" and the 52 card ids of the piles
//   (foundations, tableau, waste; face down first) on one line. Exit status 1 when nothing can be restored.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "engine/Application.h"
#include "engine/MainThread.h"
#include "model/Move.h"
#include "model/Solitaire.h"
#include "model/Stack.h"
#include "records/Connection.h"
#include "records/DatabaseManager.h"
#include "records/Snapshot.h"

namespace {

using Game = Solitaire::Games::Solitaire::Solitaire;
using Solitaire::Games::Solitaire::Persistence::DatabaseManager;
using Solitaire::Persistence::GameState::Snapshot;
using Solitaire::Persistence::SQLite::Connection;

// A hint engine may send cards back and forth; a game this long counts as stuck.
constexpr int MaxOperationsPerGame = 500;
constexpr auto FlushBound = std::chrono::seconds{30};

int Usage() {
    std::fputs("usage: records-tool play --data-dir DIR --seed S --moves N [--pause-ms M]\n"
               "       records-tool check --data-dir DIR\n",
               stderr);
    return 2;
}

bool ParseInt(std::string_view text, int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// The writer thread prints too; one call per line keeps the lines whole.
void PrintLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::unique_ptr<Game> NewGame(int32_t seed) {
    auto game = std::make_unique<Game>(Game::GenerateSolvableDeck(seed), nullptr, false);
    game->DealCards();
    game->ReplacePersistenceManager(std::make_shared<DatabaseManager>());
    PrintLine("game " + std::to_string(seed) + " " + game->Deck.SerializeToString());
    return game;
}

class Player {
public:
    explicit Player(int32_t seed) : seed(seed), game(NewGame(seed)) {}

    void PlayOne() {
        if (!Step()) {
            game->TriggerGameLost();
            NextGame("abandoned");
            Step();
        }
        ++operations;
        ReportCommit();
        if (game->Won)
            NextGame("won");
    }

private:
    int32_t seed;
    std::unique_ptr<Game> game;
    int operations = 0;
    bool movedSinceRecycle = true;

    // One player operation; false when the game is stuck.
    bool Step() {
        if (operations >= MaxOperationsPerGame)
            return false;
        const auto hints = game->Hint();
        if (!hints.empty()) {
            if (const auto* move = dynamic_cast<const Solitaire::Games::Solitaire::Actions::Move*>(hints[0].get())) {
                Solitaire::Common::Card card;
                Solitaire::Common::Stack* destination = nullptr;
                int32_t offset = 0;
                move->GetMoveInfo(card, destination, offset);
                game->MoveCardOntoStack(card, *destination);
                movedSinceRecycle = true;
                return true;
            }
        }
        // Any other hint is a deal from the stock.
        if (!game->Waste->FaceDown.empty()) {
            game->DealCardsFromWasteStack();
            return true;
        }
        if (!game->Waste->FaceUp.empty() && movedSinceRecycle && game->CanRotateStack()) {
            movedSinceRecycle = false;
            return game->RotateWasteStack();
        }
        return false;
    }

    void NextGame(const char* outcome) {
        PrintLine(std::string(outcome) + " " + std::to_string(seed));
        Snapshot::Cleanup();
        ++seed;
        game = NewGame(seed);
        operations = 0;
        movedSinceRecycle = true;
    }

    // Queued behind the operation's writes, so it commits in their pass.
    void ReportCommit() {
        Connection::Instance().Schedule(
            [line = "committed " + std::to_string(seed) + " " + std::to_string(game->MoveCount)] {
                Connection::Instance().OnCommit([line] { PrintLine(line); });
            },
            "records-tool", "ReportCommit");
    }
};

int Play(int32_t seed, int32_t moves, int32_t pauseMs) {
    // A snapshot left by an earlier run is dropped, as a new game would.
    Snapshot::Cleanup();
    Player player(seed);
    for (int32_t i = 0; i < moves; ++i) {
        player.PlayOne();
        Engine::MainThread::Pump();
        Connection::Instance().ExecuteMainThreadActionsOnce();
        if (pauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds{pauseMs});
    }
    const bool flushed = Connection::Instance().Flush(FlushBound);
    Connection::DestroyInstance();
    PrintLine("done " + std::to_string(moves));
    return flushed ? 0 : 1;
}

int Check() {
    std::unique_ptr<Game> game;
    try {
        const auto entity = Snapshot::GetLastGame();
        if (!entity) {
            std::fputs("no running game stored\n", stderr);
            return 1;
        }
        game = Game::Deserialize(entity);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the running game cannot be restored: %s\n", error.what());
        return 1;
    }
    std::string line = game->Deck.SerializeToString() + " " + std::to_string(game->MoveCount) + " " +
                       std::to_string(game->History.size());
    auto addPile = [&line](const Solitaire::Common::Stack& pile) {
        for (const auto* cards : {&pile.FaceDown, &pile.FaceUp})
            for (const auto& card : *cards)
                line += " " + card.Id();
    };
    for (const auto& pile : game->Foundations)
        addPile(*pile);
    for (const auto& pile : game->Tableau)
        addPile(*pile);
    addPile(*game->Waste);
    PrintLine(line);
    Connection::DestroyInstance();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !Engine::Application::Init(argc, argv))
        return Usage();
    const std::string_view command = argv[1];
    int32_t seed = 0;
    int32_t moves = -1;
    int32_t pauseMs = 0;
    bool dataDir = false;
    for (int i = 2; i < argc; i += 2) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const std::string_view value = argv[i + 1];
        bool parsed = true;
        if (option == "--data-dir")
            dataDir = true;
        else if (option == "--seed" && command == "play")
            parsed = ParseInt(value, seed);
        else if (option == "--moves" && command == "play")
            parsed = ParseInt(value, moves) && moves >= 0;
        else if (option == "--pause-ms" && command == "play")
            parsed = ParseInt(value, pauseMs) && pauseMs >= 0;
        else
            parsed = false;
        if (!parsed)
            return Usage();
    }
    if (!dataDir)
        return Usage();
    if (command == "play" && moves >= 0)
        return Play(seed, moves, pauseMs);
    if (command == "check")
        return Check();
    return Usage();
}
