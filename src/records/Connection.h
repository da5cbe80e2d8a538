#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Routine.h"
#include "lib/SqliteDatabase.h"
#include "lib/SqliteMapping.h"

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
    // in failure reports.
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
    // Blocks until every queued closure has been committed (or dropped), at most for the bound.
    // False when the bound ran out first.
    bool Flush(std::chrono::milliseconds bound);

    // Saves a record on the calling thread's connection. On the writer thread an id that the save assigned
    // is taken back should the pass roll back, so that a retried insert cannot take over a newer row.
    template <class T>
    void Save(const Lib::SqliteMapping<T>& mapping, T& record, std::optional<int32_t> T::*id) {
        if (mapping.Save(SQLite(), record) && std::this_thread::get_id() == writerId)
            rollbacks.push_back([&record, id] { record.*id = std::nullopt; });
    }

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
    enum class Outcome { Committed, Busy, Failed };
    struct Failure {
        std::string Target;
        std::string Method;
        std::string Message;
    };

    std::string filePath;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::map<std::thread::id, std::unique_ptr<Lib::SqliteDatabase>> sqliteConnections;
    std::vector<ScheduledAction> actions;
    std::vector<std::function<void()>> mainThreadActions;
    bool passRunning = false;
    bool flushRequested = false;
    bool stopping = false;
    // Writer thread only.
    std::vector<std::function<void()>> rollbacks;
    std::vector<std::function<void()>> commits;
    int failedPasses = 0;
    bool failureReported = false;
    std::thread::id writerId;
    std::thread backgroundThread;

    Connection();
    std::unique_ptr<Lib::SqliteDatabase> OpenPrepared();
    void MoveAside();
    void ThreadLoop();
    std::vector<ScheduledAction> RunPass(std::vector<ScheduledAction> taken);
    Outcome RunInTransaction(std::vector<ScheduledAction>& taken, size_t first, size_t count, Failure& failure);
    void RunCommitActions();
    void ReportOnce(const Failure& failure);
    void Report(const Failure& failure);
};

} // namespace Solitaire::Persistence::SQLite
