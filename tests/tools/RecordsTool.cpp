// records-tool play --data-dir DIR --seed S --moves N [--pause-ms M] [--fault KIND:OPERATION:COUNT]...
//   Plays N legal operations of generated draw-one games through the real persistence manager and writer
//   thread, from seed S on: the first hint's move when there is one, else a deal from the stock, else a recycle
//   when the last pass through the stock moved a card; a won game is recorded, a stuck one recorded as lost, and
//   the next seed's game starts. Prints one line per event, flushed at once:
//     "game SEED DECK" when a game starts,
//     "committed SEED MOVES" once the writes of an operation that left MOVES moves are in the file,
//     "won SEED" / "abandoned SEED" when a game ends, and "done OPERATIONS" at the end.
//   --fault makes the next COUNT writes fail from operation OPERATION on, as a disk that fills for a moment
//   (KIND "full"), a read-only moment ("readonly"), an I/O error ("ioerror") or a file that cannot be opened
//   ("cantopen"); it may be given several times.
// records-tool check --data-dir DIR
//   Restores the running game from the file and prints "DECK MOVES BATCHES" and the 52 card ids of the piles
//   (foundations, tableau, waste; face down first) on one line, then undoes the whole history. Exit status 1
//   when nothing can be restored, when an undo fails or when the undone game differs from a fresh deal.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "FaultVfs.h"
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
    std::fputs("usage: records-tool play --data-dir DIR --seed S --moves N [--pause-ms M] "
               "[--fault full|readonly|ioerror|cantopen:OPERATION:COUNT]...\n"
               "       records-tool check --data-dir DIR\n",
               stderr);
    return 2;
}

bool ParseInt(std::string_view text, int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

struct PlannedFault {
    FaultVfs::Fault Fault = FaultVfs::Fault::DiskFull;
    int32_t Operation = 0;
    int32_t Count = 0;
};

bool ParseFault(std::string_view text, PlannedFault& fault) {
    const size_t first = text.find(':');
    const size_t second = text.find(':', first == std::string_view::npos ? first : first + 1);
    if (second == std::string_view::npos)
        return false;
    const std::string_view kind = text.substr(0, first);
    if (kind == "full")
        fault.Fault = FaultVfs::Fault::DiskFull;
    else if (kind == "readonly")
        fault.Fault = FaultVfs::Fault::ReadOnly;
    else if (kind == "ioerror")
        fault.Fault = FaultVfs::Fault::IoError;
    else if (kind == "cantopen")
        fault.Fault = FaultVfs::Fault::CannotOpen;
    else
        return false;
    return ParseInt(text.substr(first + 1, second - first - 1), fault.Operation) &&
           ParseInt(text.substr(second + 1), fault.Count) && fault.Count >= 0;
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

int Play(int32_t seed, int32_t moves, int32_t pauseMs, const std::vector<PlannedFault>& faults) {
    // A snapshot left by an earlier run is dropped, as a new game would.
    Snapshot::Cleanup();
    Player player(seed);
    for (int32_t i = 0; i < moves; ++i) {
        for (const PlannedFault& fault : faults)
            if (fault.Operation == i)
                FaultVfs::Fail(fault.Fault, fault.Count);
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

// The face-down and face-up card lists of the foundations, the tableau and the waste, in that order.
template <class Visit>
void ForEachCardList(const Game& game, Visit visit) {
    auto pile = [&visit](const Solitaire::Common::Stack& stack) {
        visit(stack.FaceDown);
        visit(stack.FaceUp);
    };
    for (const auto& stack : game.Foundations)
        pile(*stack);
    for (const auto& stack : game.Tableau)
        pile(*stack);
    pile(*game.Waste);
}

std::string Piles(const Game& game) {
    std::string text;
    ForEachCardList(game, [&text](const std::vector<Solitaire::Common::Card>& cards) {
        for (const auto& card : cards)
            text += " " + card.Id();
        text += " |";
    });
    return text;
}

// Undoes every history entry; the piles must then be those of a fresh deal of the deck.
bool UndoesToItsDeal(Game& game) {
    try {
        while (!game.History.empty())
            game.Undo();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "undo failed with %zu entries left: %s\n", game.History.size(), error.what());
        return false;
    }
    Game fresh(game.Deck, nullptr, false);
    fresh.DealCards();
    if (Piles(game) != Piles(fresh)) {
        std::fprintf(stderr, "undone to%s\nbut dealt%s\n", Piles(game).c_str(), Piles(fresh).c_str());
        return false;
    }
    return true;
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
    ForEachCardList(*game, [&line](const std::vector<Solitaire::Common::Card>& cards) {
        for (const auto& card : cards)
            line += " " + card.Id();
    });
    PrintLine(line);
    Connection::DestroyInstance();
    return UndoesToItsDeal(*game) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !Engine::Application::Init(argc, argv))
        return Usage();
    const std::string_view command = argv[1];
    int32_t seed = 0;
    int32_t moves = -1;
    int32_t pauseMs = 0;
    std::vector<PlannedFault> faults;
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
        else if (option == "--fault" && command == "play")
            parsed = ParseFault(value, faults.emplace_back());
        else
            parsed = false;
        if (!parsed)
            return Usage();
    }
    if (!dataDir)
        return Usage();
    // Before the first connection: a connection keeps the file system it was opened with.
    FaultVfs::Install();
    if (command == "play" && moves >= 0)
        return Play(seed, moves, pauseMs, faults);
    if (command == "check")
        return Check();
    return Usage();
}
