#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "board/CardScript.h"
#include "board/ElementScript.h"
#include "board/SolitaireSessionScript.h"
#include "board/StackScript.h"
#include "engine/MainThread.h"
#include "model/Solitaire.h"
#include "model/Stack.h"
#include "records/Connection.h"
#include "records/Snapshot.h"

// Checks that a live board agrees with itself: every card view sits in the pile view of its model card's pile, in
// the model's order, face up exactly when the model says, and the running-game snapshot in the database (once the
// writer has caught up) holds the same piles. Header only: a test that includes it links the board library.
namespace BoardAgreement {

inline std::string Ids(const std::vector<Solitaire::Common::Card>& cards) {
    std::string text;
    for (const auto& card : cards)
        text += (text.empty() ? "" : ",") + card.Id();
    return text;
}

// The piles of the game in the snapshot's order: foundations, tableau, waste.
inline std::vector<const Solitaire::Common::Stack*> Piles(const SolitaireSessionScript::Model& game) {
    std::vector<const Solitaire::Common::Stack*> piles;
    for (const auto& pile : game.Foundations)
        piles.push_back(pile.get());
    for (const auto& pile : game.Tableau)
        piles.push_back(pile.get());
    piles.push_back(game.Waste.get());
    return piles;
}

inline void ExpectViewsAgree(const SolitaireSessionScript& session) {
    ASSERT_TRUE(session.game);
    for (const Solitaire::Common::Stack* pile : Piles(*session.game)) {
        const StackScript* view = session.GetStackView(*pile);
        ASSERT_TRUE(view) << pile->Uid;
        std::vector<Solitaire::Common::Card> expected = pile->FaceDown;
        expected.insert(expected.end(), pile->FaceUp.begin(), pile->FaceUp.end());
        std::vector<const ElementScript*> chain;
        for (const auto& element : view->elements)
            if (element)
                chain.push_back(element.Get());
        ASSERT_EQ(chain.size(), expected.size()) << pile->Uid;
        for (size_t i = 0; i < expected.size(); ++i) {
            const CardScript* card = chain[i]->Card();
            ASSERT_TRUE(card) << pile->Uid << " element " << i;
            EXPECT_EQ(card->Card(), expected[i]) << pile->Uid << " card " << i;
            EXPECT_EQ(card->Flipped(), i >= pile->FaceDown.size()) << pile->Uid << " card " << i;
            EXPECT_EQ(card->GetComponentInParent<StackScript>(), view) << pile->Uid << " card " << i;
            EXPECT_EQ(session.GetCardObject(expected[i]), &card->Object()) << pile->Uid << " card " << i;
            // The chain hangs element under element.
            if (i > 0) {
                EXPECT_EQ(chain[i]->Object().Parent(), chain[i - 1]->next.Get()) << pile->Uid << " card " << i;
            }
        }
    }
}

// The snapshot as the writer thread left it, read back from the file.
inline void ExpectSnapshotAgrees(const SolitaireSessionScript& session) {
    ASSERT_TRUE(Solitaire::Persistence::SQLite::Connection::Instance().Flush(std::chrono::seconds{20}));
    Engine::MainThread::Pump();
    const auto stored = Solitaire::Persistence::GameState::Snapshot::GetLastGame();
    ASSERT_TRUE(stored);
    for (const Solitaire::Common::Stack* pile : Piles(*session.game)) {
        bool found = false;
        for (const auto& record : stored->Stacks) {
            if (record->Uid != pile->Uid)
                continue;
            found = true;
            EXPECT_EQ(record->FaceDown, Ids(pile->FaceDown)) << pile->Uid;
            EXPECT_EQ(record->FaceUp, Ids(pile->FaceUp)) << pile->Uid;
        }
        EXPECT_TRUE(found) << pile->Uid;
    }
    EXPECT_EQ(stored->MoveCount, session.game->MoveCount);
    EXPECT_EQ(stored->Score, session.game->Score());
    EXPECT_EQ(stored->Batches.size(), session.game->History.size());
}

inline void ExpectBoardAgrees(const SolitaireSessionScript& session) {
    ExpectViewsAgree(session);
    ExpectSnapshotAgrees(session);
}

} // namespace BoardAgreement
