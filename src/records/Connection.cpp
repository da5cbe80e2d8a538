#include "records/Connection.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/WaitInstruction.h"
#include "lib/SqliteTransaction.h"
#include "records/DebugInfo.h"
#include "records/Schema.h"

namespace Solitaire::Persistence::SQLite {

namespace {

constexpr auto PassInterval = std::chrono::milliseconds{16};
// A run of failed passes waits twice as long after each, up to this.
constexpr auto MaxRetryPause = std::chrono::milliseconds{2000};
constexpr double MainThreadInterval = 0.016;
constexpr auto BusyTimeout = std::chrono::milliseconds{100};
// Passes failed by a closure in a row after which units run one by one, so that one bad closure cannot hold
// back every write queued with or after it.
constexpr int FailedPassesBeforeIsolation = 3;

std::unique_ptr<Connection>& Holder() {
    static std::unique_ptr<Connection> instance;
    return instance;
}

std::chrono::milliseconds RetryPause(int failedPasses) {
    return std::min<std::chrono::milliseconds>(PassInterval * (int64_t{1} << std::min(failedPasses, 10)),
                                               MaxRetryPause);
}

// Throws the damage a read of every page finds; a file that another connection holds fails as busy instead.
void CheckIntegrity(Lib::SqliteDatabase& database) {
    Lib::SqliteStatement check = database.Prepare("PRAGMA quick_check(1)");
    const std::string result = check.Step() ? check.GetText(0) : "no result";
    if (result != "ok")
        throw Lib::SqliteError(SQLITE_CORRUPT, "integrity check failed: " + result);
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
    // A pass keeps the connection it began its transaction on.
    if (thread == writerId && pinned)
        return *pinned;
    {
        const std::lock_guard lock(mutex);
        if (const auto found = sqliteConnections.find(thread); found != sqliteConnections.end()) {
            if (found->second.Generation == fileGeneration)
                return *found->second.Database;
            retired.push_back(std::move(found->second.Database));
            sqliteConnections.erase(found);
        }
    }
    // Opened and prepared outside the lock; kept only once its schema is in place.
    OpenConnection opened = OpenPrepared();
    Lib::SqliteDatabase& database = *opened.Database;
    const std::lock_guard lock(mutex);
    sqliteConnections[thread] = std::move(opened);
    return database;
}

Connection::OpenConnection Connection::OpenPrepared() {
    for (int attempt = 0;; ++attempt) {
        OpenConnection opened;
        {
            const std::lock_guard lock(mutex);
            opened.Generation = fileGeneration;
        }
        opened.Database = std::make_unique<Lib::SqliteDatabase>(filePath);
        opened.Database->SetBusyTimeout(BusyTimeout);
        try {
            CheckIntegrity(*opened.Database);
            SetupSchema(*opened.Database);
            return opened;
        } catch (const Lib::SqliteError& error) {
            // A busy or locked file is only busy: never moved.
            if (!error.IsDamaged() || attempt > 0)
                throw;
            opened.Database.reset();
            MoveAside(opened.Generation, error.what());
        }
    }
}

// A file that cannot be read as a database is kept under a new name (it may be all that is left of the
// player's games) and a fresh file takes its place.
void Connection::MoveAside(uint64_t openedOn, const std::string& reason) {
    std::string target;
    {
        const std::lock_guard lock(mutex);
        // The other thread may have moved it already.
        if (openedOn != fileGeneration)
            return;
        for (int number = 1;; ++number) {
            target = fmt::format("{}.unreadable-{}", filePath, number);
            if (!std::filesystem::exists(target))
                break;
        }
        std::filesystem::rename(filePath, target);
        // A journal left beside the damaged file belongs to it.
        std::error_code ignored;
        std::filesystem::rename(filePath + "-journal", target + "-journal", ignored);
        ++fileGeneration;
    }
    Report("connection_file", fmt::format("unreadable database moved to {}: {}",
                                          std::filesystem::path(target).filename().string(), reason));
}

void Connection::Schedule(std::function<void()> action, std::string target, std::string method) {
    ScheduledAction scheduled{std::move(action), std::move(target), std::move(method)};
    bool postSeal = false;
    {
        const std::lock_guard lock(mutex);
        if (std::this_thread::get_id() == writerId) {
            actions.push_back(Unit{});
            actions.back().push_back(std::move(scheduled));
            return;
        }
        staged.push_back(std::move(scheduled));
        postSeal = !sealPosted;
        sealPosted = true;
    }
    // The turn ends when the main thread runs the work posted in it.
    if (postSeal)
        Engine::MainThread::Post([] {
            if (const std::unique_ptr<Connection>& instance = Holder())
                instance->Seal();
        });
}

void Connection::Seal() {
    const std::lock_guard lock(mutex);
    sealPosted = false;
    if (staged.empty())
        return;
    actions.push_back(std::move(staged));
    staged.clear();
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
    Seal();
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
        std::vector<Unit> taken;
        taken.swap(actions);
        if (!taken.empty()) {
            passRunning = true;
            lock.unlock();
            std::vector<Unit> retry = RunPass(std::move(taken));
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
        // A file that keeps failing is tried less and less often, but a waiting flush is not kept waiting.
        if (failedPasses > 0)
            wake.wait_until(lock, passStart + RetryPause(failedPasses), [this] { return stopping || flushRequested; });
    }
}

std::vector<Connection::Unit> Connection::RunPass(std::vector<Unit> taken) {
    if (closureFailures >= FailedPassesBeforeIsolation)
        return RunIsolated(std::move(taken));
    Failure failure;
    const Outcome outcome = RunInTransaction(taken, 0, taken.size(), failure);
    if (outcome == Outcome::Committed) {
        PassCommitted();
        return {};
    }
    PassFailed(outcome, failure);
    return taken;
}

// One unit per transaction. A unit that fails alone is dropped once a unit around it commits: the fault is
// then its own, not the file's. A failure of the file stops the pass, and nothing is dropped for it.
std::vector<Connection::Unit> Connection::RunIsolated(std::vector<Unit> taken) {
    std::vector<Unit> failedAlone;
    std::vector<Failure> failures;
    bool committed = false;
    size_t next = 0;
    for (; next < taken.size(); ++next) {
        Failure failure;
        const Outcome outcome = RunInTransaction(taken, next, 1, failure);
        if (outcome == Outcome::FileWide) {
            PassFailed(outcome, failure);
            break;
        }
        if (outcome == Outcome::Committed) {
            committed = true;
        } else {
            failedAlone.push_back(std::move(taken[next]));
            failures.push_back(std::move(failure));
        }
    }
    std::vector<Unit> retry;
    if (committed) {
        for (Failure& failure : failures)
            Report("connection_thread_loop", fmt::format("Target: {}, method: {}, message: {} (dropped)",
                                                         failure.Target, failure.Method, failure.Message));
    } else {
        retry = std::move(failedAlone);
    }
    const bool finished = next == taken.size();
    retry.insert(retry.end(), std::make_move_iterator(taken.begin() + static_cast<std::ptrdiff_t>(next)),
                 std::make_move_iterator(taken.end()));
    if (finished && retry.empty())
        PassCommitted();
    else if (finished)
        PassFailed(Outcome::ClosureFault, failures.front());
    return retry;
}

Connection::Outcome Connection::RunInTransaction(std::vector<Unit>& taken, size_t first, size_t count,
                                                 Failure& failure) {
    // When opening the file or beginning the transaction fails, no closure has started.
    failure = {"none", "none", {}};
    runningTransaction = ++lastTransaction;
    bool fileWide = false;
    try {
        Lib::SqliteDatabase& database = SQLite();
        pinned = &database;
        Lib::SqliteTransaction transaction(database, LogRollbackFailure);
        for (size_t i = first; i < first + count; ++i) {
            for (ScheduledAction& action : taken[i]) {
                failure.Target = action.Target;
                failure.Method = action.Method;
                action.Run();
            }
        }
        transaction.Commit();
        pinned = nullptr;
        runningTransaction = 0;
        RunCommitActions();
        return Outcome::Committed;
    } catch (const Lib::SqliteError& error) {
        failure.Message = error.what();
        fileWide = error.IsFileWide();
    } catch (const std::exception& error) {
        failure.Message = error.what();
    } catch (...) {
        failure.Message = "unknown exception";
    }
    pinned = nullptr;
    runningTransaction = 0;
    commits.clear();
    return fileWide ? Outcome::FileWide : Outcome::ClosureFault;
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

void Connection::PassFailed(Outcome outcome, const Failure& failure) {
    ++failedPasses;
    if (outcome == Outcome::ClosureFault)
        ++closureFailures;
    ReportOnce(failure);
}

void Connection::PassCommitted() {
    failedPasses = 0;
    closureFailures = 0;
    failureReported = false;
}

// A run of failed passes is reported once, not on every retry.
void Connection::ReportOnce(const Failure& failure) {
    if (!failureReported)
        Report("connection_thread_loop",
               fmt::format("Target: {}, method: {}, message: {}", failure.Target, failure.Method, failure.Message));
    failureReported = true;
}

void Connection::Report(const std::string& parameter, const std::string& value) {
    Engine::Log::Warning(parameter + ": " + value);
    const std::lock_guard lock(mutex);
    mainThreadActions.push_back([parameter, value] { TrackDebugInfo(parameter, value); });
}

void Connection::LogReadFailure(const char* what, const std::exception& error) {
    Engine::Log::Warning(fmt::format("{} failed, the default is used: {}", what, error.what()));
}

} // namespace Solitaire::Persistence::SQLite
