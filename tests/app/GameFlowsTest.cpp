/*
 * Drives the application's game-starting flows on a real data folder and checks the session, the
 * preferences and the stored records they leave. The fixture replaces the screen openers, so a
 * test holds the dialog's callback and answers it itself. Database writes are queued, so tests
 * settle before they read rows or assigned ids, and some deliberately act before settling to
 * exercise that gap. The last tests cover the parsing of the solvable seeds' text without a scene.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "RecordingAnalytics.h"
#include "ShellShots.h"
#include "app/SolitaireApplication.h"
#include "app/common/UIManager.h"
#include "board/SolitaireSessionScript.h"
#include "engine/Clock.h"
#include "engine/HeadlessNativeDialogs.h"
#include "gamedata/Preferences.h"
#include "model/Solitaire.h"
#include "records/Connection.h"
#include "records/DailyChallenge.h"
#include "records/GameStore.h"
#include "records/Snapshot.h"
#include "ui/Localization.h"

namespace {

using Solitaire::Common::Deck;
using Solitaire::Persistence::Preferences;
using Solitaire::Persistence::Entities::DailyChallenge;
using Solitaire::Persistence::Entities::GameStore;
using Solitaire::Persistence::GameState::Snapshot;
using Solitaire::Persistence::SQLite::Connection;

constexpr Lib::LocalDateTime March7{.Year = 2024, .Month = 3, .Day = 7};

// A day whose record names a finished game.
void Played(const Lib::LocalDateTime& day, int32_t gameId, bool won) {
    // The first lookup is followed by a flush, so that whatever it queued is in the file before
    // the day is looked up again. The second result is copied, changed and saved with the game's
    // id, and a game with the same id is stored so that the link leads to its result.
    std::shared_ptr<DailyChallenge> challenge = DailyChallenge::GetDailyChallenge(day);
    ASSERT_TRUE(Connection::Instance().Flush(std::chrono::seconds{20}));
    DailyChallenge row = *DailyChallenge::GetDailyChallenge(day);
    row.GameId = gameId;
    row.Save();
    Solitaire::Persistence::Entities::Game game;
    game.GameId = gameId;
    game.Kind = "Solitaire";
    game.Won = won;
    GameStore::Save(game);
}

// The game's scene on a data folder of its own, driven through the application's flows.
class GameFlowsTest : public ShellShots {
protected:
    // The new-game opener only keeps the callback, which leaves the board waiting until the test
    // passes a choice to it. The calendar opener just counts its calls.
    GameFlowsTest() {
        UIManager::Instance()->SetScreenOpeners({
            .Settings = {},
            .NewGame = [this](std::function<void(GameOptionsResult)> callback) { dialog = std::move(callback); },
            .Daily = [this] { ++calendarOpened; },
            .WinScreen = {},
        });
    }
    // Runs before the fixture's members and its base are destroyed, while the scene can still run
    // frames and take back the ids of pending writes.
    ~GameFlowsTest() override { Settle(); }

    SolitaireApplication& App() const { return *SolitaireApplication::Instance(); }
    // Looks the session up on each call, so after a new game it names the new board. It needs a
    // running session: call StartFirstGame() first.
    SolitaireSessionScript& Board() const { return *App().session; }

    // Every queued write in the file and every id it assigned back on the main thread's records.
    void Settle() {
        // The order matters: frames let the game queue its writes, the flush waits until they are
        // in the file, and the later frames hand the assigned ids back to the main thread. Without
        // the last wait, records could still lack their ids.
        Run("wait 2\n");
        EXPECT_TRUE(Connection::Instance().Flush(std::chrono::seconds{20}));
        Run("wait 2\n");
    }

    // The start-up deals the first game.
    void StartFirstGame() {
        Run("wait 60\n");
        ASSERT_TRUE(App().session);
    }

    // Gives nullopt while the day's record is linked to no game.
    std::optional<int32_t> DailyGameId(const Lib::LocalDateTime& day) const {
        return DailyChallenge::GetDailyChallenge(day)->GameId;
    }

    RecordingAnalytics analytics;
    // Empty until the new-game dialog is opened; a test takes the callback out when it answers.
    std::function<void(GameOptionsResult)> dialog;
    int calendarOpened = 0;
};

TEST_P(GameFlowsTest, ANewGameRecordsTheRunningGameAsLostOnlyWhenItWasNotWon) {
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "unfinished");
        StartFirstGame();
        // One move is made, so the game being replaced has been played.
        Board().game->DealCardsFromWasteStack();
        Board().game->Won = won;
        // Counted just before the new game and again after settling. Because each round settles, a
        // write of the unfinished round can't slip into the won round's count.
        const int before = GameStore::GameCount();
        App().StartGameRandomDeck("test");
        Settle();
        EXPECT_EQ(GameStore::GameCount() - before, won ? 0 : 1);
    }
}

// What must hold after one choice: NewBoard tells whether the session was replaced, Status is the
// game type in the preferences, and SameDeck tells whether the cards equal those before the
// choice. A replay has both a new board and the same deck.
struct DialogCase {
    GameOptionsResult Result;
    bool NewBoard;
    Preferences::GameType Status;
    bool SameDeck;
};

TEST_P(GameFlowsTest, EachChoiceOfTheNewGameDialogStartsItsGameOrResumesTheBoard) {
    const DialogCase cases[] = {
        {GameOptionsResult::Cancelled, false, Preferences::GameType::Winnable, true},
        {GameOptionsResult::RandomDeck, true, Preferences::GameType::Random, false},
        {GameOptionsResult::WinningDeck, true, Preferences::GameType::Winnable, false},
        {GameOptionsResult::ReplayDeck, true, Preferences::GameType::Winnable, true},
        {GameOptionsResult::DailyChallenge, true, Preferences::GameType::DailyChallenge, false},
    };
    StartFirstGame();
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Result));
        // Each case starts from the same status, whatever the case before it left. Cancelled and
        // ReplayDeck must leave it alone, while RandomDeck and DailyChallenge must write their
        // own.
        Preferences::Instance().SetStatus("", Preferences::GameType::Winnable);
        const Engine::ObjectHandle<SolitaireSessionScript> before = App().session;
        // A copy, because the choice may replace the board it was read from.
        const auto deck = Board().Game()->Deck.Cards;
        App().ShowNewGameOptions();
        ASSERT_TRUE(dialog) << "the dialog opened";
        EXPECT_TRUE(SolitaireSessionScript::paused) << "the board waits for the choice";
        // Empties the member before the call, so the next round's check that the dialog opened
        // can't pass on a leftover callback.
        std::exchange(dialog, nullptr)(c.Result);
        Run("wait 2\n");
        EXPECT_EQ(App().session != before, c.NewBoard);
        EXPECT_FALSE(SolitaireSessionScript::paused);
        EXPECT_EQ(Preferences::Instance().GameInfo(), c.Status);
        EXPECT_EQ(Board().Game()->Deck.Cards == deck, c.SameDeck);
    }
    EXPECT_EQ(Preferences::Instance().PlayingDaily().empty(), false) << "the last choice was today's challenge";
    EXPECT_EQ(calendarOpened, 0);
}

TEST_P(GameFlowsTest, TheDailyChoiceOpensTheCalendarWhenTodayIsSolvedAlready) {
    StartFirstGame();
    // Today's record now names game 42, which is stored as won, so the daily choice has nothing
    // left to start.
    Played(Engine::Clock::LocalNow(), 42, true);
    const Engine::ObjectHandle<SolitaireSessionScript> before = App().session;
    App().ShowNewGameOptions();
    std::exchange(dialog, nullptr)(GameOptionsResult::DailyChallenge);
    EXPECT_EQ(calendarOpened, 1);
    EXPECT_TRUE(App().session == before) << "no game started";
}

TEST_P(GameFlowsTest, ADailyChallengeShowsItsDateAndDealsTheDaysDeckOfTheDrawMode) {
    StartFirstGame();
    // The same date is started in both modes: the first round must deal Deck, the second Deck3.
    for (const bool dealThree : {false, true}) {
        Preferences::Instance().SetDealThreeCards(dealThree);
        App().StartChallenge(March7, "test");
        const std::shared_ptr<DailyChallenge> daily = DailyChallenge::GetDailyChallenge(March7);
        EXPECT_EQ(Preferences::Instance().PlayingDaily(), "03/07/24");
        EXPECT_EQ(Preferences::Instance().GameInfo(), Preferences::GameType::DailyChallenge);
        EXPECT_EQ(Board().Game()->Deck.Cards, Deck::DeserializeFromString(dealThree ? daily->Deck3 : daily->Deck).Cards)
            << dealThree;
    }
}

TEST_P(GameFlowsTest, TheDailyLinkNamesTheChallengesGameEvenWhenAnotherGameReplacesItAtOnce) {
    StartFirstGame();
    Settle();
    App().StartChallenge(March7, "test");
    Board().game->DealCardsFromWasteStack();
    // Started without settling first, so the challenge is replaced while its writes may still be
    // queued. The link must still get the id of the challenge's game and not that of the random
    // game now on the board.
    App().StartGameRandomDeck("test");
    Settle();
    const std::optional<Solitaire::Persistence::Entities::Game> lost = GameStore::Last();
    ASSERT_TRUE(lost && lost->GameId) << "the challenge's game was recorded as lost";
    EXPECT_EQ(DailyGameId(March7), lost->GameId);
    EXPECT_NE(Snapshot::StoredGameId(), lost->GameId) << "the random game has a row of its own";
}

TEST_P(GameFlowsTest, StartingADailyAgainKeepsTheGameThatSolvedItAndOtherwiseLinksTheNewGame) {
    StartFirstGame();
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "solved" : "lost");
        // Separate days keep the rounds apart. March 7 is linked to won game 1007 and must keep
        // it; March 8 is linked to lost game 1008 and must move on to the id of the newly stored
        // game.
        const Lib::LocalDateTime day{.Year = 2024, .Month = 3, .Day = won ? 7 : 8};
        Played(day, 1000 + day.Day, won);
        App().StartChallenge(day, "test");
        Settle();
        EXPECT_EQ(DailyGameId(day), won ? std::optional<int32_t>{1000 + day.Day} : Snapshot::StoredGameId());
    }
}

TEST_P(GameFlowsTest, ReplayRestartsAnUnfinishedDailyAsItsChallengeAndAnyOtherGameAsTheSameDeck) {
    StartFirstGame();
    App().StartChallenge(March7, "test");
    Settle();
    // The challenge's game must have its id from the database before the replay.
    ASSERT_TRUE(Board().entity()->Id);
    // A status written elsewhere shows whether the replay went through the challenge.
    Preferences::Instance().SetStatus("", Preferences::GameType::Random);
    App().OnReplayGameClick();
    EXPECT_EQ(Preferences::Instance().PlayingDaily(), "03/07/24");

    App().StartGameRandomDeck("test");
    const auto deck = Board().Game()->Deck.Cards;
    App().OnReplayGameClick();
    EXPECT_EQ(Board().Game()->Deck.Cards, deck);
    EXPECT_EQ(Preferences::Instance().GameInfo(), Preferences::GameType::Random);
}

TEST_P(GameFlowsTest, AWinnableDealUnderVegasScoringIsRefusedWithTheNativeMessage) {
    auto dialogs = std::make_unique<Engine::HeadlessNativeDialogs>();
    // Taken before the pointer is moved away: ownership passes to the installed dialogs, while the
    // reference still names the same object.
    Engine::HeadlessNativeDialogs& shown = *dialogs;
    Engine::NativeDialogs::Install(std::move(dialogs));
    StartFirstGame();
    Preferences::Instance().SetVegasScoring(true);
    const Engine::ObjectHandle<SolitaireSessionScript> before = App().session;
    App().StartGameWinDeck("test", false);
    ASSERT_EQ(shown.Shown.size(), 1u);
    EXPECT_EQ(shown.Shown[0].Title, Velmora::UI::Localization::Translate("main_popup_vegas_title"));
    EXPECT_EQ(shown.Shown[0].Message, Velmora::UI::Localization::Translate("main_popup_vegas_scoring_text"));
    EXPECT_TRUE(App().session == before) << "the running game goes on";
}

TEST_P(GameFlowsTest, SwitchingTheDrawModeTopsUpTheWasteAndForgetsTheHistoryAlsoInTheFile) {
    StartFirstGame();
    Board().game->DealCardsFromWasteStack();
    Settle();
    // The single deal must be in the file as one batch first; otherwise the empty batches found at
    // the end would prove nothing.
    ASSERT_EQ(Snapshot::GetLastGame()->Batches.size(), 1u);

    App().ChangeGameDealMode(true);
    // Only one card was dealt in draw-one mode, so the switch itself has to bring the face-up
    // waste to three.
    EXPECT_EQ(Board().game->Waste->FaceUp.size(), 3u);
    EXPECT_TRUE(Board().game->History.empty());
    Settle();
    // Read back from the store after settling, since the board's own history was already checked
    // above.
    const auto stored = Snapshot::GetLastGame();
    EXPECT_EQ(stored->Kind, "DealThreeSolitaire");
    EXPECT_TRUE(stored->Batches.empty()) << "a restart must not bring back the draw-one moves";
}

TEST_P(GameFlowsTest, TheLastThreeCardsSwitchShowsThreeCardsAndKeepsTheHistory) {
    StartFirstGame();
    Board().game->DealCardsFromWasteStack();
    Settle();
    App().ChangeLastThreeCardsMode(true);
    EXPECT_EQ(Board().entity()->WasteStack()->Kind, "DealThree");
    // Unlike the draw mode's switch, this one keeps the one recorded move.
    EXPECT_EQ(Board().game->History.size(), 1u);
}

// One screen size is enough, as these tests check state and not pixels.
INSTANTIATE_TEST_SUITE_P(Shell, GameFlowsTest, testing::Values(Size{720, 1280}), SizeName);

struct SeedsCase {
    const char* Text;
    std::vector<int32_t> Seeds;
};

TEST(SolvableSeedsTest, TheBankSplitsAtLineBreaksAndSpacesAndDropsEmptyPieces) {
    // In the third text the carriage return, the line feeds, the blank line and the outer spaces
    // all separate, and the empty pieces between them vanish, leaving 1, 2, 3 and 4. The fourth
    // holds the largest 32-bit value and a negative one.
    const SeedsCase cases[] = {
        {"", {}},
        {"12", {12}},
        {"1 2\r\n3\n\n 4 ", {1, 2, 3, 4}},
        {"2147483647 -5", {2147483647, -5}},
    };
    for (const SeedsCase& c : cases)
        EXPECT_EQ(SolitaireApplication::ParseSolvableSeeds(c.Text), c.Seeds) << c.Text;
}

TEST(SolvableSeedsTest, APieceThatIsNoThirtyTwoBitNumberStopsTheBank) {
    // A valid piece before the bad one does not help, as in "12 x". 2147483648 is one past the
    // largest value, a comma is no separator, and "7a" shows that the whole piece must be a
    // number.
    for (const char* text : {"12 x", "2147483648", "1,2", "7a"})
        EXPECT_THROW(SolitaireApplication::ParseSolvableSeeds(text), std::invalid_argument) << text;
}

} // namespace
