/*
 * Works out whether the rest of the game can be played onto the foundations without the player,
 * and in which order. CheckAutocomplete starts the planner on a copy once no tableau card is face
 * down; the planner carries out each move as it finds it, so every later choice sees the piles as
 * they will be. Cards in the waste are reached by dealing, recycling or playing off what covers
 * them. The finished plan is bound to the live piles and raised as an event.
 */
#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "model/Action.h"
#include "model/Flip.h"
#include "model/Move.h"
#include "model/Rotate.h"
#include "model/Solitaire.h"

namespace Solitaire::Games::Solitaire {

using Common::Card;
using Common::Denomination;
using Common::Stack;
using Common::Suit;

namespace {

// These values must match the cases of GetReward, which is where they are passed.
constexpr int32_t TableauToFoundation = 1;
constexpr int32_t WasteToFoundation = 2;
constexpr int32_t WasteToTableau = 3;
constexpr int32_t WasteRecycle = 5;

bool Holds(const std::vector<Card>& cards, const Card& card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

} // namespace

// Raises the event on every call: a plan if there is one, otherwise an empty optional, so
// listeners can take back an earlier offer. Planning moves cards, which is why it runs on a copy
// and not on this game.
void Solitaire::CheckAutocomplete() {
    const bool faceDownLeft =
        std::any_of(Tableau.begin(), Tableau.end(), [](const auto& pile) { return !pile->FaceDown.empty(); });
    if (faceDownLeft) {
        OnAutocompleteAvailable.Raise(std::nullopt);
        return;
    }
    const std::unique_ptr<Solitaire> copy = PlanningCopy();
    Engine::Log::Info("GET AUTOCOMPLETE ACTIONS BEGIN");
    const std::optional<ActionList> plan = copy->GetAutocompleteActions();
    Engine::Log::Info("GET AUTOCOMPLETE ACTIONS END");
    if (!plan) {
        OnAutocompleteAvailable.Raise(std::nullopt);
        return;
    }
    // The plan was made on the copy's piles; read each command back through its record to bind it to ours.
    ActionList rebound;
    rebound.reserve(plan->size());
    for (const auto& action : *plan)
        rebound.push_back(Actions::Action::Deserialize(action->Entity(), *this));
    OnAutocompleteAvailable.Raise(rebound);
}

// Plays on the game it is called on, and moves already made stay in place even when it returns no
// plan. The list needed holds the next foundation card of each unfinished suit: with only the
// Clubs started, up to the Five, it begins as the Aces of Diamonds, Hearts and Spades, then the
// Six of Clubs.
std::optional<ActionList> Solitaire::GetAutocompleteActions() {
    std::vector<Card> tops;
    for (const auto& foundation : Foundations)
        if (!foundation->FaceUp.empty())
            tops.push_back(foundation->FaceUp.back());
    std::vector<Card> needed;
    for (const Suit suit : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades})
        if (std::none_of(tops.begin(), tops.end(), [suit](const Card& top) { return top.Suit == suit; }))
            needed.push_back({suit, Denomination::Ace});

    std::map<Suit, Stack*> foundationOf;
    for (const auto& foundation : Foundations)
        if (!foundation->FaceUp.empty())
            foundationOf[foundation->FaceUp.back().Suit] = foundation.get();
    // Each missing Ace reserves its own empty foundation in advance. A reserved pile is in the map
    // at once, so the next Ace skips it and two suits cannot share a pile.
    for (const Card& ace : needed) {
        const auto free = std::find_if(Foundations.begin(), Foundations.end(), [&foundationOf](const auto& foundation) {
            return std::none_of(foundationOf.begin(), foundationOf.end(),
                                [&foundation](const auto& entry) { return entry.second == foundation.get(); });
        });
        if (free != Foundations.end())
            foundationOf[ace.Suit] = free->get();
    }
    for (const Card& top : tops)
        if (const auto next = top.NextForFoundation())
            needed.push_back(*next);

    ActionList plan;
    // Refilled after every placement; kept across placements so that the rotation allocates nothing.
    std::vector<Card> remaining;
    std::vector<Card> successors;
    while (!needed.empty()) {
        std::optional<Card> chosen;
        // The first card in list order that can be reached wins. A failed withdrawal undoes its
        // own steps, so the search goes on from unchanged piles.
        for (const Card& card : needed) {
            const bool onTableauTop = std::any_of(Tableau.begin(), Tableau.end(), [&card](const auto& pile) {
                return !pile->FaceUp.empty() && pile->FaceUp.back() == card;
            });
            if (onTableauTop) {
                chosen = card;
                break;
            }
            if (Holds(Waste->FaceDown, card) || Holds(Waste->FaceUp, card)) {
                if (auto withdrawal = GetWasteStackActionsToWithdrawCard(card)) {
                    chosen = card;
                    // The preparation is already carried out; it goes into the plan before the card's move.
                    plan.insert(plan.end(), std::make_move_iterator(withdrawal->begin()),
                                std::make_move_iterator(withdrawal->end()));
                    break;
                }
            }
        }
        // No needed card can be reached, for example because each lies under others in the
        // tableau, so the whole plan is given up.
        if (!chosen)
            return std::nullopt;
        auto move = std::make_shared<Actions::Move>(*this, *chosen, foundationOf.at(chosen->Suit), 0);
        // This code also serves cards taken from the waste, since GetReward pays the same for both
        // ways onto a foundation.
        move->ScoreReward = GetReward(TableauToFoundation);
        move->Do();
        plan.push_back(std::move(move));

        // A placed card makes room for its successor at the end of the list, so the suits take turns.
        remaining.clear();
        successors.clear();
        // All entries are tested, not just the chosen card, because a withdrawal may have played
        // another needed card on its way. With Five of Clubs and Three of Hearts needed, placing
        // the Five leaves the Three of Hearts, then the Six of Clubs.
        for (const Card& card : needed) {
            const bool placed = std::any_of(Foundations.begin(), Foundations.end(), [&card](const auto& foundation) {
                return Holds(foundation->FaceUp, card);
            });
            if (!placed) {
                remaining.push_back(card);
            } else if (const auto next = card.NextForFoundation()) {
                successors.push_back(*next);
            }
        }
        remaining.insert(remaining.end(), successors.begin(), successors.end());
        needed.swap(remaining);
    }
    return plan;
}

// On success the steps have been carried out and the card is the top of the waste; on failure they
// are all undone and the result is empty. The limit of one round more than the waste has cards
// leaves room to turn each of 24 cards and recycle once.
std::optional<ActionList> Solitaire::GetWasteStackActionsToWithdrawCard(const Card& card) {
    const size_t attempts = static_cast<size_t>(Waste->Size()) + 1;
    ActionList preparation;
    preparation.reserve(attempts);
    // Moves the waste's top card to where it can be played; a planned waste move carries its reward.
    const auto playTop = [this, &preparation]() -> std::shared_ptr<Actions::Action> {
        // Copied, because the move takes the card out of the list it is read from.
        const Card top = Waste->FaceUp.back();
        Stack* const target = CardCanBeAutoplayed(top);
        if (target == nullptr)
            return nullptr;
        auto move = std::make_shared<Actions::Move>(*this, top, target, 0);
        move->ScoreReward = GetReward(IsFoundation(target) ? WasteToFoundation : WasteToTableau);
        move->Do();
        return move;
    };
    for (size_t attempt = 0; attempt < attempts; ++attempt) {
        const std::vector<Card>& faceUp = Waste->FaceUp;
        const size_t count = faceUp.size();
        if (count >= 1 && faceUp[count - 1] == card)
            return preparation;
        if (count >= 2 && faceUp[count - 2] == card) {
            if (auto move = playTop()) {
                preparation.push_back(std::move(move));
                return preparation;
            }
        }
        // Two cards cover the wanted one and both must find a place. If only the first does, it is
        // put back, so that the next deal starts from the position before the try.
        if (count >= 3 && faceUp[count - 3] == card) {
            if (auto first = playTop()) {
                if (auto second = playTop()) {
                    preparation.push_back(std::move(first));
                    preparation.push_back(std::move(second));
                    return preparation;
                }
                first->Undo();
            }
        }
        std::shared_ptr<Actions::Action> deal;
        if (Waste->FaceDown.empty()) {
            // Planned recycles ignore CanRotateStack and always carry the recycle's reward.
            deal = std::make_shared<Actions::Rotate>(*this, Waste.get());
            deal->ScoreReward = GetReward(WasteRecycle);
        } else {
            deal = std::make_shared<Actions::Flip>(*this, Waste.get());
        }
        deal->Do();
        preparation.push_back(std::move(deal));
    }
    // Newest first, since each Undo expects the piles as its own Do left them.
    for (auto action = preparation.rbegin(); action != preparation.rend(); ++action)
        (*action)->Undo();
    return std::nullopt;
}

// Foundations are tried before the tableau, and the first pile that accepts the run is returned.
// Cards lying on the given one count as part of the run, so a covered card cannot go to a
// foundation.
Stack* Solitaire::CardCanBeAutoplayed(const Card& card) const {
    const std::unique_ptr<Stack> run = GetStackByCard(card).GetSubStack(card, 0);
    if (!run)
        return nullptr;
    for (const auto& foundation : Foundations)
        if (CanMergeStacks(run.get(), foundation.get()))
            return foundation.get();
    for (const auto& pile : Tableau)
        if (CanMergeStacks(run.get(), pile.get()))
            return pile.get();
    return nullptr;
}

} // namespace Solitaire::Games::Solitaire
