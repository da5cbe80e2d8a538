/*
 * Checks that a game can be rebuilt from its snapshot record. A scripted game is played with a
 * recording manager, its record is passed to Deserialize or copied through Clone, and the result
 * is compared with the live game on piles, counters and history. Other tests alter the record
 * between play and restore, either to see which stored values and settings decide the outcome or
 * to expect a ModelException. Scoring preferences are shared by the whole process and are read
 * when a game is built, so they are set before that step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/ModelException.h"
#include "gamedata/Preferences.h"

namespace {

using namespace ModelTest;
using Solitaire::Common::ModelException;
using Solitaire::Games::Solitaire::Actions::Batch;
using Solitaire::Persistence::Preferences;
using GameRecord = Solitaire::Persistence::GameState::Game;

// A dealt game with a recording manager that keeps its snapshot record current.
struct Played {
    // Declared before the game so that it is destroyed after it; the game's manager holds a
    // reference to this journal.
    Journal journal;
    std::unique_ptr<Game> game;

    // The default seed is fixed, so the same cards are dealt on each run and the script below
    // plays out the same way.
    explicit Played(bool drawThree, int32_t seed = 11) {
        const Deck deck = Deck::GetRandomDeck(seed);
        game = drawThree ? std::make_unique<DealThreeSolitaire>(deck, nullptr, false)
                         : std::make_unique<Game>(deck, nullptr, false);
        game->DealCards();
        // Installed after the deal. Installing a manager saves at once, so the record starts out
        // with the dealt position.
        game->ReplacePersistenceManager(std::make_shared<RecordingManager>(journal));
    }

    // Plays the first legal card move it finds, else deals or recycles; a fixed script for a given deck.
    void PlaySomeMoves(int count) {
        for (int i = 0; i < count; ++i) {
            if (!TryMove()) {
                // Face-down waste cards are the stock. When none are left, the turn is spent on
                // recycling the waste instead.
                if (!game->Waste->FaceDown.empty()) {
                    game->DealCardsFromWasteStack();
                } else {
                    game->RotateWasteStack();
                }
            }
            // Ticking after the action matters: a tick on a running clock makes the manager save,
            // which brings the counters changed by this turn into the record.
            game->TickSecond();
        }
    }

    // Makes at most one move and reports whether it did. The waste is tried before the tableau,
    // and foundations are tried before tableau piles as destinations. Foundations are not sources,
    // so cards placed there stay there.
    bool TryMove() {
        std::vector<Stack*> sources{game->Waste.get()};
        for (const auto& pile : game->Tableau) {
            sources.push_back(pile.get());
        }
        for (Stack* source : sources) {
            if (source->FaceUp.empty()) {
                continue;
            }
            // From the waste just the last face-up card may be played: with three face up, the
            // loop starts at index 2 and runs once. A tableau pile starts at 0, which tries its
            // longest run first.
            const size_t first = source == game->Waste.get() ? source->FaceUp.size() - 1 : 0;
            for (size_t index = first; index < source->FaceUp.size(); ++index) {
                // A copy, because the move below takes the card out of the vector that a reference
                // would point into.
                const Card card = source->FaceUp[index];
                const auto run = source->GetSubStack(card, 0);
                for (const auto& destinations : {&game->Foundations, &game->Tableau}) {
                    for (const auto& destination : *destinations) {
                        // Skips moving a whole pile, with nothing hidden under it, to an empty
                        // place. Otherwise a run led by a king could hop between empty tableau
                        // piles turn after turn, and the script would stop drawing cards.
                        const bool pointless = index == 0 && source->FaceDown.empty() && destination->FaceUp.empty();
                        if (destination.get() != source && !pointless &&
                            game->CanMergeStacks(run.get(), destination.get())) {
                            game->MoveCardOntoStack(card, *destination);
                            // Leaves at once, since the move has changed the vectors these loops
                            // are walking through.
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }
};

// One line per pile in the form name|face down|face up. Going through Entity() also refreshes the
// pile's record, so calling this on a game updates its snapshot as well.
std::vector<std::string> PileTexts(Game& game) {
    std::vector<std::string> texts;
    for (const auto& [name, stack] : game.IndexedStacks) {
        texts.push_back(name + "|" + stack->Entity()->FaceDown + "|" + stack->Entity()->FaceUp);
    }
    return texts;
}

// Compares state that a restore or a clone must carry over. The watch-only flag is left out on
// purpose, since a clone differs from its source there; tests check it themselves.
void ExpectSameGame(Game& restored, Game& original) {
    EXPECT_EQ(PileTexts(restored), PileTexts(original));
    EXPECT_EQ(restored.Score(), original.Score());
    EXPECT_EQ(restored.scoreType, original.scoreType);
    EXPECT_EQ(restored.SecondsOfGameTime, original.SecondsOfGameTime);
    EXPECT_EQ(restored.MoveCount, original.MoveCount);
    EXPECT_EQ(restored.UndoCount, original.UndoCount);
    EXPECT_EQ(restored.HintsCount, original.HintsCount);
    EXPECT_EQ(restored.FoundationStreak, original.FoundationStreak);
    EXPECT_EQ(restored.WastePileFlipCount, original.WastePileFlipCount);
    EXPECT_EQ(restored.DeckSeed, original.DeckSeed);
    EXPECT_EQ(restored.DeckIsWinnable, original.DeckIsWinnable);
    EXPECT_EQ(restored.Deck.Cards, original.Deck.Cards);
    EXPECT_EQ(restored.ClassName(), original.ClassName());
    EXPECT_EQ(restored.Waste->DealSize(), original.Waste->DealSize());
    // Fatal, because the loop below uses one index for both histories. It ends this helper but not
    // the calling test.
    ASSERT_EQ(restored.History.size(), original.History.size());
    for (size_t i = 0; i < restored.History.size(); ++i) {
        // Batches are matched by name and number of actions, not by what the actions hold. Undoing
        // both games side by side is what tests the contents.
        EXPECT_EQ(restored.History[i]->Uid, original.History[i]->Uid);
        EXPECT_EQ(restored.History[i]->Actions.size(), original.History[i]->Actions.size());
    }
}

// Plays 40 turns, undoes once and plays 5 more, so the saved history has an undo in the middle of
// it. After the restore both games are undone ten times in step and compared after each undo,
// which exposes a restored command that reverses differently from the live one.
TEST(RestoreTest, RestoredGameEqualsTheSavedOneAndUndoesItsHistoryTheSameWay) {
    for (const bool drawThree : {false, true}) {
        Played played(drawThree);
        played.PlaySomeMoves(40);
        played.game->Undo();
        played.PlaySomeMoves(5);
        // Makes sure there is enough history for the ten undos below.
        ASSERT_GE(played.game->History.size(), 10u);
        const auto restored = Game::Deserialize(played.game->entity);
        EXPECT_FALSE(restored->WatchOnly());
        ExpectSameGame(*restored, *played.game);
        for (int i = 0; i < 10; ++i) {
            played.game->Undo();
            restored->Undo();
            ExpectSameGame(*restored, *played.game);
        }
    }
}

// Just the exact text "Solitaire" gives the draw-one class; the lower-case spelling in the last
// row gives the draw-three class. For that class the waste deals 1 card when the last-three
// setting is on and 3 otherwise, even with both settings off, as the last row shows.
TEST(RestoreTest, KindChoosesTheClassAndSettingsChooseTheWasteDealSize) {
    const struct {
        std::string Kind;
        bool DealThreeSetting;
        bool LastThreeSetting;
        std::string ClassName;
        int DealSize;
    } cases[] = {
        {"Solitaire", false, false, "Solitaire", 1},
        {"DealThreeSolitaire", true, false, "DealThreeSolitaire", 3},
        {"DealThreeSolitaire", false, true, "DealThreeSolitaire", 1},
        {"solitaire", false, false, "DealThreeSolitaire", 3},
    };
    for (const auto& c : cases) {
        Played played(c.Kind != "Solitaire");
        // The kind is replaced in the record alone, so the live game keeps its class while the
        // restored one follows the new text.
        played.game->entity->Kind = c.Kind;
        // Set after the live game was built, so these values take effect in the restore.
        Preferences::Instance().SetDealThreeCards(c.DealThreeSetting);
        Preferences::Instance().SetLastThreeCards(c.LastThreeSetting);
        const auto restored = Game::Deserialize(played.game->entity);
        EXPECT_EQ(restored->ClassName(), c.ClassName) << c.Kind;
        EXPECT_EQ(restored->Type(), c.ClassName) << c.Kind;
        EXPECT_EQ(restored->Waste->DealSize(), c.DealSize) << c.Kind;
    }
}

// The live game's type is overwritten with "Solitaire", and it refuses to recycle. The record
// still holds the draw-three kind, so the restored game reports that type and allows two recycles
// before refusing the third, although no card is drawn between the calls.
TEST(RestoreTest, RestoredLastThreeCardsVegasGameReportsDrawThreeAndMayRecycleTwice) {
    Preferences::Instance().SetVegasScoring(true);
    Preferences::Instance().SetLastThreeCards(true);
    Played played(true);
    played.game->type = "Solitaire";
    EXPECT_FALSE(played.game->CanRotateStack());
    const auto restored = Game::Deserialize(played.game->entity);
    EXPECT_EQ(restored->Type(), "DealThreeSolitaire");
    EXPECT_EQ(restored->scoreType, ScoreType::Vegas);
    EXPECT_TRUE(restored->RotateWasteStack());
    EXPECT_TRUE(restored->RotateWasteStack());
    EXPECT_FALSE(restored->RotateWasteStack());
}

TEST(RestoreTest, EmptyScoreTypeRestoresStandardScoring) {
    // Vegas scoring stays switched on during the restore, so a Standard result shows that the
    // scheme is not taken from the current settings.
    Preferences::Instance().SetVegasScoring(true);
    Played played(false);
    played.game->entity->ScoreType = "";
    EXPECT_EQ(Game::Deserialize(played.game->entity)->scoreType, ScoreType::Standard);
}

// Holds no cards, so adding it to a record upsets the number of piles without also upsetting the
// distribution of cards.
std::shared_ptr<Solitaire::Persistence::GameState::Stack> EmptyPile(const std::string& uid) {
    auto pile = std::make_shared<Solitaire::Persistence::GameState::Stack>();
    pile->Kind = "Stack";
    pile->Uid = uid;
    return pile;
}

// Refers into the record, so changes made through it damage the snapshot itself. The record must
// still have its waste.
Solitaire::Persistence::GameState::Stack& WastePile(GameRecord& record) { return *record.WasteStack(); }

// Joins copies with commas: "14:0" with a count of 3 gives "14:0,14:0,14:0". A count below 1 still
// gives one card.
std::string RepeatedCard(const std::string& id, int count) {
    std::string text = id;
    for (int i = 1; i < count; ++i) {
        text += "," + id;
    }
    return text;
}

// Each row makes one kind of damage to the record of a newly played game, and restoring it must
// throw ModelException. The rows cover unreadable values, piles that are missing or surplus, and
// cards that are repeated or left out.
TEST(RestoreTest, BrokenSnapshotsFailWithTheModelError) {
    const struct {
        std::string Name;
        void (*Break)(GameRecord&);
    } cases[] = {
        {"unknown scoring scheme", [](GameRecord& r) { r.ScoreType = "Golf"; }},
        {"unknown command kind", [](GameRecord& r) { r.Batches[0]->Actions[0]->Kind = "Jump"; }},
        {"unknown pile", [](GameRecord& r) { r.Batches[0]->Actions[0]->SourceStack = "Tableau #9"; }},
        {"unknown card", [](GameRecord& r) { r.Batches[0]->Actions[0]->Card = "1:9"; }},
        {"batch without number", [](GameRecord& r) { r.Batches[0]->Uid = "Batch x"; }},
        {"card list not a deck", [](GameRecord& r) { r.Deck = "14:0,14:0;random[1]"; }},
        {"pile card not in deck", [](GameRecord& r) { r.Stacks[0]->FaceUp = "14:7"; }},
        {"no waste", [](GameRecord& r) { std::erase_if(r.Stacks, [](const auto& s) { return s->Uid == "Waste"; }); }},
        {"a tableau pile missing",
         [](GameRecord& r) { std::erase_if(r.Stacks, [](const auto& s) { return s->Uid == "Tableau #6"; }); }},
        {"a foundation missing",
         [](GameRecord& r) { std::erase_if(r.Stacks, [](const auto& s) { return s->Uid == "Foundation #0"; }); }},
        {"an eighth tableau pile", [](GameRecord& r) { r.Stacks.push_back(EmptyPile("Tableau #7")); }},
        {"a fifth foundation", [](GameRecord& r) { r.Stacks.push_back(EmptyPile("Foundation #4")); }},
        {"a waste of 20,000 aces", [](GameRecord& r) { WastePile(r).FaceUp = RepeatedCard("14:0", 20000); }},
        {"a card held twice",
         [](GameRecord& r) {
             // Takes the first card of the stock and writes it to the fourth foundation as well.
             // With a stock of "5:1,9:2", the comma is at position 3 and the foundation becomes
             // "5:1".
             const std::string& stock = WastePile(r).FaceDown;
             r.FoundationStacks()[3]->FaceUp = stock.substr(0, stock.find(','));
         }},
        {"a card on no pile", [](GameRecord& r) { WastePile(r).FaceDown.clear(); }},
    };
    for (const auto& c : cases) {
        // A new game for each row, so damage from one row cannot make the next one throw.
        Played played(false);
        // Puts a first batch into the record; several rows reach into its first action.
        ASSERT_TRUE(played.TryMove());
        // The rows that change the source pile and the card need a command that uses both, so the
        // test stops if the script opened with something else.
        ASSERT_EQ(played.game->entity->Batches[0]->Actions[0]->Kind, "Move");
        c.Break(*played.game->entity);
        EXPECT_THROW(Game::Deserialize(played.game->entity), ModelException) << c.Name;
    }
}

TEST(RestoreTest, CloneOfARecordWithAMissingBatchOrCommandFailsWithTheModelError) {
    for (const bool commandMissing : {false, true}) {
        Played played(false);
        ASSERT_TRUE(played.TryMove());
        // A reference to the slot in the record. With a copy of the pointer, assigning null would
        // leave the record whole.
        auto& batch = played.game->entity->Batches[0];
        if (commandMissing) {
            batch->Actions[0] = nullptr;
        } else {
            batch = nullptr;
        }
        EXPECT_THROW(played.game->Clone(), ModelException) << commandMissing;
    }
}

// A restored batch must not share its number with one created later. The record's last batch is
// renamed to 41 and the counter is set back to 0, so reaching 43 or more can come only from the
// restore.
TEST(RestoreTest, RestoredBatchNumbersRaiseTheProcessCounter) {
    Played played(false);
    played.PlaySomeMoves(1);
    played.game->entity->Batches.back()->Uid = "Batch 41";
    // Reset after the play, which may use up numbers itself. The counter is static, so without
    // this, earlier tests might already have pushed it past the expected value.
    Batch::NextUid = 0;
    const auto restored = Game::Deserialize(played.game->entity);
    EXPECT_EQ(restored->History.back()->Uid, "Batch 41");
    EXPECT_GE(Batch::NextUid, 43);
}

TEST(RestoreTest, CloneEqualsTheLiveGameIsWatchOnlyAndSharesNothing) {
    Played played(false);
    played.PlaySomeMoves(30);
    // Attached after the moves were played, so it starts empty and whatever it holds later comes
    // from cloning or from the copy.
    Journal live;
    live.Attach(*played.game);
    const auto livePiles = PileTexts(*played.game);
    const auto liveBatches = played.game->entity->Batches.size();
    const auto clone = played.game->Clone();
    // Reads the text straight from the snapshot record, whereas PileTexts goes through the live
    // piles.
    const auto recordTexts = [&played] {
        std::vector<std::string> texts;
        for (const auto& stack : played.game->entity->Stacks) {
            texts.push_back(stack->Uid + "|" + stack->FaceDown + "|" + stack->FaceUp);
        }
        return texts;
    };
    const auto liveRecords = recordTexts();
    EXPECT_TRUE(clone->WatchOnly());
    EXPECT_TRUE(live.Entries.empty()); // no watch-only event
    ExpectSameGame(*clone, *played.game);

    // These five undos and the deal that follows make the six move counts expected below; the
    // score reward does not count as a move.
    for (int i = 0; i < 5; ++i) {
        clone->Undo();
    }
    clone->DealCardsFromWasteStack();
    clone->TriggerScoreReward(50);
    PileTexts(*clone); // refreshes every record of the copy
    // Only the static move counter, shared by every game, hears the copy.
    EXPECT_EQ(live.Entries, std::vector<std::string>(6, "OnMoveCountIncreased"));
    EXPECT_EQ(PileTexts(*played.game), livePiles);
    EXPECT_EQ(played.game->entity->Batches.size(), liveBatches);
    EXPECT_EQ(recordTexts(), liveRecords);
    // The copy must really have changed, or the checks that the live game stayed the same would
    // prove nothing.
    EXPECT_NE(PileTexts(*clone), livePiles);
}

} // namespace
