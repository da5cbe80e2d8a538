/*
 * Turns a saved game record into a playable game, and copies a running game by the same road.
 * Deserialize runs Restore and then checks that the piles hold the whole deck; Clone and
 * PlanningCopy go to Restore directly with a copy of the live record. Both of them first call
 * RefreshStackRecords, which writes the live piles into that record. Restored piles adopt the
 * records they are read from, so a copy must own its records before Restore sees them.
 */
#include <fmt/format.h>

#include <array>
#include <utility>

#include "model/Batch.h"
#include "model/DealThreeSolitaire.h"
#include "model/ModelException.h"
#include "model/Solitaire.h"

namespace Solitaire::Games::Solitaire {
namespace {

// The board lays out exactly four foundations and seven tableau piles; a damaged snapshot must fail here.
std::vector<std::unique_ptr<Common::Stack>> RestorePiles(const std::vector<std::shared_ptr<GameState::Stack>>& records,
                                                         const Common::Deck& deck, size_t expected) {
    if (records.size() != expected) {
        throw Common::ModelException(
            fmt::format("The game record has {} piles where {} belong", records.size(), expected));
    }
    std::vector<std::unique_ptr<Common::Stack>> piles;
    for (const auto& record : records) {
        piles.push_back(Common::Stack::Deserialize(record, deck));
    }
    return piles;
}

// Every card of the deck lies on exactly one pile; anything else is a damaged save, not a position to play.
void RequireWholeDeck(const Solitaire& game) {
    // One table serves all the piles, so a card repeated on another pile is caught as surely as
    // one repeated within a pile.
    std::array<bool, Common::Card::SlotCount> seen{};
    size_t count = 0;
    const auto take = [&](const Common::Stack& pile) {
        for (const auto* list : {&pile.FaceDown, &pile.FaceUp}) {
            for (const Common::Card& card : *list) {
                const int slot = card.Slot();
                if (slot < 0 || seen[static_cast<size_t>(slot)]) {
                    throw Common::ModelException(
                        fmt::format("The card {} lies on the piles more than once", card.Id()));
                }
                seen[static_cast<size_t>(slot)] = true;
                ++count;
            }
        }
    };
    take(*game.Waste);
    for (const auto& pile : game.Tableau) {
        take(*pile);
    }
    for (const auto& pile : game.Foundations) {
        take(*pile);
    }
    // No slot gets past the loop twice, so a matching total means that no card is missing: 51
    // different cards of a deck of 52 fail here.
    if (count != game.Deck.Cards.size()) {
        throw Common::ModelException(
            fmt::format("The piles hold {} cards of a deck of {}", count, game.Deck.Cards.size()));
    }
}

// A deep copy, so that a clone's records are its own.
std::shared_ptr<GameState::Game> CopyRecords(const GameState::Game& game) {
    auto copy = std::make_shared<GameState::Game>(game);
    // The copied list still points at the source's records. A restored pile adopts its record and
    // rewrites it in Stack::Entity, so with shared records a copy could change the live game's
    // snapshot.
    for (auto& stack : copy->Stacks) {
        stack = std::make_shared<GameState::Stack>(*stack);
    }
    // A missing record stays missing, so that the restore reports it instead of the copy reading through null.
    for (auto& batch : copy->Batches) {
        if (!batch) {
            continue;
        }
        batch = std::make_shared<GameState::Batch>(*batch);
        for (auto& action : batch->Actions) {
            if (action) {
                action = std::make_shared<GameState::Action>(*action);
            }
        }
    }
    return copy;
}

} // namespace

std::unique_ptr<Solitaire> Solitaire::Deserialize(std::shared_ptr<GameState::Game> entity) {
    auto game = Restore(std::move(entity));
    RequireWholeDeck(*game);
    return game;
}

// Builds the piles, then the history, then the counters. A missing record or waste, a wrong number
// of piles or an unknown scoring scheme throws ModelException, and the half-built game is freed on
// the way out. Whether the cards make up a whole deck is left to Deserialize.
std::unique_ptr<Solitaire> Solitaire::Restore(std::shared_ptr<GameState::Game> entity) {
    if (!entity) {
        throw Common::ModelException("The game record is missing");
    }
    Common::Deck deck = Common::Deck::DeserializeFromString(entity->Deck);
    const auto waste = entity->WasteStack();
    if (!waste) {
        throw Common::ModelException("The game record has no waste pile");
    }
    std::unique_ptr<Solitaire> game;
    // Only the exact Kind "Solitaire" gives the base game; every other value, the empty one
    // included, gives the draw-three game.
    if (entity->Kind == "Solitaire") {
        game = std::make_unique<Solitaire>(std::move(deck), entity, false);
    } else {
        game = std::make_unique<DealThreeSolitaire>(std::move(deck), entity, false);
    }
    // The local deck was moved into the game above, so from here on cards are looked up in
    // game->Deck.
    game->Waste = Common::Stack::Deserialize(waste, game->Deck);
    game->Tableau = RestorePiles(entity->TableauStacks(), game->Deck, 7);
    game->Foundations = RestorePiles(entity->FoundationStacks(), game->Deck, 4);
    // The piles and indexes are in place before the batches, because each batch is read against
    // the game itself.
    game->RefreshIndexes();
    for (const auto& batch : entity->Batches) {
        game->History.push_back(Actions::Batch::Deserialize(batch, *game));
    }
    game->SecondsOfGameTime = entity->SecondsOfGameTime;
    game->FoundationStreak = entity->FoundationStreak;
    // A record without a scheme name counts as Standard; a name that is present must be a known
    // one.
    if (entity->ScoreType.empty()) {
        game->scoreType = ScoreType::Standard;
    } else {
        const auto scheme = ScoreTypeFromName(entity->ScoreType);
        if (!scheme) {
            throw Common::ModelException(fmt::format("Unknown scoring scheme \"{}\"", entity->ScoreType));
        }
        game->scoreType = *scheme;
    }
    game->_score = entity->Score;
    game->WastePileFlipCount = entity->WastePileFlipCount;
    game->MoveCount = entity->MoveCount;
    game->DeckSeed = game->Deck.deckSeed;
    game->DeckIsWinnable = game->Deck.isWinnable;
    game->UndoCount = entity->UndoCount;
    game->HintsCount = entity->HintsCount;
    return game;
}

// The clone carries the history as well, which PlanningCopy leaves out, and is marked watchOnly.
std::unique_ptr<Solitaire> Solitaire::Clone() {
    RefreshStackRecords();
    auto copy = Restore(CopyRecords(*entity));
    copy->watchOnly = true;
    return copy;
}

std::unique_ptr<Solitaire> Solitaire::PlanningCopy() {
    RefreshStackRecords();
    // The history stays behind while the record is copied: a plan never reads it, and copying it would make
    // every check cost more the longer the game runs.
    auto history = std::exchange(entity->Batches, {});
    std::shared_ptr<GameState::Game> record;
    try {
        record = CopyRecords(*entity);
    } catch (...) {
        // The live game must get its history back even when the copy fails, or its record would
        // stay without batches.
        entity->Batches = std::move(history);
        throw;
    }
    entity->Batches = std::move(history);
    // The record was copied with no batches, so the planning game starts with an empty History.
    auto copy = Restore(std::move(record));
    copy->watchOnly = true;
    return copy;
}

// Rebuilds the pile list in the order foundations, tableau, waste: 4 + 7 + 1 = 12 entries for a
// restored game. The list is cleared first, so repeated calls do not pile up entries.
void Solitaire::RefreshStackRecords() {
    entity->Stacks.clear();
    for (const auto& stack : Foundations) {
        entity->Stacks.push_back(stack->Entity());
    }
    for (const auto& stack : Tableau) {
        entity->Stacks.push_back(stack->Entity());
    }
    entity->Stacks.push_back(Waste->Entity());
}

} // namespace Solitaire::Games::Solitaire
