#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "lib/SqliteMapping.h"

namespace Solitaire::Persistence::Entities {

// One challenge day, table "DailyChallenge": a winnable draw-one and draw-three deal derived from the date
// alone, so every player gets the same deals. Dates are local calendar dates. Reads run on the calling
// thread; only the creation of a missing day writes, through the writer thread. A read that fails (a file
// another process keeps locked) answers as for a day without a record, with one log line.
struct DailyChallenge {
    std::optional<int32_t> Id;
    // The day at local midnight.
    Engine::LocalDateTime ChallengeDate;
    std::string Deck;
    std::string Deck3;
    // The running-game snapshot of the game that plays the challenge.
    std::optional<int32_t> GameId;

    // The day's record (time of day dropped), created and queued for saving when missing; a created record
    // gets its id once the save has committed.
    static std::shared_ptr<DailyChallenge> GetDailyChallenge(const Engine::LocalDateTime& date);
    static std::optional<DailyChallenge> GetDailyChallenge(int32_t gameId);
    // A new record with both deals; not saved.
    static DailyChallenge GenerateDaily(const Engine::LocalDateTime& date);
    void GenerateDecks();
    // Never creates a record.
    static bool CheckSolved(const Engine::LocalDateTime& date);
    static bool CheckSolved(int32_t gameId);
    // The solved day numbers of the month of date, ascending.
    static std::vector<int> CheckMonthSolved(const Engine::LocalDateTime& date);
    static int GetWonDailyCount();
    static int GetStreak();
    static std::vector<DailyChallenge> GetAll();
    // Insert or replace on the calling thread's connection (the writer thread, from a closure). A record
    // without an id takes the id of its day's row when there is one: a day has one row.
    void Save();
    // Deletes at once the records of months more than monthWindow months before the current one.
    static void CleanupOld(int monthWindow);

    static const Lib::SqliteMapping<DailyChallenge>& Mapping();
};

} // namespace Solitaire::Persistence::Entities
