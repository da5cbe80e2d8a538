/*
 * Pits the persistence code against a database file that a second process has locked. The forked
 * child opens the file, begins an exclusive transaction and reports over one pipe; it then blocks
 * on the other pipe until told to commit. Meanwhile the parent reports wins, asks for daily data
 * and cleans up snapshots, checking the fallback answers. After the child has exited, a flush lets
 * the queued writes land and the stored rows are checked.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "lib/SqliteDatabase.h"
#include "model/Deck.h"
#include "model/Solitaire.h"
#include "records/Connection.h"
#include "records/DailyChallenge.h"
#include "records/DatabaseManager.h"
#include "records/GameStore.h"
#include "records/Snapshot.h"

namespace {

using Game = ::Solitaire::Games::Solitaire::Solitaire;
using ::Solitaire::Games::Solitaire::Persistence::DatabaseManager;
using ::Solitaire::Persistence::Entities::DailyChallenge;
using ::Solitaire::Persistence::Entities::GameStore;
using ::Solitaire::Persistence::SQLite::Connection;

// Another process holding the file in an exclusive transaction until Release.
class Neighbour {
public:
    explicit Neighbour(const std::string& path) {
        // On failure child stays -1 and holding stays false, so the test stops at its Holding()
        // assertion and Release does nothing.
        if (pipe(ready) != 0 || pipe(release) != 0)
            return;
        child = fork();
        if (child == 0) {
            // Opened after the fork because a SQLite connection must not be carried across one.
            Lib::SqliteDatabase holder(path);
            holder.Execute("begin exclusive");
            const char byte = 1;
            (void)!write(ready[1], &byte, 1);
            char released = 0;
            (void)!read(release[0], &released, 1);
            holder.Execute("commit");
            // Ends the child without running the exit handlers and static destructors it inherited
            // from the test process.
            _exit(0);
        }
        char byte = 0;
        // The byte is sent after "begin exclusive", so a successful read means the child has got
        // past that step.
        holding = read(ready[0], &byte, 1) == 1;
    }
    ~Neighbour() { Release(); }
    Neighbour(const Neighbour&) = delete;
    Neighbour& operator=(const Neighbour&) = delete;

    bool Holding() const { return holding; }
    void Release() {
        if (child <= 0)
            return;
        const char byte = 1;
        (void)!write(release[1], &byte, 1);
        int status = 0;
        // The child commits before it exits, so once this returns the lock is gone.
        waitpid(child, &status, 0);
        // Makes a second call a no-op: the destructor calls Release again after the test has, and
        // the descriptors must not be closed twice.
        child = -1;
        for (int fd : {ready[0], ready[1], release[0], release[1]})
            close(fd);
    }

private:
    int ready[2] = {-1, -1};
    int release[2] = {-1, -1};
    pid_t child = -1;
    bool holding = false;
};

// The win's streak lookup and the daily lookups wait out the busy timeout and answer as for an empty file;
// the writes wait in the queue until the neighbour lets go.
TEST(LockedFileTest, MainThreadReadsOfALockedFileAnswerDefaultsAndTheWritesFollowLater) {
    Connection::DestroyInstance();
    auto game = std::make_unique<Game>(::Solitaire::Common::Deck::GetRandomDeck(9), nullptr, false);
    game->DealCards();
    game->ReplacePersistenceManager(std::make_shared<DatabaseManager>());
    // Writes queued by the setup finish before the lock is taken.
    ASSERT_TRUE(Connection::Instance().Flush(std::chrono::seconds{20}));
    Engine::MainThread::Pump();
    game->MoveCount = 1;

    Engine::LogCapture log;
    Neighbour neighbour(Connection::Instance().FilePath());
    ASSERT_TRUE(neighbour.Holding());
    std::shared_ptr<::Solitaire::Persistence::Entities::Game> won;
    Engine::LocalDateTime today;
    today.Year = 2026;
    today.Month = 1;
    today.Day = 1;
    std::shared_ptr<DailyChallenge> daily;
    ASSERT_NO_THROW({
        game->TriggerGameWon();
        won = DatabaseManager().OnGameWon(*game);
        daily = DailyChallenge::GetDailyChallenge(today);
        EXPECT_FALSE(DailyChallenge::CheckSolved(today));
        EXPECT_EQ(DailyChallenge::GetStreak(), 0);
        EXPECT_TRUE(DailyChallenge::CheckMonthSolved(today).empty());
        ::Solitaire::Persistence::GameState::Snapshot::Cleanup();
    });
    // No earlier win can be read, so the streak is 0 plus this win.
    EXPECT_EQ(won->WinStreak, 1);
    EXPECT_FALSE(daily->Deck.empty());
    EXPECT_TRUE(log.Contains("the default is used"));

    // Must come before the flush, which would otherwise wait on writes that the lock still blocks.
    neighbour.Release();
    ASSERT_TRUE(Connection::Instance().Flush(std::chrono::seconds{20}));
    EXPECT_EQ(GameStore::GameCount(), 2);
    // The challenge handed out during the lock was stored once, despite the repeated lookups.
    EXPECT_EQ(DailyChallenge::GetAll().size(), 1u);
    EXPECT_FALSE(::Solitaire::Persistence::GameState::Snapshot::GetLastGame());
    Connection::DestroyInstance();
}

} // namespace
