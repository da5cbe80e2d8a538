/*
 * Checks which analytics events the game sends, in what order and with which payload. A test calls
 * SolitaireAnalytics directly, or raises a model, database or screen report that its component
 * listens to, and then reads the names and payloads back from the recorder. The counters behind
 * the milestones live in PlayerPrefs, so they must be wiped before a test counts from one. Two
 * parameterized fixtures build on the same base to check the game payload and the new-game
 * variants case by case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingAnalytics.h"
#include "app/common/SolitaireAnalytics.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "platform/core/SDKCore.h"
#include "model/Solitaire.h"
#include "gamedata/Preferences.h"
#include "records/DebugInfo.h"
#include "ui/ScreenManager.h"

namespace {

using Names = std::vector<std::string>;
using Solitaire::Persistence::Entities::Game;

class SolitaireAnalyticsTest : public testing::Test {
protected:
    // Move, win and click counts are stored values, so one left by an earlier test would shift the
    // milestones of the next.
    void SetUp() override { Engine::PlayerPrefs::DeleteAll(); }

    // A new recorder comes with each test's fixture object, so the event indices used below start
    // at zero.
    RecordingAnalytics analytics;
};

// The second argument becomes the payload's key and the third its value. With a name alone both
// payload pointers stay null, which is not the same as an empty payload.
TEST_F(SolitaireAnalyticsTest, TrackEventSendsATextPayloadOrNone) {
    SolitaireAnalytics::TrackEvent("debug_info", "connection_thread_loop", "Target: t, method: m, message: x");
    SolitaireAnalytics::TrackEvent("Undo_Click");
    ASSERT_EQ(analytics.Events().size(), 2u);
    ASSERT_NE(analytics.Events()[0].PayloadString, nullptr);
    EXPECT_EQ(*analytics.Events()[0].PayloadString,
              (Velmora::StringPayload{{"connection_thread_loop", "Target: t, method: m, message: x"}}));
    EXPECT_EQ(analytics.Events()[1].PayloadString, nullptr);
    EXPECT_EQ(analytics.Events()[1].PayloadObject, nullptr);
}

TEST_F(SolitaireAnalyticsTest, ReplaySendsTheThreeReplayEventsAndNoNewGameVariant) {
    SolitaireAnalytics::TrackReplayGame();
    // The whole list is compared, so an additional variant such as NewGame_Random_D1 would fail
    // here.
    EXPECT_EQ(analytics.Names(), (Names{"NewGame_All", "NewGame_Replay", "Replay"}));
}

TEST_F(SolitaireAnalyticsTest, MoveMilestonesAtTheFirstTenthTwentiethFiftiethAndHundredthMove) {
    std::vector<std::string> sentAt;
    // The loop runs past the last milestone, so an event wrongly repeated at move 110 or 120 would
    // show up too.
    for (int move = 1; move <= 120; ++move) {
        // Emptied before each move, so the names read below belong to this move alone and can be
        // tagged with its number.
        analytics.Clear();
        SolitaireAnalytics::OnMoveCountIncreased();
        for (const std::string& name : analytics.Names())
            sentAt.push_back(std::to_string(move) + ":" + name);
    }
    EXPECT_EQ(sentAt, (Names{"1:Card_played_1", "10:Card_played_10", "20:Card_played_20", "50:Card_played_50",
                             "100:Card_played_100"}));
    // The stored count goes on after the last milestone has been sent.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("totalMoveCount"), 120);
}

TEST_F(SolitaireAnalyticsTest, TheEnabledComponentCountsTheModelsMoves) {
    Engine::Scene scene;
    SolitaireAnalytics* component = nullptr;
    {
        Engine::Scene::Batch batch(scene);
        // The address is kept because the component is needed again outside the batch, both to
        // compare it with Instance() and to switch it off.
        component = &Engine::GameObject::Create("Analytics").AddComponent<SolitaireAnalytics>();
    }
    EXPECT_EQ(SolitaireAnalytics::Instance(), component);
    // The event is static, so it can be raised without a game; the component's own subscription
    // turns it into a counted move.
    Solitaire::Games::Solitaire::Solitaire::OnMoveCountIncreased.Raise();
    EXPECT_EQ(analytics.Names(), (Names{"Card_played_1"}));

    // A disabled component no longer listens: the second raise leaves the stored count at 1.
    component->SetEnabled(false);
    Solitaire::Games::Solitaire::Solitaire::OnMoveCountIncreased.Raise();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("totalMoveCount"), 1);
}

TEST_F(SolitaireAnalyticsTest, TheCreatedComponentSendsTheDatabasesReports) {
    Engine::Scene scene;
    {
        Engine::Scene::Batch batch(scene);
        Engine::GameObject::Create("Analytics").AddComponent<SolitaireAnalytics>();
    }
    Solitaire::Persistence::TrackDebugInfo("database_initialized_get", "fail: x");
    // The reporter is shared by the whole process. It is taken off before the assertion, which may
    // leave the test early, so that it cannot carry over into later tests.
    Solitaire::Persistence::SetDebugInfoReporter(nullptr);
    ASSERT_EQ(analytics.Names(), (Names{"debug_info"}));
    EXPECT_EQ(*analytics.Events()[0].PayloadString, (Velmora::StringPayload{{"database_initialized_get", "fail: x"}}));
}

TEST_F(SolitaireAnalyticsTest, WinMilestonesCarryTheOneDayFormOnlyWithinADayOfTheInstall) {
    // Installed tells whether an install date is recorded at all; without one the hours have no
    // meaning and the one-day form must not appear.
    struct Case {
        const char* Name;
        bool Installed;
        int HoursSinceInstall;
        bool OneDay;
    };
    const Case cases[] = {
        {"just installed", true, 0, true},
        {"almost a day", true, 23, true},
        {"a day and more", true, 24, false},
        {"install date unknown", false, 0, false},
    };
    for (const Case& c : cases) {
        // Every case replays the wins from the first, so the counters of the case before have to
        // go.
        Engine::PlayerPrefs::DeleteAll();
        // Drops the statistics of the previous case as well; otherwise the last case would still
        // find an install date.
        Velmora::SDKCore::SetStats(nullptr);
        if (c.Installed)
            Velmora::SDKCore::Stats().Init();
        // The clock moves only after the install has been recorded, so the distance between the
        // two is the case's number of hours. At exactly 24 hours the one-day form is already over.
        Engine::Clock::Advance(std::chrono::hours(c.HoursSinceInstall));
        Names milestones;
        for (int win = 1; win <= 60; ++win) {
            analytics.Clear();
            SolitaireAnalytics::OnGameWon(Game{});
            // The plain event closes each win, after its milestones if it has some; it is then
            // filtered out so that only the milestones are compared.
            ASSERT_EQ(analytics.Names().back(), "Won");
            for (const std::string& name : analytics.Names())
                if (name != "Won")
                    milestones.push_back(std::to_string(win) + ":" + name);
        }
        Names expected;
        // Sixty wins go past the last of these numbers, so a milestone at a count not listed here
        // would make the lists differ.
        for (int n : {1, 2, 3, 4, 5, 10, 25, 50}) {
            const std::string name = "GameComplete_" + std::to_string(n);
            // Within the first day a milestone sends two events, the one-day form first: win 3
            // gives "3:GameComplete_3_1day" and then "3:GameComplete_3".
            if (c.OneDay)
                expected.push_back(std::to_string(n) + ":" + name + "_1day");
            expected.push_back(std::to_string(n) + ":" + name);
        }
        EXPECT_EQ(milestones, expected) << c.Name;
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("wonGames"), 60);
    }
}

TEST_F(SolitaireAnalyticsTest, TheEnabledComponentReportsTheOrientationAtEveryScreenChange) {
    Engine::Scene scene;
    Velmora::ScreenManager* screen = nullptr;
    SolitaireAnalytics* component = nullptr;
    {
        Engine::Scene::Batch batch(scene);
        Engine::GameObject& shell = Engine::GameObject::Create("Shell");
        screen = &shell.AddComponent<Velmora::ScreenManager>();
        component = &shell.AddComponent<SolitaireAnalytics>();
    }
    // Drops what setting up the objects may have recorded, so the two screen changes below are
    // events 0 and 1.
    analytics.Clear();
    // No orientation has been reported in this test yet, and a size wider than high is expected to
    // read as LandscapeLeft.
    Engine::Screen::SetSize(1280, 720, 96);
    screen->ScreenChanged.Raise();
    // The reported orientation wins over the size, which is still 1280 by 720.
    Engine::Screen::ReportOrientation(Engine::ScreenOrientation::Portrait);
    screen->ScreenChanged.Raise();
    ASSERT_EQ(analytics.Names(), (Names{"Orintation_Changed", "Orintation_Changed"}));
    EXPECT_EQ(*analytics.Events()[0].PayloadString, (Velmora::StringPayload{{"Value", "LandscapeLeft"}}));
    EXPECT_EQ(*analytics.Events()[1].PayloadString, (Velmora::StringPayload{{"Value", "Portrait"}}));

    // After this the raised screen change must add nothing, so the number of events stays at two.
    component->SetEnabled(false);
    screen->ScreenChanged.Raise();
    EXPECT_EQ(analytics.Events().size(), 2u);
}

// Four clicks send two events, yet the stored counter reaches 4: counting does not end with the
// last milestone.
TEST_F(SolitaireAnalyticsTest, NewGameClickMilestonesOnlyForTheFirstTwoChoices) {
    for (int click = 0; click < 4; ++click)
        SolitaireAnalytics::OnNewGameClick();
    EXPECT_EQ(analytics.Names(), (Names{"NewGameClick_1", "NewGameClick_2"}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("newGameClick"), 4);
}

TEST_F(SolitaireAnalyticsTest, CountersContinueFromTheStoredValue) {
    // With nine moves stored, the next one is the tenth and sends its milestone, although it is
    // the first move of this run.
    Engine::PlayerPrefs::SetInt("totalMoveCount", 9);
    SolitaireAnalytics::OnMoveCountIncreased();
    EXPECT_EQ(analytics.Names(), (Names{"Card_played_10"}));
}

// Kind goes into the game and Status into the call; Draw is the text expected to be derived from
// Kind.
struct PayloadCase {
    std::string Kind;
    std::string Status;
    std::string Draw;
};

class GamePayloadTest : public SolitaireAnalyticsTest, public testing::WithParamInterface<PayloadCase> {};

TEST_P(GamePayloadTest, LostGameCarriesTheGameInTheFixedOrder) {
    Game game;
    game.Kind = GetParam().Kind;
    game.DeckSeed = 123456;
    game.DeckIsWinnable = true;
    game.Duration = 95;
    game.Moves = 40;
    game.Hints = 2;
    game.Undos = 3;
    // The payload is built directly, without sending an event. Numbers and the winnable flag
    // arrive as text, the flag as "True".
    const Velmora::StringPayload payload = SolitaireAnalytics::CreatePayload(game, GetParam().Status);
    const std::vector<std::pair<std::string, std::string>> expected{{"deck_seed", "123456"},
                                                                    {"deck_winnable", "True"},
                                                                    {"draw", GetParam().Draw},
                                                                    {"status", GetParam().Status},
                                                                    {"time", "95"},
                                                                    {"moves", "40"},
                                                                    {"hints", "2"},
                                                                    {"undos", "3"}};
    // Together with the lookup by key below, the equal size makes both a missing and an additional
    // entry fail.
    ASSERT_EQ(payload.size(), expected.size());
    for (const auto& [key, value] : expected)
        EXPECT_EQ(payload.at(key), value) << key;
}

// The draw text follows from the kind alone: "Solitaire" gives "1card" and "DealThreeSolitaire"
// gives "3card".
INSTANTIATE_TEST_SUITE_P(Kinds, GamePayloadTest,
                         testing::Values(PayloadCase{"Solitaire", "lost", "1card"},
                                         PayloadCase{"DealThreeSolitaire", "won", "3card"}));

TEST_F(SolitaireAnalyticsTest, LostGameSendsLostWithTheGamePayload) {
    Game game;
    game.Kind = "Solitaire";
    SolitaireAnalytics::OnGameLost(game);
    ASSERT_EQ(analytics.Names(), (Names{"Lost"}));
    EXPECT_EQ(analytics.Events()[0].PayloadString->at("status"), "lost");
    // DeckIsWinnable was left at its default, and a false flag is sent as "False" rather than left
    // out.
    EXPECT_EQ(analytics.Events()[0].PayloadString->at("deck_winnable"), "False");
}

// The first argument becomes the event's name, and the second goes into the payload under "value".
TEST_F(SolitaireAnalyticsTest, TestGroupEventIsNamedAfterTheVariant) {
    SolitaireAnalytics::LogTestGroupEvent("shuffle_group_test", "free");
    ASSERT_EQ(analytics.Names(), (Names{"shuffle_group_test"}));
    EXPECT_EQ(analytics.Events()[0].PayloadString->at("value"), "free");
}

} // namespace

namespace {

// The first four flags and Source are the input; Expected is the name of the second event, the one
// for the variant.
struct NewGameCase {
    bool Winnable;
    bool Daily;
    bool Antichurn;
    bool DealThree;
    std::string Source;
    std::string Expected;
};

class NewGameEventTest : public SolitaireAnalyticsTest, public testing::WithParamInterface<NewGameCase> {};

TEST_P(NewGameEventTest, SendsNewGameAllThenTheVariantWithSeedAndSource) {
    const NewGameCase& c = GetParam();
    // The draw count is no argument of TrackNewGame, which takes it from the preferences, so it
    // must be set before the call.
    Solitaire::Persistence::Preferences::Instance().SetDealThreeCards(c.DealThree);
    SolitaireAnalytics::TrackNewGame(c.Winnable, 4242, c.Source, c.Daily, c.Antichurn);
    ASSERT_EQ(analytics.Names(), (Names{"NewGame_All", c.Expected}));
    EXPECT_EQ(analytics.Events()[0].PayloadString, nullptr);
    Velmora::StringPayload expected{{"seed", "4242"}};
    // An empty source leaves the key out altogether; an entry with an empty text would fail the
    // comparison.
    if (!c.Source.empty())
        expected["source"] = c.Source;
    EXPECT_EQ(*analytics.Events()[1].PayloadString, expected);
}

// The name is put together from the flags: Daily adds its part in front, Antichurn takes the place
// of Winnable even when both are set, as in the fourth case, and the ending is D3 or D1 by the
// draw count.
INSTANTIATE_TEST_SUITE_P(Variants, NewGameEventTest,
                         testing::Values(NewGameCase{false, false, false, false, "", "NewGame_Random_D1"},
                                         NewGameCase{true, false, false, false, "new_game", "NewGame_Winnable_D1"},
                                         NewGameCase{true, true, false, true, "daily_challenge_screen",
                                                     "NewGame_Daily_Winnable_D3"},
                                         NewGameCase{true, false, true, false, "", "NewGame_Antichurn_D1"},
                                         NewGameCase{false, true, true, true, "x", "NewGame_Daily_Antichurn_D3"}));

} // namespace
