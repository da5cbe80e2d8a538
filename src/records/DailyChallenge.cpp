/*
 * Finds or creates the two deals of a calendar day and answers which days have been won. A date is
 * cut to its midnight and looked up; a missing day is generated in memory, returned at once and
 * saved by a queued closure. Solved state is not stored in the row: a day is solved when its
 * GameId leads through GameStore to a finished game that was won. The month list, the total and
 * the streak all build on that link.
 */
#include "records/DailyChallenge.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/Log.h"
#include "engine/Random.h"
#include "lib/CalendarDays.h"
#include "lib/TextForms.h"
#include "model/DealThreeSolitaire.h"
#include "model/Solitaire.h"
#include "records/Connection.h"
#include "records/GameStore.h"

namespace Solitaire::Persistence::Entities {

namespace {

using SQLite::Connection;

Lib::SqliteDatabase& Database() { return Connection::Instance().SQLite(); }

// Later random deals must not continue the daily sequence.
void ReseedFromClock() { Engine::Random::InitState(Engine::Clock::LocalNow().Millisecond); }

// The date is matched for equality, so callers pass the midnight value that the rows are stored
// with.
std::optional<DailyChallenge> FindByDate(const Engine::LocalDateTime& day) {
    return DailyChallenge::Mapping().QueryFirst(
        Database(), DailyChallenge::Mapping().SelectAll() + " where ChallengeDate = ?", day);
}

// Empty both when no game is linked and when the linked game has no finished record.
std::optional<Game> FinishedGame(const DailyChallenge& challenge) {
    if (!challenge.GameId)
        return std::nullopt;
    return GameStore::FindByGameId(*challenge.GameId);
}

bool IsSolved(const DailyChallenge& challenge) {
    const std::optional<Game> game = FinishedGame(challenge);
    return game && game->Won;
}

} // namespace

// The static is built once, on first use, and C++ makes that initialization thread-safe; both the
// calling threads and the writer's closures come through here.
const Lib::SqliteMapping<DailyChallenge>& DailyChallenge::Mapping() {
    static const Lib::SqliteMapping<DailyChallenge> mapping = [] {
        Lib::SqliteMapping<DailyChallenge> m("DailyChallenge", &DailyChallenge::Id);
        m.Column("ChallengeDate", &DailyChallenge::ChallengeDate)
            .Column("Deck", &DailyChallenge::Deck)
            .Column("Deck3", &DailyChallenge::Deck3)
            .Column("GameId", &DailyChallenge::GameId);
        return m;
    }();
    return mapping;
}

std::shared_ptr<DailyChallenge> DailyChallenge::GetDailyChallenge(const Engine::LocalDateTime& date) {
    const Engine::LocalDateTime day = Lib::MidnightAfter(date);
    // A day that cannot be read now is made again: its deals depend on the date only, and its save keeps
    // one row for the day.
    std::shared_ptr<DailyChallenge> challenge;
    if (std::optional<DailyChallenge> found = Connection::ReadOr(
            "the daily challenge's lookup", std::optional<DailyChallenge>{}, [&day] { return FindByDate(day); }))
        challenge = std::make_shared<DailyChallenge>(std::move(*found));
    if (!challenge) {
        const std::string text = Lib::FormatDatabaseDate(day);
        Engine::Log::Warning("no cached game for: " + text);
        challenge = std::make_shared<DailyChallenge>(GenerateDaily(day));
        // The writer saves a copy of its own and hands the id back.
        Connection::Instance().Schedule(
            [saved = *challenge, target = std::weak_ptr<DailyChallenge>(challenge)] {
                // Save sets the Id, and what the closure captured is const, so it works on a local
                // copy.
                DailyChallenge row = saved;
                row.Save();
                Connection::Instance().PostId(target, &DailyChallenge::Id, *row.Id);
            },
            "DailyChallenge", "Save");
        Engine::Log::Warning("No Daily for date: " + text);
    }
    // A stored row without a draw-one deal gets both deals again from its date. This changes the
    // returned record only; no save is queued for it.
    if (challenge->Deck.empty())
        challenge->GenerateDecks();
    return challenge;
}

std::optional<DailyChallenge> DailyChallenge::GetDailyChallenge(int32_t gameId) {
    return Connection::ReadOr("the daily challenge of a game", std::optional<DailyChallenge>{}, [gameId] {
        return Mapping().QueryFirst(Database(), Mapping().SelectAll() + " where GameId = ?", gameId);
    });
}

DailyChallenge DailyChallenge::GenerateDaily(const Engine::LocalDateTime& date) {
    DailyChallenge challenge;
    challenge.ChallengeDate = date;
    challenge.GenerateDecks();
    ReseedFromClock();
    return challenge;
}

void DailyChallenge::GenerateDecks() {
    // Day, month and year take separate decimal places, so different dates give different seeds: 5
    // March 2024 gives 5000000 + 30000 + 2024 = 5032024. The largest value for a four-digit year,
    // 31129999, fits in int32_t. Changing this formula would change the deals of every date not
    // yet stored.
    const int32_t seed = ChallengeDate.Day * 1000000 + ChallengeDate.Month * 10000 + ChallengeDate.Year;
    const Common::Deck drawOne = Games::Solitaire::Solitaire::GenerateSolvableDeck(seed);
    const Common::Deck drawThree = Games::Solitaire::DealThreeSolitaire::GenerateSolvableDeck(seed);
    ReseedFromClock();
    Deck = drawOne.SerializeToString();
    Deck3 = drawThree.SerializeToString();
}

bool DailyChallenge::CheckSolved(const Engine::LocalDateTime& date) {
    return Connection::ReadOr("the daily challenge's solved check", false, [&date] {
        const std::optional<DailyChallenge> challenge = FindByDate(Lib::MidnightAfter(date));
        return challenge && IsSolved(*challenge);
    });
}

// Goes straight to the finished game and does not look for a challenge, so it answers true for any
// won game with this GameId.
bool DailyChallenge::CheckSolved(int32_t gameId) {
    return Connection::ReadOr("the daily challenge's solved check", false, [gameId] {
        const std::optional<Game> game = GameStore::FindByGameId(gameId);
        return game && game->Won;
    });
}

std::vector<int> DailyChallenge::CheckMonthSolved(const Engine::LocalDateTime& date) {
    std::vector<DailyChallenge> month;
    for (DailyChallenge& challenge : GetAll()) {
        if (challenge.ChallengeDate.Year == date.Year && challenge.ChallengeDate.Month == date.Month)
            month.push_back(std::move(challenge));
    }
    // The query asks for no order, so the ascending day order comes from this sort.
    std::stable_sort(month.begin(), month.end(), [](const DailyChallenge& left, const DailyChallenge& right) {
        return left.ChallengeDate.Day < right.ChallengeDate.Day;
    });
    std::vector<int> days;
    for (const DailyChallenge& challenge : month) {
        if (IsSolved(challenge))
            days.push_back(challenge.ChallengeDate.Day);
    }
    return days;
}

int DailyChallenge::GetWonDailyCount() {
    int count = 0;
    for (const DailyChallenge& challenge : GetAll())
        count += IsSolved(challenge) ? 1 : 0;
    return count;
}

// Walks back from yesterday until the first unsolved day. A day solved on a later date adds
// nothing but does not end the walk: yesterday on time, the day before solved late, the third day
// on time and the fourth unsolved give 2, or 3 when today is solved too.
int DailyChallenge::GetStreak() {
    return Connection::ReadOr("the daily streak", 0, [] {
        const Engine::LocalDateTime today = Lib::MidnightAfter(Engine::Clock::LocalNow());
        // An unsolved today does not break the streak.
        int streak = CheckSolved(today) ? 1 : 0;
        for (int back = 1;; ++back) {
            const Engine::LocalDateTime day = Lib::MidnightAfter(today, -back);
            if (!CheckSolved(day))
                return streak;
            // FinishedAt is UTC and the challenge date local: a day counts when its game ended on that UTC
            // date.
            const std::optional<DailyChallenge> challenge = FindByDate(day);
            const std::optional<Game> game = challenge ? FinishedGame(*challenge) : std::nullopt;
            if (!game)
                return streak;
            const std::chrono::sys_days finished = std::chrono::floor<std::chrono::days>(game->FinishedAt);
            if (finished == Lib::DaysOf(day))
                ++streak;
        }
    });
}

// A failed read gives an empty list, so the counts are 0 and CleanupOld deletes nothing.
std::vector<DailyChallenge> DailyChallenge::GetAll() {
    return Connection::ReadOr("the daily challenges", std::vector<DailyChallenge>{},
                              [] { return Mapping().Query(Database(), Mapping().SelectAll()); });
}

// The same missing day can be generated twice before its first save has run. The later save then
// finds the earlier row by date and takes over its id instead of adding a second row.
void DailyChallenge::Save() {
    if (!Id)
        if (const std::optional<DailyChallenge> stored = FindByDate(ChallengeDate))
            Id = stored->Id;
    Mapping().Save(Database(), *this);
}

void DailyChallenge::CleanupOld(int monthWindow) {
    const Engine::LocalDateTime now = Engine::Clock::LocalNow();
    // Months are numbered continuously so that differences work across a new year. With a window
    // of 2 in March 2024 (24291), December 2023 (24288) is 3 back and is deleted, while January
    // 2024 (24289) is 2 back and stays.
    const int currentMonth = now.Year * 12 + now.Month;
    for (const DailyChallenge& challenge : GetAll()) {
        if (currentMonth - (challenge.ChallengeDate.Year * 12 + challenge.ChallengeDate.Month) > monthWindow)
            Mapping().Delete(Database(), challenge);
    }
}

} // namespace Solitaire::Persistence::Entities
