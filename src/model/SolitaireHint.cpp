/*
 * Works out a hint for the current position: a short list of actions, or an empty list when no
 * rule finds anything. Solitaire::Hint builds a HintLadder, which lists and sorts the piles once
 * and then asks its rules in a fixed order until one answers. The rules test moves with the game's
 * merge checks, mostly through one shared scratch pile, and describe them as Move and Flip
 * actions. The last two rules turn to a recursive search that takes cards back from the
 * foundations. That search tracks its progress in marks of the pile tops and hands the pile it
 * used to its caller through the game's suitableTableau field.
 */
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "model/Action.h"
#include "model/CardExtensions.h"
#include "model/DealThreeSolitaire.h"
#include "model/Flip.h"
#include "model/Move.h"
#include "model/Solitaire.h"
#include "model/StackExtensions.h"

namespace Solitaire::Games::Solitaire {

using Common::Card;
using Common::CardExtensions;
using Common::Denomination;
using Common::Stack;
using Common::StackExtensions;

namespace {

// The enum's own value, unlike CardExtensions::RankWithAceLow, so an Ace counts as whatever the
// enum gives it.
int Rank(const Card& card) { return static_cast<int>(card.Denomination); }

// The foundation-recovery search's picture of the table: the foundations' tops, and the tableau's tops with
// how many cards the answer has put on each pile.
struct FoundationMark {
    const Stack* Pile = nullptr;
    int Top = -1; // index in the face-up list; -1 when empty
};
struct TableauMark {
    Stack* Pile = nullptr;
    // Without a value the search offers the pile to a King only.
    std::optional<Card> Top;
    // Turned into the negative offset of the next move to this pile: the third card the answer
    // puts here gets offset -2.
    int Added = 0;
};

// Looks for a foundation card that `card` can lie on, moves the cards above it and then that card
// itself to the tableau, and ends with `card` on top of it. Example: for a red six and a spade
// foundation topped by the eight, the eight goes to a red nine, the seven to a red eight, then the
// six onto the seven. A card with no place in the tableau is handled by the same search one level
// deeper.
std::optional<ActionList> TryPlayThrowFoundation(Solitaire& game, const Card& card,
                                                 std::vector<FoundationMark>& foundations,
                                                 std::vector<TableauMark>& tableaus) {
    struct Candidate {
        size_t Foundation; // index into foundations
        int Holder;        // index of the card `card` can lie on
    };
    std::vector<Candidate> candidates;
    // Scanning from the top down and stopping at the first match gives at most one candidate per
    // foundation, the one with the fewest cards above it.
    for (size_t f = 0; f < foundations.size(); ++f)
        for (int i = foundations[f].Top; i >= 0; --i)
            if (CardExtensions::NextMergedWith(card, foundations[f].Pile->FaceUp.at(i))) {
                candidates.push_back({f, i});
                break;
            }
    if (candidates.empty())
        return std::nullopt;
    // Cheapest first: with Top 7 and Holder 6 one card lies above the holder, so this goes before
    // Top 9 and Holder 5 with four. Ties keep the foundation order.
    std::stable_sort(candidates.begin(), candidates.end(), [&foundations](const Candidate& a, const Candidate& b) {
        return foundations[a.Foundation].Top - a.Holder < foundations[b.Foundation].Top - b.Holder;
    });

    // Every candidate must start from the same table, because a failed attempt leaves its
    // half-done moves in the marks.
    const std::vector<FoundationMark> keptFoundations = foundations;
    const std::vector<TableauMark> keptTableaus = tableaus;
    // Builds the action and updates the mark together, so that later steps of the search see the
    // card as already lying on the pile.
    const auto move = [&game](const Card& moved, TableauMark& mark) {
        const auto action = std::make_shared<Actions::Move>(game, moved, mark.Pile, -mark.Added);
        mark.Top = moved;
        ++mark.Added;
        return action;
    };
    for (const Candidate& candidate : candidates) {
        foundations = keptFoundations;
        tableaus = keptTableaus;
        // Kept as a pointer because the erase below can shorten the list, after which the
        // candidate's index no longer fits.
        const Stack* const foundation = foundations[candidate.Foundation].Pile;
        ActionList answer;
        bool givenUp = false;
        for (int position = foundations[candidate.Foundation].Top; !givenUp; --position) {
            if (position < 0)
                return answer;
            // Read from the real pile, which still holds the cards the answer has already taken;
            // only position and the marks record how far it has got.
            const Card current = foundation->FaceUp.at(position);
            const auto place = std::find_if(tableaus.begin(), tableaus.end(), [&current](const TableauMark& mark) {
                return mark.Top ? CardExtensions::NextMergedWith(current, mark.Top)
                                : current.Denomination == Denomination::King;
            });
            // Remembers where the current card went. It lives in the game and not in a local so
            // that a deeper call can overwrite it with the pile it found.
            game.suitableTableau = place != tableaus.end() ? place->Pile : nullptr;
            if (place != tableaus.end()) {
                answer.push_back(move(current, *place));
                // The mark can be missing here: it was erased if an earlier card of this
                // foundation needed the deeper search.
                const auto self =
                    std::find_if(foundations.begin(), foundations.end(),
                                 [foundation](const FoundationMark& mark) { return mark.Pile == foundation; });
                if (self != foundations.end())
                    self->Top = position - 1;
            } else {
                // The deeper search must not dig in the foundation that is being unpacked. As each
                // level takes one foundation out of the list, the recursion also ends after as
                // many levels as there are foundations.
                std::erase_if(foundations,
                              [foundation](const FoundationMark& mark) { return mark.Pile == foundation; });
                // The marks are shared by reference, so the placements made down there count here
                // as well. On success its last move lays the current card on a pile and leaves
                // suitableTableau pointing to it.
                const std::optional<ActionList> deeper = TryPlayThrowFoundation(game, current, foundations, tableaus);
                if (deeper && !deeper->empty()) {
                    answer.insert(answer.end(), deeper->begin(), deeper->end());
                } else {
                    // Ends the position loop through its condition; the next candidate then starts
                    // again from the kept marks.
                    givenUp = true;
                    continue;
                }
            }
            // The holder itself has just been placed, directly or by the deeper search, so
            // suitableTableau is the pile where `card` goes. Tableau marks are never removed, so
            // the pile is found below.
            if (position == candidate.Holder) {
                if (game.suitableTableau == nullptr) {
                    Engine::Log::Warning("Suitable tableau is null");
                    return std::nullopt;
                }
                const auto target = std::find_if(tableaus.begin(), tableaus.end(), [&game](const TableauMark& mark) {
                    return mark.Pile == game.suitableTableau;
                });
                answer.push_back(move(card, *target));
                return answer;
            }
        }
    }
    // A list without moves means that a holder exists but every route to it got stuck, while the
    // nullopt above means there was no holder at all. The recursive call counts both as failure; a
    // caller that tests only for a value takes the empty list as an answer.
    return ActionList{};
}

// The piles the rules look through, computed once per hint, and a scratch pile for testing moves without
// building a new pile for every test.
class HintLadder {
public:
    // The lists are a snapshot of the piles, so a ladder is good for one position only and must be
    // built anew after any move.
    explicit HintLadder(Solitaire& game) : game(game) {
        for (const auto& pile : game.Tableau)
            sorted.push_back(pile.get());
        // Piles with the most face-down cards come first, so that rules which take the first match
        // prefer to dig there. Equal piles keep their table order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Stack* a, const Stack* b) { return a->FaceDown.size() > b->FaceDown.size(); });
        for (Stack* pile : sorted)
            if (!pile->FaceUp.empty())
                open.push_back(pile);
        // The waste is added after the tableau piles, so at equal merit a tableau card is played
        // before the waste card. Every pile in this list has a face-up card, which lets the rules
        // call back() unchecked.
        openAndWaste = open;
        for (const auto& foundation : game.Foundations) {
            allTargets.push_back(foundation.get());
            if (!foundation->FaceUp.empty())
                foundationAndWasteTops.push_back(foundation.get());
        }
        allTargets.insert(allTargets.end(), sorted.begin(), sorted.end());
        if (!waste().FaceUp.empty()) {
            openAndWaste.push_back(&waste());
            foundationAndWasteTops.push_back(&waste());
        }
        // The back of FaceDown is dealt first; reversed, index 0 is the next card to come.
        stockOrder.assign(waste().FaceDown.rbegin(), waste().FaceDown.rend());
    }

    ActionList Run() {
        // The order is the priority, and the first rule that returns a value wins, even if its
        // list is empty. The member pointers must share one type for the braced list to compile,
        // so a new rule needs this exact signature, without const.
        for (const auto rule : {&HintLadder::AcesAndTwos, &HintLadder::FoundationEvenly, &HintLadder::UncoverByRun,
                                &HintLadder::UncoverToFoundation, &HintLadder::EmptyForKingThroughTableau,
                                &HintLadder::EmptyForKingThroughFoundation, &HintLadder::TakeBackToUncover,
                                &HintLadder::WasteThenFollower, &HintLadder::AnyToFoundation, &HintLadder::RunToTableau,
                                &HintLadder::WasteAnywhere, &HintLadder::Deal, &HintLadder::DealThroughRecycle,
                                &HintLadder::TwoOverFaceDown, &HintLadder::FreeAboveFollower,
                                &HintLadder::RoomForTableauRuns, &HintLadder::RoomForWaste})
            if (std::optional<ActionList> answer = (this->*rule)())
                return std::move(*answer);
        return {};
    }

private:
    Solitaire& game;
    // Scratch pile that runFrom, single, top and whole all overwrite and return by reference: a
    // result is valid only until the next of these calls, and two of them cannot be used in one
    // test. Only its face-up part is filled.
    Stack run;
    std::vector<Stack*> sorted;
    std::vector<Stack*> open;
    std::vector<Stack*> openAndWaste;
    std::vector<Stack*> foundationAndWasteTops;
    // Foundations first, then the sorted tableau piles, empty ones included.
    std::vector<Stack*> allTargets;
    std::vector<Card> stockOrder;

    Stack& waste() const { return *game.Waste; }
    bool isDealThree() const { return dynamic_cast<const DealThreeSolitaire*>(&game) != nullptr; }

    // The run from source's face-up card at index up, in the scratch pile.
    const Stack& runFrom(const Stack& source, size_t index) {
        run.FaceUp.assign(source.FaceUp.begin() + static_cast<std::ptrdiff_t>(index), source.FaceUp.end());
        return run;
    }
    const Stack& single(const Card& card) {
        run.FaceUp.assign(1, card);
        return run;
    }
    // The source must have a face-up card, otherwise the index wraps around.
    const Stack& top(const Stack& source) { return runFrom(source, source.FaceUp.size() - 1); }
    const Stack& whole(const Stack& source) { return runFrom(source, 0); }
    bool accepts(const Stack& destination, const Stack& moving) const {
        return game.CanMergeStacks(&moving, &destination);
    }

    // The offset is the destination's size now minus its size when the move's turn comes: -1 if an
    // earlier move of the answer adds a card there, +3 if earlier moves clear a pile of three.
    std::shared_ptr<Actions::Action> move(const Card& card, Stack* destination, int offset = 0) const {
        return std::make_shared<Actions::Move>(game, card, destination, offset);
    }
    std::optional<ActionList> deal() const {
        return ActionList{std::make_shared<Actions::Flip>(game, game.Waste.get())};
    }
    Stack* firstFoundationAccepting(const Stack& moving) {
        for (const auto& foundation : game.Foundations)
            if (accepts(*foundation, moving))
                return foundation.get();
        return nullptr;
    }
    // The first pile other than P with face-down cards whose deepest face-up card is a King.
    Stack* kingOverFaceDown(const std::vector<Stack*>& piles, const Stack* other) const {
        for (Stack* pile : piles)
            if (pile != other && !pile->FaceDown.empty() && !pile->FaceUp.empty() &&
                pile->FaceUp.front().Denomination == Denomination::King)
                return pile;
        return nullptr;
    }

    // Aces and Twos go up at once, without regard to how even the foundations are.
    std::optional<ActionList> AcesAndTwos() {
        for (Stack* pile : openAndWaste) {
            const Card card = pile->FaceUp.back();
            if (card.Denomination != Denomination::Ace && card.Denomination != Denomination::Two)
                continue;
            if (Stack* foundation = firstFoundationAccepting(top(*pile)))
                return ActionList{move(card, foundation)};
        }
        return std::nullopt;
    }

    // Sends up only cards that keep the foundations level; AnyToFoundation drops that limit
    // further down the ladder.
    std::optional<ActionList> FoundationEvenly() {
        for (Stack* pile : openAndWaste)
            for (const auto& foundation : game.Foundations)
                if (game.CanMergeWithUnifiedFoundationStack(top(*pile), *foundation))
                    return ActionList{move(pile->FaceUp.back(), foundation.get())};
        return std::nullopt;
    }

    // Moves the complete face-up run, since only that exposes the face-down card beneath. Empty
    // piles are among the destinations, so a King's run can move to one.
    std::optional<ActionList> UncoverByRun() {
        for (Stack* pile : open) {
            if (pile->FaceDown.empty())
                continue;
            for (Stack* destination : sorted)
                if (destination != pile && accepts(*destination, whole(*pile)))
                    return ActionList{move(pile->FaceUp.front(), destination)};
        }
        return std::nullopt;
    }

    std::optional<ActionList> UncoverToFoundation() {
        for (Stack* pile : open)
            if (!pile->FaceDown.empty() && pile->FaceUp.size() == 1)
                if (Stack* foundation = firstFoundationAccepting(top(*pile)))
                    return ActionList{move(pile->FaceUp.back(), foundation)};
        return std::nullopt;
    }

    // Clears a pile without face-down cards by moving its run elsewhere, but only when a King is
    // waiting for the space: one lying on face-down cards, or else the top of the waste.
    std::optional<ActionList> EmptyForKingThroughTableau() {
        if (game.NeedsToFreeSpaceForKings())
            return std::nullopt;
        for (Stack* pile : open) {
            if (!pile->FaceDown.empty())
                continue;
            // The pile is still full now but empty when the King arrives, so its present size is
            // the offset of the second move.
            const auto offset = static_cast<int>(pile->Size());
            for (Stack* destination : sorted) {
                if (destination == pile || !accepts(*destination, whole(*pile)))
                    continue;
                if (Stack* king = kingOverFaceDown(open, pile)) {
                    ActionList answer{move(pile->FaceUp.front(), destination)};
                    // If the run lands on the King's own pile, the answer stops after the first
                    // move.
                    if (king != destination)
                        answer.push_back(move(king->FaceUp.front(), pile, offset));
                    return answer;
                }
                if (!waste().FaceUp.empty() && waste().FaceUp.back().Denomination == Denomination::King)
                    return ActionList{move(pile->FaceUp.front(), destination),
                                      move(waste().FaceUp.back(), pile, offset)};
            }
        }
        return std::nullopt;
    }

    // The same exchange as through the tableau, but the pile is cleared onto a foundation and a
    // King on the waste is not considered.
    std::optional<ActionList> EmptyForKingThroughFoundation() {
        if (game.NeedsToFreeSpaceForKings())
            return std::nullopt;
        for (Stack* pile : open) {
            if (!pile->FaceDown.empty())
                continue;
            for (const auto& foundation : game.Foundations) {
                if (!accepts(*foundation, whole(*pile)))
                    continue;
                if (Stack* king = kingOverFaceDown(sorted, pile))
                    return ActionList{move(pile->FaceUp.front(), foundation.get()),
                                      move(king->FaceUp.front(), pile, static_cast<int>(pile->Size()))};
            }
        }
        return std::nullopt;
    }

    // Plays a foundation or waste top back to the tableau as a stepping stone for a run that
    // covers face-down cards. Example: a black eight goes from its foundation to a red nine, then
    // the run starting with a red seven follows onto the eight.
    std::optional<ActionList> TakeBackToUncover() {
        for (Stack* source : foundationAndWasteTops) {
            const Card card = source->FaceUp.back();
            for (Stack* destination : sorted) {
                if (destination == source || !accepts(*destination, single(card)))
                    continue;
                for (Stack* pile : sorted)
                    if (pile != destination && !pile->FaceDown.empty() && !pile->FaceUp.empty() &&
                        game.CanMergeAnyStacks(whole(*pile), *source))
                        return ActionList{move(card, destination), move(pile->FaceUp.front(), destination, -1)};
            }
        }
        return std::nullopt;
    }

    // Plays the waste card to a foundation when the next card of its suit is the only face-up card
    // on a pile with face-down cards: with the five on the waste and the six on the pile, both go
    // up and a card is uncovered.
    std::optional<ActionList> WasteThenFollower() {
        if (waste().FaceUp.empty())
            return std::nullopt;
        const Card card = waste().FaceUp.back();
        for (const auto& foundation : game.Foundations) {
            if (!game.CanMergeWithFoundationOrWaste(single(card), *foundation))
                continue;
            for (Stack* pile : sorted)
                if (!pile->FaceDown.empty() && pile->FaceUp.size() == 1 &&
                    game.CanMergeWithFoundationOrWaste(whole(*pile), waste()))
                    return ActionList{move(card, foundation.get()), move(pile->FaceUp.front(), foundation.get())};
        }
        return std::nullopt;
    }

    std::optional<ActionList> AnyToFoundation() {
        for (Stack* pile : openAndWaste)
            if (Stack* foundation = firstFoundationAccepting(top(*pile)))
                return ActionList{move(pile->FaceUp.back(), foundation)};
        return std::nullopt;
    }

    // UncoverByRun has already tried the piles with face-down cards, so what this adds is clearing
    // a pile that has none.
    std::optional<ActionList> RunToTableau() {
        const bool freeStack = game.HasFreeStack();
        for (Stack* pile : open) {
            // With an empty pile at hand, clearing another one gains nothing.
            if (pile->FaceDown.empty() && freeStack)
                continue;
            for (Stack* destination : sorted)
                if (destination != pile && !destination->FaceUp.empty() && accepts(*destination, whole(*pile)))
                    return ActionList{move(pile->FaceUp.front(), destination)};
        }
        return std::nullopt;
    }

    // The foundations have already refused this card in AnyToFoundation, so in effect this looks
    // for a tableau pile, the one with the most face-down cards first.
    std::optional<ActionList> WasteAnywhere() {
        if (waste().FaceUp.empty())
            return std::nullopt;
        for (Stack* destination : allTargets)
            if (accepts(*destination, top(waste())))
                return ActionList{move(waste().FaceUp.back(), destination)};
        return std::nullopt;
    }

    // Every third card (and the last) of an order: the cards a draw-three deal shows on top.
    static std::vector<Card> EveryThird(const std::vector<Card>& order) {
        // An order of 8 cards gives indexes 2, 5 and 7, the last being the top of an incomplete
        // deal; 6 cards give 2 and 5. An empty order never reaches back().
        std::vector<Card> cards;
        for (size_t i = 2; i < order.size(); i += 3)
            cards.push_back(order[i]);
        if (order.size() % 3 != 0)
            cards.push_back(order.back());
        return cards;
    }

    bool anyTargetAccepts(const std::vector<Card>& cards) {
        for (const Card& card : cards)
            for (Stack* destination : allTargets)
                if (accepts(*destination, single(card)))
                    return true;
        return false;
    }

    std::vector<Card> dealCandidates() const { return isDealThree() ? EveryThird(stockOrder) : stockOrder; }

    // Deals when some card still to come in this pass could be placed. It may lie several deals
    // away: each hint gives a single deal, and the next one checks again.
    std::optional<ActionList> Deal() {
        if (stockOrder.empty() || !anyTargetAccepts(dealCandidates()))
            return std::nullopt;
        return deal();
    }

    std::optional<ActionList> DealThroughRecycle() {
        if (!game.CanRotateStack())
            return std::nullopt;
        // After recycling, the waste cards come again in the order they were dealt, followed by
        // the rest of the stock.
        std::vector<Card> nextCycle(waste().FaceUp.begin(), waste().FaceUp.end());
        nextCycle.insert(nextCycle.end(), stockOrder.begin(), stockOrder.end());
        std::vector<Card> candidates = isDealThree() ? dealCandidates() : nextCycle;
        if (isDealThree()) {
            // The groups of three start over at the first waste card, so other cards can come to
            // the top than in this pass. With four waste cards and two in the stock, the third
            // waste card and the last stock card show.
            const std::vector<Card> shown = EveryThird(nextCycle);
            candidates.insert(candidates.end(), shown.begin(), shown.end());
        }
        if (!anyTargetAccepts(candidates))
            return std::nullopt;
        return deal();
    }

    // Clears exactly two face-up cards from a face-down one: the upper to another pile, the lower
    // to a foundation. Which pile takes the upper card does not affect the second test, so the
    // first one found is enough.
    std::optional<ActionList> TwoOverFaceDown() {
        for (Stack* pile : open) {
            if (pile->FaceDown.empty() || pile->FaceUp.size() != 2)
                continue;
            const Card upper = pile->FaceUp[1];
            const Card lower = pile->FaceUp[0];
            Stack* place = nullptr;
            for (Stack* destination : sorted)
                if (destination != pile && accepts(*destination, single(upper))) {
                    place = destination;
                    break;
                }
            // The lower card goes home once the upper one has moved away.
            Stack* const foundation = place != nullptr ? firstFoundationAccepting(single(lower)) : nullptr;
            if (foundation != nullptr)
                return ActionList{move(upper, place), move(lower, foundation, -1)};
        }
        return std::nullopt;
    }

    // Finds a face-up card one rank above a foundation's top and of the same color, and moves away
    // the cards lying on it. A card with nothing on it is skipped, as there is nothing to clear.
    std::optional<ActionList> FreeAboveFollower() {
        for (const auto& foundation : game.Foundations) {
            if (foundation->FaceUp.empty())
                continue;
            const Card follower = foundation->FaceUp.back();
            for (const auto& pile : game.Tableau) {
                const auto& faceUp = pile->FaceUp;
                const auto above = std::find_if(faceUp.begin(), faceUp.end(), [&follower](const Card& card) {
                    return CardExtensions::SameColorAs(card, follower) &&
                           CardExtensions::NextByDenominationTo(card, follower);
                });
                if (above == faceUp.end() || above + 1 == faceUp.end())
                    continue;
                // First card of the run to move: if the match is at index 1, the run starts at 2.
                const auto index = static_cast<size_t>(above + 1 - faceUp.begin());
                for (const auto& destination : game.Tableau)
                    if (accepts(*destination, runFrom(*pile, index)))
                        return ActionList{move(faceUp[index], destination.get())};
            }
        }
        return std::nullopt;
    }

    // Tries to place a whole run by bringing back from the foundations a card its deepest card can
    // lie on. Kings are left out because they go to empty piles, and a pile without face-down
    // cards is not worth clearing while an empty one exists.
    std::optional<ActionList> RoomForTableauRuns() {
        const bool freeStack = game.HasFreeStack();
        for (const auto& pile : game.Tableau) {
            const std::optional<Card> deepest = StackExtensions::GetDeepestFaceUpCard(*pile);
            if (!deepest || deepest->Denomination == Denomination::King || (pile->FaceDown.empty() && freeStack))
                continue;
            if (std::optional<ActionList> answer = game.TryPlayCardThrowFoundation(*deepest))
                return answer;
        }
        return std::nullopt;
    }

    // Runs the same search for the waste card, then for stock and waste cards that later deals can
    // bring to the top. For those the answer is only a deal, since the card cannot be played yet.
    std::optional<ActionList> RoomForWaste() {
        if (!waste().FaceUp.empty())
            if (std::optional<ActionList> answer = game.TryPlayCardThrowFoundation(waste().FaceUp.back()))
                return answer;
        const auto faceUp = static_cast<int>(waste().FaceUp.size());
        const int dealSize = waste().DealSize();
        // Fills the face-up waste up to whole deals: 4 cards with deals of 3 give 2, and 6 give 0.
        const int shift = faceUp % dealSize == 0 ? 0 : dealSize - faceUp % dealSize;
        // The stock as it would lie after recycling, with the back dealt first.
        std::vector<Card> order(waste().FaceDown.begin(), waste().FaceDown.end());
        order.insert(order.end(), waste().FaceUp.rbegin(), waste().FaceUp.rend());
        const auto count = static_cast<int>(order.size());
        for (int i = 0; i < count; ++i) {
            // The first test finds the deal tops after recycling, the second those of the current
            // pass. With 5 cards face down, 4 face up and deals of 3, count is 9 and shift 2: the
            // first passes 0, 3 and 6, the second 2, 5 and 8. Index 2 is the top of the next deal,
            // 6 that of the first deal after recycling. With deals of one, every card passes.
            const bool reachable =
                count < dealSize ? i == 0 : (count - i) % dealSize == 0 || (count + shift - i) % dealSize == 0;
            if (!reachable)
                continue;
            const std::optional<ActionList> answer = game.TryPlayCardThrowFoundation(order[i]);
            if (answer && !answer->empty())
                return game.CanRotateStack() ? deal() : std::nullopt;
        }
        return std::nullopt;
    }
};

} // namespace

ActionList Solitaire::Hint() {
    // Counts every request, also one that ends with an empty list.
    ++HintsCount;
    return HintLadder(*this).Run();
}

// For a foundation or the waste this is a what-if test: could the run lie on that top card if the
// card were in the tableau? A run starting with a red seven fits a black eight. It does not say
// that the run may move to that pile.
bool Solitaire::CanMergeAnyStacks(const Stack& stack, const Stack& destination) const {
    if (IsTableau(&destination))
        return CanMergeStacks(&stack, &destination);
    if (!IsFoundation(&destination) && &destination != Waste.get())
        return false;
    if (stack.FaceUp.empty() || destination.FaceUp.empty())
        return false;
    const Card& root = stack.FaceUp.front();
    const Card& top = destination.FaceUp.back();
    return Rank(top) == Rank(root) + 1 && CardExtensions::DifferentColorFrom(top, root);
}

// Decides whether a single card may go up without letting one foundation run ahead of the others.
bool Solitaire::CanMergeWithUnifiedFoundationStack(const Stack& stack, const Stack& destination) const {
    if (!IsFoundation(&destination) || stack.FaceUp.size() != 1)
        return false;
    const Card& card = stack.FaceUp.front();
    if (destination.FaceUp.empty())
        return card.Denomination == Denomination::Ace;
    if (destination.FaceUp.front().Suit != card.Suit)
        return false;
    // A Two on its Ace is exempt from the level rule below.
    if (destination.FaceUp.size() == 1)
        return card.Denomination == Denomination::Two;
    // Only one rank above the lowest foundation, counting an Ace top as 1 and an empty foundation as 0.
    int lowest = 13;
    for (const auto& foundation : Foundations)
        lowest = std::min(lowest,
                          foundation->FaceUp.empty() ? 0 : CardExtensions::RankWithAceLow(foundation->FaceUp.back()));
    // The foundation's own top need not be compared: if it were above the lowest, the card of this
    // suit at lowest + 1 would already lie in it. With tops 5, 5, 7 and 4 only a five fits, on the
    // foundation topped by the four. While any foundation is empty, this asks for rank 1.
    return CardExtensions::RankWithAceLow(card) == lowest + 1;
}

// Suit and rank test on the run's deepest card alone, so the waste's top can stand in for a
// foundation on which it is about to land.
bool Solitaire::CanMergeWithFoundationOrWaste(const Stack& stack, const Stack& destination) const {
    if ((!IsFoundation(&destination) && &destination != Waste.get()) || stack.FaceUp.empty())
        return false;
    const Card& root = stack.FaceUp.front();
    if (destination.FaceUp.empty())
        return root.Denomination == Denomination::Ace;
    const Card& top = destination.FaceUp.back();
    return top.Suit == root.Suit && CardExtensions::NextByDenominationTo(root, top);
}

// True when clearing a pile for a King is pointless: one is already empty, or all four Kings lie
// at the base of their piles with nothing face down beneath. The two EmptyForKing rules give up on
// true.
bool Solitaire::NeedsToFreeSpaceForKings() const {
    if (HasFreeStack())
        return true;
    int kingsAtBottom = 0;
    for (const auto& pile : Tableau)
        if (pile->FaceDown.empty() && !pile->FaceUp.empty() && pile->FaceUp.front().Denomination == Denomination::King)
            ++kingsAtBottom;
    return kingsAtBottom == 4;
}

bool Solitaire::HasFreeStack() const {
    return std::any_of(Tableau.begin(), Tableau.end(), [](const auto& pile) { return pile->Size() == 0; });
}

// Starts the search with fresh marks of the whole table. An empty foundation gets Top -1, which
// yields no candidate.
std::optional<ActionList> Solitaire::TryPlayCardThrowFoundation(const Card& card) {
    std::vector<FoundationMark> foundations;
    for (const auto& foundation : Foundations)
        foundations.push_back({foundation.get(), static_cast<int>(foundation->FaceUp.size()) - 1});
    std::vector<TableauMark> tableaus;
    for (const auto& pile : Tableau)
        tableaus.push_back({pile.get(), StackExtensions::GetTopMostFaceUpCard(*pile), 0});
    try {
        return TryPlayThrowFoundation(*this, card, foundations, tableaus);
    } catch (const std::exception& error) {
        // An exception, such as one from at(), costs only this answer: it is logged and the ladder
        // goes on as if nothing had been found.
        Engine::Log::Error(std::string("Catch: ") + error.what());
        return std::nullopt;
    }
}

} // namespace Solitaire::Games::Solitaire
