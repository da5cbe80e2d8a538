/*
 * Gives the model tests their common tools: a text log, a manager that writes to it, and helpers
 * for building card positions. A game's events and its manager's calls end up in the same list of
 * strings, so comparing that list checks order as well as content. The manager also copies the
 * game's state into the snapshot record, which tests then restore, clone or damage. The log is
 * held by reference, so it has to stay in place while a manager or subscription uses it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Batch.h"
#include "model/Card.h"
#include "model/DealThreeSolitaire.h"
#include "model/Manager.h"
#include "model/Solitaire.h"
#include "model/Stack.h"

namespace ModelTest {

using Solitaire::Common::Card;
using Solitaire::Common::Deck;
using Solitaire::Common::Denomination;
using Solitaire::Common::Stack;
using Solitaire::Common::Suit;
using Game = Solitaire::Games::Solitaire::Solitaire;
using Solitaire::Games::Solitaire::DealThreeSolitaire;
using Solitaire::Games::Solitaire::ScoreType;

// Takes the denomination first, the reverse of the order in which Card is initialised.
inline Card C(Denomination denomination, Suit suit) { return Card{suit, denomination}; }

// One log for the game's events and its manager's calls, so tests can check how they interleave.
struct Journal {
    std::vector<std::string> Entries;
    // Keeps the handlers connected: a subscription that is destroyed stops its handler from being
    // called.
    std::vector<Engine::Subscription> Subscriptions;

    // The handlers capture this journal's address, so it must not be moved or copied once
    // attached.
    void Attach(Game& game) {
        Subscriptions.push_back(game.OnCardFlipped.Add([this](Stack& s, int n) { Add("OnCardFlipped " + s.Uid, n); }));
        Subscriptions.push_back(
            game.OnCardUnFlipped.Add([this](Stack& s, int n) { Add("OnCardUnFlipped " + s.Uid, n); }));
        // The event passes the destination before the source, while the entry is written as source
        // > destination.
        Subscriptions.push_back(game.OnCardMoved.Add([this](const Card& card, Stack& to, Stack& from) {
            Entries.push_back("OnCardMoved " + card.Id() + " " + from.Uid + " > " + to.Uid);
        }));
        Subscriptions.push_back(
            game.OnStackRotated.Add([this](Stack& s) { Entries.push_back("OnStackRotated " + s.Uid); }));
        Subscriptions.push_back(
            game.OnStackUnRotated.Add([this](Stack& s) { Entries.push_back("OnStackUnRotated " + s.Uid); }));
        Subscriptions.push_back(game.OnGameScoreChanged.Add([this](int v) { Add("OnGameScoreChanged", v); }));
        Subscriptions.push_back(game.OnGameTimeChanged.Add([this](int v) { Add("OnGameTimeChanged", v); }));
        Subscriptions.push_back(game.OnMoveCountChanged.Add([this](int v) { Add("OnMoveCountChanged", v); }));
        // This event is static, so the journal also hears moves made by games it was not attached
        // to.
        Subscriptions.push_back(Game::OnMoveCountIncreased.Add([this] { Entries.push_back("OnMoveCountIncreased"); }));
        // The flag is turned into an int, so entries end in 0 or 1.
        Subscriptions.push_back(game.OnWatchOnlyChanged.Add([this](bool v) { Add("OnWatchOnlyChanged", v); }));
        // The text tells whether the event carried a record: "none" stands for a null one, as when
        // the game has no manager to supply it.
        Subscriptions.push_back(game.OnGameWon.Add([this](const auto& record) {
            Entries.push_back(std::string("OnGameWon ") + (record ? "record" : "none"));
        }));
        Subscriptions.push_back(game.OnGameLost.Add([this](const auto& record) {
            Entries.push_back(std::string("OnGameLost ") + (record ? "record" : "none"));
        }));
        Subscriptions.push_back(
            game.OnAutocompleteAvailable.Add([this](const auto&) { Entries.push_back("OnAutocompleteAvailable"); }));
    }

    void Add(const std::string& name, int value) { Entries.push_back(name + " " + std::to_string(value)); }
};

// Records every call in the shared journal, hands out finished-game records and, like the database manager,
// keeps the game's snapshot record current so that restores and clones see the game as it is.
class RecordingManager : public Solitaire::Games::Solitaire::Persistence::Manager {
public:
    explicit RecordingManager(Journal& journal) : journal(journal) {}

    // Builds a fresh record, separate from the game's snapshot, so a test can tell from a non-null
    // result that the manager was asked.
    std::shared_ptr<Solitaire::Persistence::Entities::Game> OnGameWon(Game& game) override {
        journal.Entries.push_back("Manager.OnGameWon");
        auto record = std::make_shared<Solitaire::Persistence::Entities::Game>();
        record->Won = true;
        record->Score = game.Score();
        return record;
    }
    std::shared_ptr<Solitaire::Persistence::Entities::Game> OnGameLost(Game& game) override {
        journal.Entries.push_back("Manager.OnGameLost");
        auto record = std::make_shared<Solitaire::Persistence::Entities::Game>();
        record->Score = game.Score();
        return record;
    }
    // Copies the counters and scoring only. Piles and history reach the record through the other
    // overrides.
    void SaveGameState(Game& game) override {
        journal.Entries.push_back("Manager.SaveGameState");
        auto& record = *game.entity;
        record.SecondsOfGameTime = game.SecondsOfGameTime;
        record.ScoreType = Solitaire::Games::Solitaire::ScoreTypeName(game.scoreType);
        record.Score = game.Score();
        record.WastePileFlipCount = game.WastePileFlipCount;
        record.MoveCount = game.MoveCount;
        record.FoundationStreak = game.FoundationStreak;
        record.UndoCount = game.UndoCount;
        record.HintsCount = game.HintsCount;
    }
    void SaveStacksState(Game& game) override {
        journal.Entries.push_back("Manager.SaveStacksState");
        for (const auto& [name, stack] : game.IndexedStacks) {
            // Called for its effect: Entity() brings the pile's record up to date, and the
            // returned pointer is not needed.
            stack->Entity();
        }
    }
    void AddHistoryEntry(Game& game, Solitaire::Games::Solitaire::Actions::Batch& batch) override {
        journal.Entries.push_back("Manager.AddHistoryEntry " + batch.Uid);
        game.entity->Batches.push_back(batch.Entity());
    }
    void RemoveHistoryEntry(Game& game, Solitaire::Games::Solitaire::Actions::Batch& batch) override {
        journal.Entries.push_back("Manager.RemoveHistoryEntry " + batch.Uid);
        // Finds the entry by comparing pointers, so it relies on Entity() returning the same
        // object that was appended for this batch.
        std::erase(game.entity->Batches, batch.Entity());
    }

private:
    Journal& journal;
};

// Suit by suit, from 2 up to 14, where 14 is the ace. A card's index is suit * 13 + denomination -
// 2, so index 0 is a two, 12 the ace of the same suit and 51 the last ace.
inline std::vector<Card> FullDeckInOrder() {
    std::vector<Card> cards;
    for (int suit = 0; suit < 4; ++suit) {
        for (int denomination = 2; denomination <= 14; ++denomination) {
            cards.push_back(C(static_cast<Denomination>(denomination), static_cast<Suit>(suit)));
        }
    }
    return cards;
}

// Every pile emptied, so a test can lay out exactly the position it needs.
inline void ClearPiles(Game& game) {
    // Empties the vectors directly, which raises no event and leaves the snapshot record as it was
    // until the piles are next saved.
    for (const auto& [name, stack] : game.IndexedStacks) {
        stack->FaceDown.clear();
        stack->FaceUp.clear();
    }
}

} // namespace ModelTest
