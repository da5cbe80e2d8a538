/*
 * Plays the autocomplete on a real board, frame by frame, and checks its pace, its recovery from a
 * failed step, the click without a plan and a board destroyed midway. Resuming a nearly won
 * position leaves a plan in autocompleteBatch, a click starts it, and Frames moves time on. The
 * checks then look at the model, the card views, the saved snapshot and the state outside the
 * session, such as the tween speed and the freeze.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "BoardAgreement.h"
#include "BoardHud.h"
#include "TestPositions.h"
#include "BoardTestScene.h"
#include "RecordingAnalytics.h"
#include "engine/BoxCollider.h"
#include "engine/Tweens.h"
#include "model/Batch.h"
#include "model/Move.h"

namespace {

using namespace TestPositions;
using Solitaire::Common::Card;
using Solitaire::Common::Denomination;
using Solitaire::Common::Suit;
namespace Actions = Solitaire::Games::Solitaire::Actions;

size_t OnFoundations(const SolitaireSessionScript::Model& game) {
    size_t count = 0;
    for (const auto& pile : game.Foundations)
        count += pile->FaceUp.size();
    return count;
}

// One disabled collider is enough for false, so a false result does not mean that they are all
// off.
bool AllCollidersEnabled(const SolitaireSessionScript& session) {
    for (const Engine::BoxCollider* collider : session.Table->GetComponentsInChildren<Engine::BoxCollider>(true))
        if (!collider->Enabled())
            return false;
    return true;
}

class AutocompleteTest : public testing::Test {
protected:
    // Declared before the hud, so it is built first and destroyed last.
    BoardTestScene board{720, 1280};
    BoardHud hud;

    SolitaireSessionScript& Session() { return board.Session(); }
    SolitaireSessionScript::Model& Game() { return *board.Session().game; }
    void Frames(int count) { board.Run("wait " + std::to_string(count) + "\n"); }
};

TEST_F(AutocompleteTest, PlaysAStepEveryFrameAfter75MillisecondsFasterAndFrozenThenWins) {
    board.Resume(AlmostWon().Record());
    ASSERT_TRUE(Session().autocompleteBatch);
    // The position starts with 32 cards on the foundations, so these twenty steps complete the 52.
    ASSERT_EQ(Session().autocompleteBatch->size(), 20u);

    Session().OnAutocompleteClick();
    EXPECT_TRUE(Game().WatchOnly());
    EXPECT_FALSE(AllCollidersEnabled(Session()));
    EXPECT_EQ(Engine::Tweens::TimeScale, 3);
    EXPECT_TRUE(Session().dealCardsSfxAudioSource->Loop);
    // 75 ms are five frames of 1/60 s: each step comes at the first frame after it.
    for (size_t step = 1; step <= 20; ++step) {
        // Four frames are 66.7 ms, still too early; the fifth reaches 83.3 ms and plays the step.
        Frames(4);
        EXPECT_EQ(OnFoundations(Game()), 32 + step - 1) << "step " << step;
        Frames(1);
        EXPECT_EQ(OnFoundations(Game()), 32 + step) << "step " << step;
        BoardAgreement::ExpectViewsAgree(Session());
        EXPECT_TRUE(SolitaireSessionScript::IsFreezed());
    }
    EXPECT_FALSE(Game().Won) << "the win check follows the last step's wait";
    Frames(5);
    EXPECT_TRUE(Game().Won);
    EXPECT_FALSE(Game().WatchOnly());
    // With the five frames above this makes 43, or 0.717 s since the last step; the three further
    // down bring it to 0.767 s, past the 0.75 s.
    Frames(38);
    EXPECT_TRUE(SolitaireSessionScript::IsFreezed()) << "0.75 s after the last step";
    EXPECT_EQ(Engine::Tweens::TimeScale, 1) << "the win flow slowed the animations again";
    Frames(3);
    EXPECT_FALSE(SolitaireSessionScript::IsFreezed());
    EXPECT_EQ(Game().MoveCount, 20);
}

TEST_F(AutocompleteTest, AFailedStepIsReportedOnceAndGivesTheBoardBackWithTheStepsPlayedUndoable) {
    RecordingAnalytics analytics;
    board.Resume(AlmostWonWithStock().Record());
    // After two moves, a step that moves the Nine of Diamonds still in the stock.
    auto plan = *Session().autocompleteBatch;
    // Placed at index 2, the bad step is the third to play and falls due at frame 15, just when
    // the wait below ends. The two good steps before it take the foundations from 32 to 34.
    plan.insert(plan.begin() + 2, std::make_shared<Actions::Move>(Game(), Card{Suit::Diamonds, Denomination::Nine},
                                                                  Game().Foundations[2].get(), 0));
    Session().autocompleteBatch = plan;
    Session().OnAutocompleteClick();
    Frames(15);

    EXPECT_EQ(OnFoundations(Game()), 34u);
    ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"Autocomplete_Coroutine_Exception"}));
    const auto& values = *analytics.Events()[0].PayloadString;
    EXPECT_EQ(values.size(), 37u) << "three entries for each of the twelve piles and the plan";
    // The payload describes the position before the playback: the first step moved 9:0 off this
    // pile, yet it still ends the list here.
    EXPECT_EQ(values.at("Tableau #0_FaceUp"), "13:0,12:1,11:0,10:1,9:0");
    EXPECT_EQ(values.at("Waste_FaceDown"), "9:2,9:3");
    // Steps are joined by semicolons, and 40 characters cover the first step and the start of the
    // second.
    EXPECT_EQ(values.at("autocomplete").substr(0, 40), "Move;9:0;Tableau #0;Foundation #0;Move;9");
    EXPECT_FALSE(Game().WatchOnly());
    EXPECT_EQ(Engine::Tweens::TimeScale, 1);
    EXPECT_FALSE(Session().dealCardsSfxAudioSource->IsPlaying());
    EXPECT_TRUE(AllCollidersEnabled(Session()));
    EXPECT_TRUE(hud.ButtonsEnabled());
    EXPECT_TRUE(Session().autocompleteBatch) << "a plan for the position reached";
    // The steps played form a single history entry, so the one undo below takes both back and
    // returns the foundations to 32.
    ASSERT_EQ(Game().History.size(), 1u);
    EXPECT_EQ(Game().History.back()->Actions.size(), 2u);
    Frames(60);
    BoardAgreement::ExpectBoardAgrees(Session());

    Session().OnUndoClick();
    Frames(60);
    EXPECT_EQ(OnFoundations(Game()), 32u);
    BoardAgreement::ExpectBoardAgrees(Session());

    // The fresh plan plays to the win.
    Session().OnAutocompleteClick();
    // Twenty steps of five frames and the wait before the win check need 105 frames; 150 leaves
    // room.
    Frames(30 * 5);
    EXPECT_TRUE(Game().Won);
    const std::vector<std::string> names = analytics.Names();
    // Still one: playing the fresh plan reported no second failure.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Autocomplete_Coroutine_Exception"), 1);
}

TEST_F(AutocompleteTest, WithoutAPlanTheButtonDoesNothing) {
    board.Deal(Solitaire::Common::Deck::GetRandomDeck(7));
    ASSERT_FALSE(Session().autocompleteBatch);
    Session().OnAutocompleteClick();
    EXPECT_FALSE(Game().WatchOnly());
    EXPECT_TRUE(AllCollidersEnabled(Session()));
    EXPECT_EQ(Engine::Tweens::TimeScale, 1);
}

TEST_F(AutocompleteTest, ABoardDestroyedDuringThePlaybackSavesNothingAfterTheNextGameStarted) {
    SolitaireSessionScript& old = board.Resume(AlmostWon().Record());
    old.OnAutocompleteClick();
    // Two steps have played by now, at frames 5 and 10, and the third is due at 15, so the board
    // goes while a wait is running.
    Frames(12);
    old.Object().Destroy();
    SolitaireSessionScript& next = MakeSession();
    next.NewGame(Solitaire::Common::Deck::GetRandomDeck(7));
    // The old plan had 88 frames left and five more to its win check, so a playback that outlived
    // its board would have finished within this wait.
    Frames(120);
    // Reads the last game back from the database, where a late save by the old board would show up
    // in place of the new deal.
    BoardAgreement::ExpectSnapshotAgrees(next);
    EXPECT_EQ(OnFoundations(*next.game), 0u);
}

} // namespace
