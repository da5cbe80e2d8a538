#include "KlondikeSolver.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

int RankOf(uint8_t card) { return card % 13 + 1; }
int SuitOf(uint8_t card) { return card / 13; }
bool IsRed(int suit) { return suit == 1 || suit == 2; }

// `card` may lie on `onto` in the tableau.
bool Stacks(uint8_t card, uint8_t onto) {
    return IsRed(SuitOf(card)) != IsRed(SuitOf(onto)) && RankOf(onto) == RankOf(card) + 1;
}

int ParseNumber(std::string_view text, std::string_view id) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument("bad card id: " + std::string(id));
    return value;
}

uint8_t ParseCard(std::string_view id) {
    const size_t colon = id.find(':');
    if (colon == std::string_view::npos)
        throw std::invalid_argument("bad card id: " + std::string(id));
    const int denomination = ParseNumber(id.substr(0, colon), id);
    const int suit = ParseNumber(id.substr(colon + 1), id);
    if (denomination < 2 || denomination > 14 || suit < 0 || suit > 3)
        throw std::invalid_argument("bad card id: " + std::string(id));
    const int rank = denomination == 14 ? 1 : denomination;
    return static_cast<uint8_t>(suit * 13 + rank - 1);
}

std::vector<uint8_t> ParseDeck(std::string_view text) {
    const std::string_view list = text.substr(0, text.find(';'));
    std::vector<uint8_t> cards;
    std::array<bool, 52> seen{};
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const uint8_t card = ParseCard(list.substr(start, comma - start));
        if (seen[card])
            throw std::invalid_argument("duplicate card in deck");
        seen[card] = true;
        cards.push_back(card);
        start = comma + 1;
    }
    if (cards.size() != 52)
        throw std::invalid_argument("a deck needs 52 cards");
    return cards;
}

uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Hashes whole words: the slots above `size` are kept at zero, so they add nothing.
template <size_t N>
uint64_t HashSequence(uint64_t seed, const std::array<uint8_t, N>& cards, size_t size) {
    std::array<uint64_t, (N + 7) / 8> words{};
    std::memcpy(words.data(), cards.data(), N);
    uint64_t hash = Mix(seed + size);
    for (const uint64_t word : words)
        hash = Mix(hash ^ word);
    return hash;
}

// Pops the top card and clears its slot.
template <size_t N>
uint8_t Take(std::array<uint8_t, N>& cards, uint8_t& size) {
    return std::exchange(cards[--size], 0);
}

// Hashes of the positions searched so far: open addressing, because a node-based set costs an allocation per
// position.
class SeenPositions {
public:
    // False when the position was seen before.
    bool Insert(uint64_t hash) {
        if (hash == 0)
            hash = 1; // 0 marks a free slot
        if (2 * (count + 1) > slots.size())
            Grow();
        if (!Place(slots, hash))
            return false;
        ++count;
        return true;
    }

private:
    std::vector<uint64_t> slots = std::vector<uint64_t>(1 << 16);
    size_t count = 0;

    static bool Place(std::vector<uint64_t>& table, uint64_t hash) {
        const size_t mask = table.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            if (table[i] == hash)
                return false;
            if (table[i] == 0) {
                table[i] = hash;
                return true;
            }
        }
    }

    void Grow() {
        std::vector<uint64_t> larger(slots.size() * 2);
        for (const uint64_t hash : slots)
            if (hash != 0)
                Place(larger, hash);
        slots = std::move(larger);
    }
};

} // namespace

KlondikeSolver::Result KlondikeSolver::Solve(std::string_view deckText, const Options& options) {
    State root = Deal(ParseDeck(deckText));
    PlaySafeMoves(root, options);
    Result result;
    // Depth-first search is heavy-tailed: a wrong early turn can cost millions of positions. So rounds of
    // growing budgets alternate a focused search, which plays a stock card onto the tableau only when a tableau
    // card could then lie on it, with the full one. Only the full search can prove a deal unsolvable.
    bool focusedExhausted = false;
    for (int64_t round = 2000;; round *= 2) {
        for (const bool focused : {true, false}) {
            if (focused && focusedExhausted)
                continue;
            const int64_t left = options.NodeBudget - result.Nodes;
            if (left <= 0) {
                result.Status = Outcome::BudgetExhausted;
                return result;
            }
            const Outcome outcome = Search(root, options, focused, std::min(round, left), result.Nodes);
            if (outcome == Outcome::Solved || (outcome == Outcome::Unsolvable && !focused)) {
                result.Status = outcome;
                return result;
            }
            focusedExhausted = focusedExhausted || outcome == Outcome::Unsolvable;
        }
    }
    return result;
}

KlondikeSolver::Outcome KlondikeSolver::Search(const State& root, const Options& options, bool focused, int64_t budget,
                                               int64_t& nodes) {
    struct Frame {
        State Position;
        MoveList Moves;
        uint8_t Next = 0;
    };

    if (Won(root))
        return Outcome::Solved;
    SeenPositions seen;
    seen.Insert(Hash(root, options));
    // An explicit stack: solutions can be hundreds of moves deep.
    std::vector<Frame> stack(1);
    stack.back().Position = root;
    FindMoves(root, options, focused, stack.back().Moves);
    for (int64_t searched = 0; !stack.empty();) {
        Frame& frame = stack.back();
        if (frame.Next == frame.Moves.Size) {
            stack.pop_back();
            continue;
        }
        State child = frame.Position;
        Apply(child, frame.Moves.Items[frame.Next++], options);
        PlaySafeMoves(child, options);
        if (Won(child))
            return Outcome::Solved;
        if (!seen.Insert(Hash(child, options)))
            continue;
        ++nodes;
        if (++searched > budget)
            return Outcome::BudgetExhausted;
        Frame& next = stack.emplace_back();
        next.Position = child;
        FindMoves(child, options, focused, next.Moves);
    }
    return Outcome::Unsolvable;
}

// The game's deal: tableau pile i takes the next i + 1 cards with only the last face up; the other 24 form the
// stock in deck order, so the deck's last card is dealt first.
KlondikeSolver::State KlondikeSolver::Deal(const std::vector<CardCode>& deck) {
    State state;
    size_t next = 0;
    for (uint8_t i = 0; i < 7; ++i) {
        Pile& pile = state.Tableau[i];
        for (uint8_t k = 0; k <= i; ++k)
            pile.Cards[pile.Size++] = deck[next++];
        pile.FaceDown = i;
    }
    while (next < deck.size())
        state.Stock[state.StockSize++] = deck[next++];
    return state;
}

void KlondikeSolver::Apply(State& state, const Move& move, const Options& options) {
    const auto turnUp = [](Pile& pile) {
        if (pile.FaceDown > 0 && pile.FaceDown == pile.Size)
            --pile.FaceDown;
    };
    switch (move.Kind) {
    case MoveKind::TableauToFoundation: {
        Pile& pile = state.Tableau[move.From];
        ++state.Foundation[SuitOf(Take(pile.Cards, pile.Size))];
        turnUp(pile);
        break;
    }
    case MoveKind::WasteToFoundation:
        for (uint8_t i = 0; i < move.Deals; ++i)
            DealOnce(state, options);
        ++state.Foundation[SuitOf(Take(state.Waste, state.WasteSize))];
        break;
    case MoveKind::TableauToTableau: {
        Pile& source = state.Tableau[move.From];
        Pile& destination = state.Tableau[move.To];
        for (uint8_t i = move.Index; i < source.Size; ++i)
            destination.Cards[destination.Size++] = std::exchange(source.Cards[i], 0);
        source.Size = move.Index;
        turnUp(source);
        break;
    }
    case MoveKind::WasteToTableau: {
        for (uint8_t i = 0; i < move.Deals; ++i)
            DealOnce(state, options);
        Pile& destination = state.Tableau[move.To];
        destination.Cards[destination.Size++] = Take(state.Waste, state.WasteSize);
        break;
    }
    case MoveKind::FoundationToTableau: {
        Pile& destination = state.Tableau[move.To];
        destination.Cards[destination.Size++] = static_cast<CardCode>(move.From * 13 + --state.Foundation[move.From]);
        break;
    }
    }
}

// Deals from the stock, or recycles the waste when the stock is empty.
void KlondikeSolver::DealOnce(State& state, const Options& options) {
    if (state.StockSize == 0) {
        // The waste turned over: the first card dealt is dealt first again.
        while (state.WasteSize > 0)
            state.Stock[state.StockSize++] = Take(state.Waste, state.WasteSize);
        return;
    }
    for (int i = 0; i < options.DrawCount && state.StockSize > 0; ++i)
        state.Waste[state.WasteSize++] = Take(state.Stock, state.StockSize);
}

// Plays foundation moves that no solution can need to keep back: the card's possible tableau followers (the
// other colour, one rank lower) are already home, and so is what those followers could hold. A waste card of a
// recycling draw-three game is not played here, because taking it out regroups every later deal.
void KlondikeSolver::PlaySafeMoves(State& state, const Options& options) {
    const auto safe = [&state](CardCode card) {
        const int rank = RankOf(card);
        const int suit = SuitOf(card);
        if (state.Foundation[suit] != rank - 1)
            return false;
        if (rank <= 2)
            return true;
        const int firstOther = IsRed(suit) ? 0 : 1;
        const int secondOther = IsRed(suit) ? 3 : 2;
        return state.Foundation[firstOther] >= rank - 1 && state.Foundation[secondOther] >= rank - 1 &&
               state.Foundation[suit ^ 3] >= rank - 2;
    };
    const bool wasteToo = options.DrawCount == 1 || !options.AllowRecycle;
    for (bool played = true; played;) {
        played = false;
        for (uint8_t i = 0; i < 7; ++i) {
            const Pile& pile = state.Tableau[i];
            if (pile.Size > 0 && safe(pile.Cards[pile.Size - 1])) {
                Apply(state, {MoveKind::TableauToFoundation, i}, options);
                played = true;
            }
        }
        if (wasteToo && state.WasteSize > 0 && safe(state.Waste[state.WasteSize - 1])) {
            Apply(state, {MoveKind::WasteToFoundation}, options);
            played = true;
        }
    }
}

// Moves in the order the search tries them: foundations first, then moves that uncover or empty a pile, the
// cards the stock can bring up, and last the moves that rarely help.
void KlondikeSolver::FindMoves(const State& state, const Options& options, bool focused, MoveList& moves) {
    const auto toFoundation = [&state](CardCode card) { return state.Foundation[SuitOf(card)] == RankOf(card) - 1; };
    int empty = -1;
    for (int j = 6; j >= 0; --j)
        if (state.Tableau[j].Size == 0)
            empty = j;
    // Adds a move onto every tableau pile that takes `card` as the root of a run; empty piles are
    // interchangeable, so only the first.
    const auto addDestinations = [&](CardCode card, int except, Move move) {
        if (RankOf(card) == 13) {
            if (empty >= 0 && empty != except) {
                move.To = static_cast<uint8_t>(empty);
                moves.Add(move);
            }
            return;
        }
        for (uint8_t j = 0; j < 7; ++j) {
            const Pile& pile = state.Tableau[j];
            if (j != except && pile.Size > 0 && Stacks(card, pile.Cards[pile.Size - 1])) {
                move.To = j;
                moves.Add(move);
            }
        }
    };
    // The cards the stock can bring to the top of the waste, each with the fewest deals that do it.
    std::array<CardCode, 24> reachable{};
    std::array<uint8_t, 24> deals{};
    size_t reachableCount = 0;
    {
        const int total = state.StockSize + state.WasteSize;
        const int stepsPerPass = (total + options.DrawCount - 1) / options.DrawCount;
        const int maxSteps =
            options.AllowRecycle ? 2 * stepsPerPass + 2 : (state.StockSize + options.DrawCount - 1) / options.DrawCount;
        uint64_t seen = 0;
        State cycle = state;
        for (int k = 0;; ++k) {
            if (cycle.WasteSize > 0) {
                const CardCode top = cycle.Waste[cycle.WasteSize - 1];
                if ((seen & (1ull << top)) == 0) {
                    seen |= 1ull << top;
                    reachable[reachableCount] = top;
                    deals[reachableCount++] = static_cast<uint8_t>(k);
                }
            }
            if (k == maxSteps || reachableCount == static_cast<size_t>(total))
                break;
            DealOnce(cycle, options);
        }
    }
    const auto reachableStacksOn = [&](CardCode card) {
        for (size_t r = 0; r < reachableCount; ++r)
            if (Stacks(reachable[r], card))
                return true;
        return false;
    };

    for (uint8_t i = 0; i < 7; ++i) {
        const Pile& pile = state.Tableau[i];
        if (pile.Size > 0 && toFoundation(pile.Cards[pile.Size - 1]))
            moves.Add({MoveKind::TableauToFoundation, i});
    }
    for (size_t r = 0; r < reachableCount; ++r)
        if (toFoundation(reachable[r]))
            moves.Add({MoveKind::WasteToFoundation, 0, 0, 0, deals[r]});

    for (uint8_t i = 0; i < 7; ++i) {
        const Pile& pile = state.Tableau[i];
        if (pile.Size == 0)
            continue;
        const CardCode root = pile.Cards[pile.FaceDown];
        if (pile.FaceDown == 0 && RankOf(root) == 13)
            continue; // a King already at the bottom gains nothing by moving
        addDestinations(root, i, {MoveKind::TableauToTableau, i, 0, pile.FaceDown});
    }
    const auto tableauCardLiesOn = [&](CardCode card) {
        for (const Pile& pile : state.Tableau)
            for (uint8_t k = pile.FaceDown; k < pile.Size; ++k)
                if (Stacks(pile.Cards[k], card))
                    return true;
        return false;
    };
    for (size_t r = 0; r < reachableCount; ++r)
        if (!focused || RankOf(reachable[r]) == 13 || tableauCardLiesOn(reachable[r]))
            addDestinations(reachable[r], -1, {MoveKind::WasteToTableau, 0, 0, 0, deals[r]});

    // Splitting a run only helps when the card it uncovers can then go home or take a card from the stock or
    // another pile's run.
    const auto uncoveredIsUseful = [&](CardCode card, uint8_t from) {
        if (toFoundation(card) || reachableStacksOn(card))
            return true;
        for (uint8_t j = 0; j < 7; ++j) {
            const Pile& other = state.Tableau[j];
            if (j != from && other.Size > 0 && Stacks(other.Cards[other.FaceDown], card))
                return true;
        }
        return false;
    };
    for (uint8_t i = 0; i < 7; ++i) {
        const Pile& pile = state.Tableau[i];
        for (uint8_t k = pile.FaceDown + 1; k < pile.Size; ++k)
            if (uncoveredIsUseful(pile.Cards[k - 1], i))
                addDestinations(pile.Cards[k], i, {MoveKind::TableauToTableau, i, 0, k});
    }

    // A foundation card comes back only when some playable card could then lie on it.
    for (uint8_t suit = 0; suit < 4; ++suit) {
        if (state.Foundation[suit] < 2)
            continue; // an Ace never lies on the tableau
        const auto card = static_cast<CardCode>(suit * 13 + state.Foundation[suit] - 1);
        if (reachableStacksOn(card) || tableauCardLiesOn(card))
            addDestinations(card, -1, {MoveKind::FoundationToTableau, suit});
    }
}

uint64_t KlondikeSolver::Hash(const State& state, const Options& options) {
    // Tableau piles are summed so that the same piles in another order count as the same position.
    uint64_t tableau = 0;
    for (const Pile& pile : state.Tableau)
        tableau += HashSequence(pile.FaceDown * 32 + 1, pile.Cards, pile.Size);
    uint64_t hash = Mix(tableau);
    if (options.DrawCount == 1 && options.AllowRecycle) {
        // Dealing one card at a time with free recycles reaches every point of the deal order, so only the
        // order counts: the waste from the bottom, then the stock from the top.
        std::array<CardCode, 24> order{};
        size_t size = 0;
        for (uint8_t i = 0; i < state.WasteSize; ++i)
            order[size++] = state.Waste[i];
        for (uint8_t i = state.StockSize; i > 0; --i)
            order[size++] = state.Stock[i - 1];
        hash = Mix(hash ^ HashSequence(2, order, size));
    } else {
        hash = Mix(hash ^ HashSequence(2, state.Stock, state.StockSize));
        hash = Mix(hash ^ HashSequence(3, state.Waste, state.WasteSize));
    }
    for (const uint8_t count : state.Foundation)
        hash = Mix(hash ^ count);
    return hash;
}

bool KlondikeSolver::Won(const State& state) {
    return std::all_of(state.Foundation.begin(), state.Foundation.end(), [](uint8_t count) { return count == 13; });
}
