#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainThread.h"
#include "engine/Routine.h"
#include "lib/SqliteDatabase.h"
#include "lib/SqliteError.h"

namespace Solitaire::Persistence::SQLite {

// The process-wide manager of the database file: one connection per thread (each with the schema prepared),
// reads on the calling thread, and every write closure run on the one writer thread, all closures queued
// within a 16 ms pass sharing one transaction.
class Connection {
public:
    static constexpr const char* DatabaseFileName = "solitaire.7.sqlite";

    static Connection& Instance();
    // Stops the writer thread and closes every connection; the next Instance() opens the file anew.
    // Closures still queued are lost, as at the end of the process. For tests and tools.
    static void DestroyInstance();

    // The calling thread's connection, opened and prepared on its first use.
    Lib::SqliteDatabase& SQLite();
    // Queues a write closure for the writer thread and returns at once. Target and method name the closure
    // in failure reports. The closures the main thread queues in one turn of its loop (until the work posted
    // in that turn runs, or a Flush) are one unit: they commit together or not at all, so the saves of one
    // player operation never reach the file in part. A closure queued by a closure is a unit of its own.
    void Schedule(std::function<void()> action, std::string target = "", std::string method = "");
    // The main-thread routine: every 0.016 s of game time, runs the callbacks the writer thread handed back
    // to the live instance. Start-up starts it once on a component that lives for the whole run.
    static Engine::Routine ExecuteMainThreadActions();
    // One round of that routine. A callback that throws is logged and the others still run.
    void ExecuteMainThreadActionsOnce();
    // From a closure on the writer thread: runs action once the closure's pass has committed, and never
    // when the pass rolls back (a retried pass registers it again); on another thread, at once. For news that
    // must not reach the main thread before the rows it tells of are in the file.
    void OnCommit(std::function<void()> action);
    // From a closure on the writer thread: once the pass has committed, gives the main thread's record the id
    // that the insert of the writer's copy assigned (unless the record has one by then).
    template <class T>
    void PostId(std::weak_ptr<T> record, std::optional<int32_t> T::*id, int32_t assigned);
    // On the writer thread, the number of the transaction under way (0 between transactions); every
    // transaction has a new one.
    uint64_t Transaction() const { return runningTransaction; }
    // Blocks until every queued closure has been committed (or dropped), at most for the bound.
    // False when the bound ran out first.
    bool Flush(std::chrono::milliseconds bound);

    // A main-thread read that a player's move waits on: a database error (a busy file after the busy timeout,
    // a file that cannot be read) gives the fallback and one log line instead of reaching the move.
    template <class T, class Read>
    static T ReadOr(const char* what, T fallback, Read read);

    const std::string& FilePath() const { return filePath; }
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

private:
    struct ScheduledAction {
        std::function<void()> Run;
        std::string Target;
        std::string Method;
    };
    using Unit = std::vector<ScheduledAction>;
    enum class Outcome { Committed, FileWide, ClosureFault };
    struct Failure {
        std::string Target;
        std::string Method;
        std::string Message;
    };
    struct OpenConnection {
        std::unique_ptr<Lib::SqliteDatabase> Database;
        // The file's generation it was opened on: a file moved aside since is not the file any more.
        uint64_t Generation = 0;
    };

    std::string filePath;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::map<std::thread::id, OpenConnection> sqliteConnections;
    // Connections of a moved file, kept open: a caller may still hold one.
    std::vector<std::unique_ptr<Lib::SqliteDatabase>> retired;
    uint64_t fileGeneration = 0;
    std::vector<Unit> actions;
    // The main thread's closures of the current turn.
    Unit staged;
    bool sealPosted = false;
    std::vector<std::function<void()>> mainThreadActions;
    bool passRunning = false;
    bool flushRequested = false;
    bool stopping = false;
    // Writer thread only.
    std::vector<std::function<void()>> commits;
    Lib::SqliteDatabase* pinned = nullptr;
    uint64_t lastTransaction = 0;
    uint64_t runningTransaction = 0;
    int failedPasses = 0;
    int closureFailures = 0;
    bool failureReported = false;
    std::thread::id writerId;
    std::thread backgroundThread;

    Connection();
    OpenConnection OpenPrepared();
    void MoveAside(uint64_t openedOn, const std::string& reason);
    void Seal();
    void ThreadLoop();
    std::vector<Unit> RunPass(std::vector<Unit> taken);
    std::vector<Unit> RunIsolated(std::vector<Unit> taken);
    Outcome RunInTransaction(std::vector<Unit>& taken, size_t first, size_t count, Failure& failure);
    void RunCommitActions();
    void PassFailed(Outcome outcome, const Failure& failure);
    void PassCommitted();
    void ReportOnce(const Failure& failure);
    void Report(const std::string& parameter, const std::string& value);
    static void LogReadFailure(const char* what, const std::exception& error);
};

template <class T>
void Connection::PostId(std::weak_ptr<T> record, std::optional<int32_t> T::*id, int32_t assigned) {
    OnCommit([record = std::move(record), id, assigned] {
        Engine::MainThread::Post([record, id, assigned] {
            if (const std::shared_ptr<T> target = record.lock(); target && !((*target).*id))
                (*target).*id = assigned;
        });
    });
}

template <class T, class Read>
T Connection::ReadOr(const char* what, T fallback, Read read) {
    try {
        return read();
    } catch (const Lib::SqliteError& error) {
        LogReadFailure(what, error);
        return fallback;
    }
}

} // namespace Solitaire::Persistence::SQLite
