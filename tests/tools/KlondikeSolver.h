#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// A test-only Klondike solver, written apart from the game model so that it can check the model's claims.
// It sees every card (face-down ones too), deals a deck text the way the game deals it and searches depth-first
// with a transposition table. Rules: foundations by suit from the Ace (below the Two) up; tableau down in
// alternating colours, only a King onto an empty pile; the stock deals one or three cards and only the top waste
// card plays; recycles turn the waste back into the stock; foundation cards may come back to the tableau.
class KlondikeSolver {
public:
    struct Options {
        int DrawCount = 1;
        bool AllowRecycle = true;
        int64_t NodeBudget = 200000;
    };

    enum class Outcome { Solved, Unsolvable, BudgetExhausted };

    struct Result {
        Outcome Status = Outcome::Unsolvable;
        int64_t Nodes = 0;
    };

    // Throws std::invalid_argument unless the card list before ";" holds 52 distinct valid card ids.
    static Result Solve(std::string_view deckText, const Options& options);

private:
    // Card code: suit * 13 + rank - 1, with the Ace as rank 1.
    using CardCode = uint8_t;

    struct Pile {
        std::array<CardCode, 19> Cards{}; // bottom first; at most 6 face down plus a King-to-Ace run
        uint8_t Size = 0;
        uint8_t FaceDown = 0;
    };

    struct State {
        std::array<Pile, 7> Tableau;
        std::array<uint8_t, 4> Foundation{}; // cards on the foundation of each suit
        std::array<CardCode, 24> Stock{};    // last element is dealt next
        std::array<CardCode, 24> Waste{};    // last element is the playable top
        uint8_t StockSize = 0;
        uint8_t WasteSize = 0;
    };

    enum class MoveKind : uint8_t {
        TableauToFoundation,
        WasteToFoundation,
        TableauToTableau,
        WasteToTableau,
        FoundationToTableau
    };

    // A waste move first deals (or recycles) Deals times and then plays the waste's top card: the stock is
    // searched as the set of cards it can bring up, not one deal at a time.
    struct Move {
        MoveKind Kind = MoveKind::TableauToFoundation;
        uint8_t From = 0; // pile, or suit for a foundation
        uint8_t To = 0;
        uint8_t Index = 0; // position of the moving run's root in the source pile
        uint8_t Deals = 0;
    };

    // A card has at most one foundation and two tableau places to go, and a foundation top two.
    struct MoveList {
        std::array<Move, 52 * 3 + 4 * 2> Items{};
        uint8_t Size = 0;
        void Add(const Move& move) { Items[Size++] = move; }
    };

    // Adds the positions it searches to nodes.
    static Outcome Search(const State& root, const Options& options, bool focused, int64_t budget, int64_t& nodes);
    static State Deal(const std::vector<CardCode>& deck);
    static void Apply(State& state, const Move& move, const Options& options);
    static void DealOnce(State& state, const Options& options);
    static void PlaySafeMoves(State& state, const Options& options);
    static void FindMoves(const State& state, const Options& options, bool focused, MoveList& moves);
    static uint64_t Hash(const State& state, const Options& options);
    static bool Won(const State& state);
};
