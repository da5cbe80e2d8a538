#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "ShellShots.h"
#include "app/DailyChallengeScreen.h"
#include "app/SolitaireApplication.h"
#include "engine/Clock.h"
#include "records/Connection.h"
#include "records/DailyChallenge.h"
#include "records/GameStore.h"
#include "ui/NavigationScreen.h"

inline Engine::LocalDateTime Day(int year, int month, int day) {
    Engine::LocalDateTime date;
    date.Year = year;
    date.Month = month;
    date.Day = day;
    return date;
}

// The database file of the test's own data folder, opened before the scene and closed after it.
struct FreshDatabase {
    FreshDatabase() { Solitaire::Persistence::SQLite::Connection::DestroyInstance(); }
    ~FreshDatabase() { Solitaire::Persistence::SQLite::Connection::DestroyInstance(); }
};

// The shell with the daily calendar pushed over the game screen on a day of the test's choosing, and the
// daily records it reads written straight into the file.
class DailyCalendar : private FreshDatabase, public ShellShots {
protected:
    // Local time is UTC; noon keeps the day whatever the test does with the clock.
    static void SetToday(int year, int month, int day) {
        const std::chrono::sys_days days =
            std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
        Engine::Clock::UseManual(days + std::chrono::hours{12});
    }

    // The day's challenge; with a game id, the finished game of that id, won or lost.
    static void Challenge(const Engine::LocalDateTime& day, std::optional<int32_t> gameId, bool won = false) {
        using namespace Solitaire::Persistence::Entities;
        DailyChallenge challenge;
        challenge.ChallengeDate = day;
        challenge.Deck = "deck";
        challenge.GameId = gameId;
        challenge.Save();
        if (!gameId)
            return;
        Game game;
        game.GameId = gameId;
        game.Kind = "Solitaire";
        game.Won = won;
        game.FinishedAt = Engine::Clock::UtcNow();
        GameStore::Save(game);
    }

    // Every queued write in the file and every id it assigned back on the main thread's records.
    void Settle() {
        Run("wait 2\n");
        EXPECT_TRUE(Solitaire::Persistence::SQLite::Connection::Instance().Flush(std::chrono::seconds{20}));
        Run("wait 2\n");
    }

    DailyChallengeScreen& Open(std::function<void()> backAction = {}) {
        auto intent = std::make_shared<DailyChallengeScreenIntent>();
        intent->BackAction = std::move(backAction);
        DailyChallengeScreen& screen =
            SolitaireApplication::Instance()->Navigation->Push<DailyChallengeScreen>(intent, false);
        Run("wait 2\n");
        return screen;
    }
};
