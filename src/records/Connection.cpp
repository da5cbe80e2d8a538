#include "records/Connection.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/WaitInstruction.h"
#include "lib/SqliteError.h"
#include "lib/SqliteTransaction.h"
#include "records/DebugInfo.h"
#include "records/Schema.h"

namespace Solitaire::Persistence::SQLite {

namespace {

constexpr auto PassInterval = std::chrono::milliseconds{16};
constexpr double MainThreadInterval = 0.016;
constexpr auto BusyTimeout = std::chrono::milliseconds{100};
// Failed passes in a row after which closures run one by one, so that one bad closure cannot hold back
// every write queued with or after it.
constexpr int FailedPassesBeforeIsolation = 3;

std::unique_ptr<Connection>& Holder() {
    static std::unique_ptr<Connection> instance;
    return instance;
}

bool LooksLikeSqlite(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char header[16] = {};
    file.read(header, sizeof header);
    // An empty file is a database that was never written.
    return file.gcount() == 0 || std::string_view(header, sizeof header) == std::string_view("SQLite format 3\0", 16);
}

void LogRollbackFailure(const Lib::SqliteError& error) {
    Engine::Log::Error(std::string("rollback failed: ") + error.what());
}

} // namespace

Connection& Connection::Instance() {
    std::unique_ptr<Connection>& instance = Holder();
    if (!instance)
        instance.reset(new Connection);
    return *instance;
}

void Connection::DestroyInstance() { Holder().reset(); }

Connection::Connection()
    : filePath(Engine::Application::PersistentDataPath() + "/" + DatabaseFileName),
      backgroundThread([this] { ThreadLoop(); }) {
    // Set here rather than by the thread itself: other threads read it, and the lock taken by Schedule
    // orders this write before the thread's first closure.
    writerId = backgroundThread.get_id();
}

Connection::~Connection() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    backgroundThread.join();
}

Lib::SqliteDatabase& Connection::SQLite() {
    const std::thread::id thread = std::this_thread::get_id();
    {
        const std::lock_guard lock(mutex);
        if (const auto found = sqliteConnections.find(thread); found != sqliteConnections.end())
            return *found->second;
    }
    // Opened and prepared outside the lock; kept only once its schema is in place.
    std::unique_ptr<Lib::SqliteDatabase> opened = OpenPrepared();
    Lib::SqliteDatabase& database = *opened;
    const std::lock_guard lock(mutex);
    sqliteConnections[thread] = std::move(opened);
    return database;
}

std::unique_ptr<Lib::SqliteDatabase> Connection::OpenPrepared() {
    for (int attempt = 0;; ++attempt) {
        auto database = std::make_unique<Lib::SqliteDatabase>(filePath);
        database->SetBusyTimeout(BusyTimeout);
        try {
            SetupSchema(*database);
            return database;
        } catch (const Lib::SqliteError& error) {
            if (!error.IsNotADatabase() || attempt > 0)
                throw;
        }
        database.reset();
        MoveAside();
    }
}

// A file that is not a database is kept under a new name (it may be all that is left of the player's games)
// and a fresh file takes its place.
void Connection::MoveAside() {
    const std::lock_guard lock(mutex);
    // The other thread may have moved it already.
    if (LooksLikeSqlite(filePath))
        return;
    std::string target;
    for (int number = 1;; ++number) {
        target = fmt::format("{}.unreadable-{}", filePath, number);
        if (!std::filesystem::exists(target))
            break;
    }
    std::filesystem::rename(filePath, target);
    Engine::Log::Error(fmt::format("database file is not a database; moved to {}", target));
}

void Connection::Schedule(std::function<void()> action, std::string target, std::string method) {
    const std::lock_guard lock(mutex);
    actions.push_back({std::move(action), std::move(target), std::move(method)});
}

Engine::Routine Connection::ExecuteMainThreadActions() {
    for (;;) {
        // Looked up every round: tests and tools may replace the instance while the routine runs.
        if (const std::unique_ptr<Connection>& instance = Holder())
            instance->ExecuteMainThreadActionsOnce();
        co_await Engine::WaitForSeconds(MainThreadInterval);
    }
}

void Connection::ExecuteMainThreadActionsOnce() {
    std::vector<std::function<void()>> taken;
    {
        const std::lock_guard lock(mutex);
        if (mainThreadActions.empty())
            return;
        taken.swap(mainThreadActions);
    }
    for (const auto& callback : taken) {
        try {
            callback();
        } catch (const std::exception& error) {
            Engine::Log::Exception(error);
        }
    }
}

void Connection::OnCommit(std::function<void()> action) {
    // Off the writer thread every write is committed as it returns.
    if (std::this_thread::get_id() != writerId)
        action();
    else
        commits.push_back(std::move(action));
}

bool Connection::Flush(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex);
    flushRequested = true;
    wake.notify_all();
    const bool done = drained.wait_for(lock, bound, [this] { return actions.empty() && !passRunning; });
    flushRequested = false;
    return done;
}

void Connection::ThreadLoop() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        // Passes start every 16 ms, however long the last one took, so a write waits at most one interval.
        const auto passStart = std::chrono::steady_clock::now();
        std::vector<ScheduledAction> taken;
        taken.swap(actions);
        if (!taken.empty()) {
            passRunning = true;
            lock.unlock();
            std::vector<ScheduledAction> retry = RunPass(std::move(taken));
            lock.lock();
            // Ahead of what was queued meanwhile: a later closure may depend on these (an undo's delete
            // on the insert of its history entry).
            actions.insert(actions.begin(), std::make_move_iterator(retry.begin()),
                           std::make_move_iterator(retry.end()));
            passRunning = false;
            if (actions.empty())
                drained.notify_all();
        }
        // A flush runs the queue without waiting out the interval, unless the queue is retrying.
        wake.wait_until(lock, passStart + PassInterval,
                        [this] { return stopping || (flushRequested && !actions.empty() && failedPasses == 0); });
    }
}

std::vector<Connection::ScheduledAction> Connection::RunPass(std::vector<ScheduledAction> taken) {
    Failure failure;
    if (failedPasses < FailedPassesBeforeIsolation) {
        const Outcome outcome = RunInTransaction(taken, 0, taken.size(), failure);
        if (outcome == Outcome::Committed)
            return {};
        if (outcome == Outcome::Failed)
            ++failedPasses;
        ReportOnce(failure);
        return taken;
    }
    // One closure per transaction; one that fails alone is dropped, the others are stored.
    for (size_t i = 0; i < taken.size(); ++i) {
        const Outcome outcome = RunInTransaction(taken, i, 1, failure);
        if (outcome == Outcome::Busy) {
            ReportOnce(failure);
            return {std::make_move_iterator(taken.begin() + static_cast<std::ptrdiff_t>(i)),
                    std::make_move_iterator(taken.end())};
        }
        if (outcome == Outcome::Failed) {
            failure.Message += " (dropped)";
            Report(failure);
        }
    }
    failedPasses = 0;
    failureReported = false;
    return {};
}

Connection::Outcome Connection::RunInTransaction(std::vector<ScheduledAction>& taken, size_t first, size_t count,
                                                 Failure& failure) {
    // When beginning the transaction fails, no closure has started.
    failure = {"none", "none", {}};
    bool busy = false;
    try {
        Lib::SqliteTransaction transaction(SQLite(), LogRollbackFailure);
        for (size_t i = first; i < first + count; ++i) {
            failure.Target = taken[i].Target;
            failure.Method = taken[i].Method;
            taken[i].Run();
        }
        transaction.Commit();
        rollbacks.clear();
        failedPasses = 0;
        failureReported = false;
        RunCommitActions();
        return Outcome::Committed;
    } catch (const Lib::SqliteError& error) {
        failure.Message = error.what();
        busy = error.IsBusy();
    } catch (const std::exception& error) {
        failure.Message = error.what();
    } catch (...) {
        failure.Message = "unknown exception";
    }
    // The rows are gone with the rollback; so must be the ids written back from them.
    for (auto restore = rollbacks.rbegin(); restore != rollbacks.rend(); ++restore)
        (*restore)();
    rollbacks.clear();
    commits.clear();
    return busy ? Outcome::Busy : Outcome::Failed;
}

// The pass is stored whatever these do; one that throws must not make it look failed.
void Connection::RunCommitActions() {
    std::vector<std::function<void()>> taken;
    taken.swap(commits);
    for (const auto& action : taken) {
        try {
            action();
        } catch (const std::exception& error) {
            Engine::Log::Exception(error);
        }
    }
}

// A run of failed passes is reported once, not every 16 ms.
void Connection::ReportOnce(const Failure& failure) {
    if (!failureReported)
        Report(failure);
    failureReported = true;
}

void Connection::Report(const Failure& failure) {
    const std::string value =
        fmt::format("Target: {}, method: {}, message: {}", failure.Target, failure.Method, failure.Message);
    Engine::Log::Warning("connection_thread_loop: " + value);
    const std::lock_guard lock(mutex);
    mainThreadActions.push_back([value] { TrackDebugInfo("connection_thread_loop", value); });
}

} // namespace Solitaire::Persistence::SQLite
