/*
 * Checks the behaviour of the result screens rather than their look: best figures and badges,
 * daily counts, the choice of the next challenge, the new-game dialog, statistics and the update
 * popup. A test writes games to the store and sets the preferences, opens a screen on the
 * application's navigation stack, calls its handlers directly or plays a key, and then reads
 * labels, stack, store and preferences. Screens read the stored state when they open, so
 * preparation comes first. Store and preferences outlast a single case, so loops either clear them
 * or use data that cannot mix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ShellShots.h"
#include "app/DailyChallengeScreen.h"
#include "app/DailyChallengeWinScreen.h"
#include "app/ForceUpdatePopup.h"
#include "app/GameOptionsScript.h"
#include "app/SolitaireApplication.h"
#include "app/SolitaireExitPopup.h"
#include "app/StatsScreen.h"
#include "app/WinScreen.h"
#include "board/DontClearWinAnimation.h"
#include "board/SolitaireSessionScript.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessLauncher.h"
#include "engine/Scene.h"
#include "gamedata/Preferences.h"
#include "lib/CalendarDays.h"
#include "records/Connection.h"
#include "records/DailyChallenge.h"
#include "records/GameStore.h"
#include "ui/NavigationScreen.h"
#include "ui/SimplePopup.h"

namespace {

using Lib::LocalDateTime;
using Solitaire::Persistence::Preferences;
using Solitaire::Persistence::Entities::DailyChallenge;
using Solitaire::Persistence::Entities::Game;
using Solitaire::Persistence::Entities::GameStore;

LocalDateTime Date(int year, int month, int day) {
    return Lib::MidnightAfter({.Year = year, .Month = month, .Day = day});
}

// Id, streaks and undos keep their defaults; callers that need them set them afterwards.
Game Finished(std::string kind, bool won, int32_t score, int32_t duration, int32_t moves) {
    Game game;
    game.Kind = std::move(kind);
    game.Won = won;
    game.Score = score;
    game.Duration = duration;
    game.Moves = moves;
    return game;
}

// A finished game stored at once, as the writer thread would have stored it.
Game Stored(Game game) {
    // Works on a copy, so the caller's game stays as it was and can be altered and stored again as
    // another one.
    GameStore::Save(game);
    return game;
}

// The day's challenge, played by a won game.
void Solve(const LocalDateTime& day) {
    // Keeps counting through all tests of the process, so no two solved days share a game id.
    static int32_t nextGameId = 100;
    DailyChallenge challenge = DailyChallenge::GenerateDaily(day);
    challenge.GameId = nextGameId++;
    challenge.Save();
    Game game = Finished("Solitaire", true, 100, 300, 90);
    // The shared id ties the challenge to its won game; storing a won game without it solves no
    // day.
    game.GameId = challenge.GameId;
    GameStore::Save(game);
}

// The shell on an upright phone with the application's first game dealt; the screens of the results are opened
// on its stack as the HUD opens them.
class ResultsScreensTest : public ShellShots {
protected:
    ResultsScreensTest() {
        Solitaire::Persistence::SQLite::Connection::DestroyInstance();
        Application().CheckSessionAndStartGame();
        Run("wait 60\n");
    }
    ~ResultsScreensTest() override { Solitaire::Persistence::SQLite::Connection::DestroyInstance(); }

    static SolitaireApplication& Application() { return *SolitaireApplication::Instance(); }
    static Velmora::UI::NavigationScreen& Navigation() { return *Application().Navigation; }
    // Gives the base type, so tests find out by dynamic_cast which screen is on top.
    static Velmora::UI::UIScreenWithoutIntent* Top() { return Navigation().Stack().back().Get(); }

    template <class TScreen>
    TScreen& Open(std::shared_ptr<typename TScreen::IntentType> intent = nullptr) {
        // The intent may be null, as it is for the statistics and the update popup.
        TScreen& screen = Navigation().Push<TScreen>(std::move(intent));
        Run("wait 2\n");
        return screen;
    }

    WinScreen& OpenWin(const Game& game) {
        auto intent = std::make_shared<WinScreenIntent>();
        intent->Game = game;
        return Open<WinScreen>(intent);
    }

    // The dialog as the HUD opens it, reporting into results.
    GameOptionsScript& OpenOptions(std::vector<GameOptionsResult>& results) {
        auto intent = std::make_shared<GameOptionsScriptIntent>();
        // Holds a reference to the caller's vector, which therefore has to outlive the dialog.
        intent->callback = [&results](GameOptionsResult result) { results.push_back(result); };
        intent->newGamePopupStandard = GameOptionsScript::StandardTemplate;
        intent->newGamePopupMinimalistic = GameOptionsScript::MinimalisticTemplate;
        return Open<GameOptionsScript>(intent);
    }
};

// What the win screen's best column shows: the best earlier value or the new-best badge.
struct BestShown {
    // An empty value stands for the badge, so a default BestShown expects a new best in all three.
    std::optional<std::string> Score, Time, Moves;
};

BestShown Shown(const WinScreen& screen) {
    // Generic because labels and badges are members of different types. It also checks that
    // exactly one of the two is active before it reads the label.
    const auto shown = [](const auto& label, const auto& badge) -> std::optional<std::string> {
        EXPECT_NE(label->Object().ActiveSelf(), badge->ActiveSelf()) << "the label or the badge, never both";
        return label->Object().ActiveSelf() ? std::optional(label->Text()) : std::nullopt;
    };
    return {shown(screen.bestScoreLabel, screen.bestScoreImage), shown(screen.bestTimeLabel, screen.bestTimeImage),
            shown(screen.bestMovesLabel, screen.bestMovesImage)};
}

TEST_P(ResultsScreensTest, TheWinScreenSetsTheGameAgainstTheBestEarlierWinsOfItsKind) {
    struct Case {
        const char* Name;
        std::vector<Game> Earlier;
        Game Current;
        BestShown Expected;
    };
    // Each figure is judged on its own. In the case with different games, 900 points beat 500 and
    // stay on show, 180 seconds beat 200 and show as 03:00, but the best earlier 120 moves lose to
    // 90, which earns the badge. A first win with 0 points shows "0" instead of a badge, and a tie
    // keeps the old value.
    const std::vector<Case> cases = {
        {"the first win of a kind", {}, Finished("Solitaire", true, 500, 200, 90), {}},
        {"a first win without points (Vegas)",
         {},
         Finished("Solitaire", true, 0, 200, 90),
         {.Score = "0", .Time = std::nullopt, .Moves = std::nullopt}},
        {"an earlier win better in all",
         {Finished("Solitaire", true, 900, 150, 80)},
         Finished("Solitaire", true, 500, 200, 90),
         {"900", "02:30", "80"}},
        {"ties keep the old values on show",
         {Finished("Solitaire", true, 500, 200, 90)},
         Finished("Solitaire", true, 500, 200, 90),
         {"500", "03:20", "90"}},
        {"best figures from different games, each beaten or not",
         {Finished("Solitaire", true, 900, 400, 120), Finished("Solitaire", true, 100, 180, 200)},
         Finished("Solitaire", true, 500, 200, 90),
         {.Score = "900", .Time = "03:00", .Moves = std::nullopt}},
        {"losses and other kinds do not count",
         {Finished("Solitaire", false, 900, 10, 10), Finished("DealThreeSolitaire", true, 900, 10, 10)},
         Finished("Solitaire", true, 500, 200, 90),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one store, so the wins of the previous case have to go first.
        GameStore::DeleteAll();
        for (const Game& earlier : c.Earlier)
            Stored(earlier);
        // The current game is in the store too before its screen opens, and must not count as its
        // own rival: the first case expects three badges with one win stored.
        const Game current = Stored(c.Current);
        const WinScreen& screen = OpenWin(current);
        const BestShown shown = Shown(screen);
        EXPECT_EQ(shown.Score, c.Expected.Score);
        EXPECT_EQ(shown.Time, c.Expected.Time);
        EXPECT_EQ(shown.Moves, c.Expected.Moves);
        EXPECT_EQ(screen.scoreLabel->Text(), std::to_string(current.Score));
        Navigation().Pop(false);
        Run("wait 2\n");
    }
}

TEST_P(ResultsScreensTest, TheWinScreenShowsUncappedMinutesAndTheTimeRowOnlyWithTheTimer) {
    const Game long_game = Stored(Finished("Solitaire", true, 10, 6307, 300));
    Preferences::Instance().SetEnableTimer(true);
    const WinScreen& timed = OpenWin(long_game);
    // 6307 seconds are 105 * 60 + 7; the minutes run on past 59 instead of turning into hours.
    EXPECT_EQ(timed.timeLabel->Text(), "105:07");
    EXPECT_EQ(timed.movesLabel->Text(), "300");
    EXPECT_TRUE(timed.timerContainer->ActiveSelf());
    Navigation().Pop(false);
    // The screen is opened anew after the change, so the setting is read at opening.
    Preferences::Instance().SetEnableTimer(false);
    EXPECT_FALSE(OpenWin(long_game).timerContainer->ActiveSelf());
}

TEST_P(ResultsScreensTest, NewGameDealsARandomGameReplayTheSameCardsAndClosingEndsTheTrail) {
    Engine::GameObject* panel = Engine::Scene::Active().Find("UI Panel");
    auto* trail = panel->GetComponentInChildren<DontClearWinAnimation>(true);
    ASSERT_TRUE(trail);
    // A copy, since the deals below replace the session's game.
    const auto firstDeck = Application().session->Game()->Deck.Cards;

    // Switched on first; otherwise finding it off after the screen closes would prove nothing.
    trail->EnableDontClearAnimation();
    OpenWin(Stored(Finished("Solitaire", true, 10, 60, 100))).OnReplay();
    Run("wait 60\n");
    EXPECT_FALSE(dynamic_cast<WinScreen*>(Top()));
    EXPECT_FALSE(trail->Object().ActiveSelf()) << "the trail is off once the screen closes";
    EXPECT_EQ(Application().session->Game()->Deck.Cards, firstDeck);

    // This screen opens over the replayed game, so firstDeck is still the deck that the new deal
    // must differ from.
    OpenWin(Stored(Finished("Solitaire", true, 10, 60, 100))).OnNewGame();
    Run("wait 60\n");
    EXPECT_FALSE(dynamic_cast<WinScreen*>(Top()));
    EXPECT_NE(Application().session->Game()->Deck.Cards, firstDeck);
    EXPECT_EQ(Preferences::Instance().GameInfo(), Preferences::GameType::Random);
}

TEST_P(ResultsScreensTest, TheBackKeyOnEitherWinScreenAsksWhetherToLeaveTheGame) {
    auto intent = std::make_shared<WinScreenIntent>();
    intent->Game = Stored(Finished("Solitaire", true, 10, 60, 100));
    // The daily screen needs a played date; the plain one opens with the same intent and status.
    Preferences::Instance().SetStatus("12/31/25", Preferences::GameType::DailyChallenge);
    for (const bool daily : {false, true}) {
        if (daily)
            Open<DailyChallengeWinScreen>(intent);
        else
            Open<WinScreen>(intent);
        // The script's escape key stands for the phone's back key.
        Run("key escape\nwait 30\n");
        EXPECT_TRUE(dynamic_cast<SolitaireExitPopup*>(Top())) << daily;
        // Removes the exit popup and the win screen below it in one go, so the second round starts
        // from the game.
        Navigation().PopToRoot(false);
        Run("wait 2\n");
    }
}

TEST_P(ResultsScreensTest, TheDailyWinScreenCountsTheMonthsSolvedDaysOverItsLength) {
    // The solved days stay in the store from case to case, which also tests the borders of a
    // month: 1 March is left out of the 2 for February 2024, and those 2 are left out of February
    // 2023. The lengths cover a leap year (29) and a common one (28).
    const std::tuple<const char*, std::vector<LocalDateTime>, const char*, const char*> cases[] = {
        {"02/29/24", {Date(2024, 2, 1), Date(2024, 2, 29), Date(2024, 3, 1)}, "2/29", " February, 29"},
        {"02/14/23", {Date(2023, 2, 14)}, "1/28", " February, 14"},
        {"12/05/25", {}, "0/31", " December, 5"},
    };
    for (const auto& [played, solved, count, date] : cases) {
        SCOPED_TRACE(played);
        for (const LocalDateTime& day : solved)
            Solve(day);
        Preferences::Instance().SetStatus(played, Preferences::GameType::DailyChallenge);
        auto intent = std::make_shared<WinScreenIntent>();
        // A won game that belongs to no challenge, so it does not raise the count: December stays
        // at 0.
        intent->Game = Stored(Finished("Solitaire", true, 10, 60, 100));
        const auto& screen = Open<DailyChallengeWinScreen>(intent);
        EXPECT_EQ(screen.solvedDaysLabel->Text(), count);
        EXPECT_EQ(screen.dateLabel->Text(), date);
        Navigation().Pop(false);
        Run("wait 2\n");
    }
}

// Needs no screen or store: the function is static and asks a predicate whether a day is solved.
TEST(NextUnsolvedChallengeTest, TriesTheNextDayUpToTodayThenTheDayBeforeStepByStep) {
    // Days counted back from today.
    struct Case {
        const char* Name;
        LocalDateTime Today;
        // Played, Solved and Expected all count days back from Today, so 0 is today and a larger
        // number is earlier.
        int Played;
        std::set<int> Solved;
        int Expected;
    };
    const LocalDateTime march = Date(2026, 3, 10);
    // The search widens one day at a time, later day first. Played 3 with 3 and 2 solved: 2 is
    // taken, so 4 is the answer. With 4 solved as well, the second step goes forward to 1, which
    // is open. When today was played there is no later day to offer, and the answer is 1.
    const Case cases[] = {
        {"yesterday's played, today open", march, 1, {1}, 0},
        {"yesterday's played, today solved", march, 1, {0, 1}, 2},
        {"today's played", march, 0, {0}, 1},
        {"a step tries forward, then back", march, 3, {3, 2}, 4},
        {"forward again in the next step", march, 3, {3, 2, 4}, 1},
        {"across the turn of the year", Date(2026, 1, 1), 1, {1}, 0},
        {"before the first challenge", Date(2026, 1, 1), 0, {0}, 1},
    };
    for (const Case& c : cases) {
        // Compares whole day numbers, so the time of day plays no part and the turn of the year
        // needs no special case.
        const auto ago = [&c](int days) { return Lib::DaysOf(Lib::MidnightAfter(c.Today, -days)); };
        const auto solved = [&](const LocalDateTime& day) {
            return std::any_of(c.Solved.begin(), c.Solved.end(),
                               [&](int days) { return Lib::DaysOf(day) == ago(days); });
        };
        const LocalDateTime found =
            DailyChallengeWinScreen::NextUnsolvedChallenge(Lib::MidnightAfter(c.Today, -c.Played), c.Today, solved);
        EXPECT_EQ(Lib::DaysOf(found), ago(c.Expected)) << c.Name;
    }
}

TEST_P(ResultsScreensTest, TheNextChallengeButtonStartsTheNearestUnsolvedDay) {
    // The manual clock stands at 2026-01-01.
    Solve(Date(2026, 1, 1));
    Solve(Date(2025, 12, 31));
    Preferences::Instance().SetStatus("12/31/25", Preferences::GameType::DailyChallenge);
    auto intent = std::make_shared<WinScreenIntent>();
    intent->Game = Stored(Finished("Solitaire", true, 10, 60, 100));
    // The day after the played one is today and solved, so the search turns to the day before,
    // 12/30/25.
    Open<DailyChallengeWinScreen>(intent).OnNewDailyChallengeGameClick();
    Run("wait 30\n");
    EXPECT_EQ(Preferences::Instance().PlayingDaily(), "12/30/25");
    EXPECT_EQ(Preferences::Instance().GameInfo(), Preferences::GameType::DailyChallenge);
    EXPECT_FALSE(dynamic_cast<WinScreen*>(Top()));
}

TEST_P(ResultsScreensTest, TheCalendarButtonOpensTheCalendarWhoseBackDealsARandomGame) {
    Preferences::Instance().SetStatus("12/31/25", Preferences::GameType::DailyChallenge);
    auto intent = std::make_shared<WinScreenIntent>();
    intent->Game = Stored(Finished("Solitaire", true, 10, 60, 100));
    Open<DailyChallengeWinScreen>(intent).OnCalendarButtonClick();
    Run("wait 30\n");
    auto* calendar = dynamic_cast<DailyChallengeScreen*>(Top());
    ASSERT_TRUE(calendar);
    // Two entries are the root and the calendar: the win screen was replaced, not covered.
    EXPECT_EQ(Navigation().Stack().size(), 2u) << "the win screen is gone";
    // Checked before the call below, because calling an empty function would throw.
    ASSERT_TRUE(calendar->Intent()->BackAction);
    calendar->Intent()->BackAction();
    EXPECT_EQ(Preferences::Instance().GameInfo(), Preferences::GameType::Random);
}

TEST_P(ResultsScreensTest, EachDialogButtonReportsItsChoiceOnceAndClosesTheDialog) {
    struct Case {
        // A pointer to the handler, so that one loop can put all six through the same steps.
        void (GameOptionsScript::*Press)();
        GameOptionsResult Result;
        bool CountsAsNewGameClick;
    };
    const Case cases[] = {
        {&GameOptionsScript::OnRandomDeckClick, GameOptionsResult::RandomDeck, true},
        {&GameOptionsScript::OnWinningDeckClick, GameOptionsResult::WinningDeck, true},
        {&GameOptionsScript::OnReplayDeckClick, GameOptionsResult::ReplayDeck, true},
        {&GameOptionsScript::OnDailyChallengeClick, GameOptionsResult::DailyChallenge, false},
        {&GameOptionsScript::OnCancelClick, GameOptionsResult::Cancelled, false},
        {&GameOptionsScript::OnAndroidBackPressed, GameOptionsResult::Cancelled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Result));
        // The counter is kept in the player prefs and grows from case to case, so only the
        // difference is compared.
        const int clicksBefore = Engine::PlayerPrefs::GetInt("newGameClick", 0);
        std::vector<GameOptionsResult> results;
        // The handler runs twice and cancel follows, with no wait between them, so the later calls
        // meet a dialog that has already answered. Neither they nor the cancel may add a second
        // result.
        GameOptionsScript& dialog = OpenOptions(results);
        (dialog.*c.Press)();
        (dialog.*c.Press)();
        dialog.OnCancelClick();
        EXPECT_EQ(results, std::vector<GameOptionsResult>{c.Result});
        // Counted once even though the button was pressed twice; the daily challenge and both ways
        // of cancelling leave the counter alone.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("newGameClick", 0), clicksBefore + (c.CountsAsNewGameClick ? 1 : 0));
        Run("wait 30\n");
        EXPECT_FALSE(dynamic_cast<GameOptionsScript*>(Top()));
    }
}

TEST_P(ResultsScreensTest, TheDialogsLayoutFollowsTheGameUiAndVegasHidesTheWinnableDeal) {
    // Of the values tried, only GameUi 1 gives the sheet; 2 uses the same layout as 0. Vegas
    // scoring hides the winnable deal in either layout.
    const std::tuple<int, bool, const char*, bool> cases[] = {
        {0, false, "Panel/Fill/Choices", true},
        {1, false, "Sheet", true},
        {2, true, "Panel/Fill/Choices", false},
        {1, true, "Sheet", false},
    };
    for (const auto& [gameUi, vegas, layout, winnableShown] : cases) {
        SCOPED_TRACE(testing::Message() << "GameUi " << gameUi << ", Vegas " << vegas);
        // Both settings come before the dialog opens, as it builds its layout from them.
        Preferences::Instance().SetGameUi(gameUi);
        Preferences::Instance().SetVegasScoring(vegas);
        std::vector<GameOptionsResult> results;
        GameOptionsScript& dialog = OpenOptions(results);
        EXPECT_TRUE(dialog.Object().FindChild(layout));
        EXPECT_EQ(dialog.winnableButton->ActiveSelf(), winnableShown);
        dialog.OnCancelClick();
        Run("wait 30\n");
    }
}

// The ten figures of a panel, top to bottom as the screen lists them.
std::vector<std::string> Figures(const StatsScript& panel) {
    std::vector<std::string> texts;
    // This order is the one the expected lists below are written in. The members must all have the
    // same type, since the type of the list is deduced from their addresses.
    for (const auto* label : {&panel.wonValue, &panel.lostValue, &panel.minDurationValue, &panel.maxDurationValue,
                              &panel.avgDurationValue, &panel.winWithoutUndoValue, &panel.highscoreValue,
                              &panel.winStreakValue, &panel.maxWinStreakValue, &panel.leastMovesValue})
        texts.push_back((*label)->Text());
    return texts;
}

// With no games at all even the counts are dashes, unlike a panel with only losses, which shows
// them as 0.
const std::vector<std::string> Empty(10, "-");

TEST_P(ResultsScreensTest, EachKindsPanelShowsItsTotalsAndDashesWhereThereIsNothing) {
    GameStore::DeleteAll();
    Game lost = Finished("Solitaire", false, 0, 100, 40);
    // Streaks are stored with each game and not worked out by this test's direct saves, so they
    // are set by hand.
    lost.LoseStreak = 1;
    Stored(lost);
    lost.LoseStreak = 2;
    Stored(lost);
    Game won = Finished("DealThreeSolitaire", true, 700, 6307, 120);
    won.WinStreak = 1;
    Stored(won);
    // Starts from a fresh game, so the streak and the undos have to be set again.
    won = Finished("DealThreeSolitaire", true, 900, 95, 80);
    won.WinStreak = 2;
    won.Undos = 3;
    Stored(won);

    const StatsScreen& screen = Open<StatsScreen>();
    ASSERT_EQ(screen.statPanels.size(), 2u);
    // Counts, high score and streaks fall back to 0, while durations and moves need a win and stay
    // dashes: the 100 seconds of the lost games do not appear.
    EXPECT_EQ(Figures(*screen.statPanels[0]),
              (std::vector<std::string>{"0", "2", "-", "-", "-", "0", "0", "0", "0", "-"}))
        << "only losses";
    // The average is (6307 + 95) / 2 = 3201 seconds, or 53:21. One win counts as without undo,
    // because the second game had 3.
    EXPECT_EQ(Figures(*screen.statPanels[1]),
              (std::vector<std::string>{"2", "0", "01:35", "105:07", "53:21", "1", "900", "2", "2", "80"}));
}

TEST_P(ResultsScreensTest, TheResetEmptiesEveryPanelAtOnceAfterYesAndNoKeepsThem) {
    // One game of each kind, so both panels have something to lose in the reset.
    Stored(Finished("Solitaire", true, 500, 200, 90));
    Stored(Finished("DealThreeSolitaire", false, 0, 100, 40));
    StatsScreen& screen = Open<StatsScreen>();

    screen.OnResetClick();
    Run("wait 30\n");
    auto* question = dynamic_cast<Velmora::UI::SimplePopup*>(Top());
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title->Text(), "Reset statistics");
    question->NoButtonClicked();
    Run("wait 30\n");
    EXPECT_EQ(GameStore::GameCount(), 2);
    EXPECT_EQ(Figures(*screen.statPanels[0])[0], "1");

    screen.OnResetClick();
    Run("wait 30\n");
    // The cast to a reference throws if another screen is on top, so a missing question cannot
    // pass unnoticed.
    dynamic_cast<Velmora::UI::SimplePopup&>(*Top()).YesButtonClicked();
    EXPECT_EQ(GameStore::GameCount(), 0);
    // No wait after the click: the open panels must be refreshed within the handler itself.
    EXPECT_EQ(Figures(*screen.statPanels[0]), Empty);
    EXPECT_EQ(Figures(*screen.statPanels[1]), Empty);
}

TEST_P(ResultsScreensTest, TheTabsShowOnePanelAtATimeAndTheBackKeyCloses) {
    StatsScreen& screen = Open<StatsScreen>();
    EXPECT_TRUE(screen.tab1->ActiveSelf());
    EXPECT_FALSE(screen.tab2->ActiveSelf());
    // Both tabs are checked after the switch, since showing one without hiding the other would
    // leave two panels on top of each other.
    screen.OnRightTabClick();
    EXPECT_FALSE(screen.tab1->ActiveSelf());
    EXPECT_TRUE(screen.tab2->ActiveSelf());
    screen.OnLeftTabClick();
    EXPECT_TRUE(screen.tab1->ActiveSelf());
    Run("key escape\nwait 30\n");
    EXPECT_FALSE(dynamic_cast<StatsScreen*>(Top()));
}

TEST_P(ResultsScreensTest, TheForceUpdatePopupOpensTheStorePageAndStaysOnTheBackKey) {
    std::vector<std::vector<std::string>> started;
    // Takes the place of starting a real process: it records the arguments and reports success.
    Engine::ProcessLauncher::SetRunner([&started](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return true;
    });
    ForceUpdatePopup& popup = Open<ForceUpdatePopup>();
    popup.OnUpdateClick();
    // Comparing the whole list also proves that one click starts exactly one process.
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{
                           {"xdg-open", "https://play.google.com/store/apps/details?id=com.velmora.solitaire"}}));
    Run("key escape\nwait 30\n");
    EXPECT_TRUE(dynamic_cast<ForceUpdatePopup*>(Top()));
}

INSTANTIATE_TEST_SUITE_P(Upright, ResultsScreensTest, testing::Values(Size{720, 1280}), SizeName);

} // namespace
