/*
 * Exercises the database connection whose writes are queued as closures and carried out on a
 * writer thread. Tests schedule closures, end a turn by pumping the main thread, wait with Flush,
 * and then read the rows through their own thread's connection. Closures of one turn form a unit
 * that is committed or rolled back together; a failed pass is retried, and a closure that keeps
 * failing is dropped with its turn. Assigned ids and failure reports travel back to the main
 * thread and arrive only when it is pumped or its actions are run. The last tests cover damaged
 * files and a file locked by another process.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/Scene.h"
#include "lib/SqliteMapping.h"
#include "lib/SqliteTransaction.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/SDKCore.h"
#include "records/Connection.h"
#include "DebugInfoEvents.h"
#include "FaultVfs.h"

namespace {

using Solitaire::Persistence::SQLite::Connection;

struct Note {
    // Empty until a row has been saved and the main thread has received the assigned id.
    std::optional<int32_t> Id;
    std::string Text;
};

const Lib::SqliteMapping<Note>& Notes() {
    // Built once, on first use. The initialization of a local static is thread-safe, which matters
    // because both the test thread and the writer use this mapping.
    static const Lib::SqliteMapping<Note> mapping = [] {
        Lib::SqliteMapping<Note> m("Note", &Note::Id);
        m.Column("Text", &Note::Text);
        return m;
    }();
    return mapping;
}

// The longest wait for a Flush. It must stay well above the two seconds for which another process
// holds the file in the last test.
constexpr auto Bound = std::chrono::seconds{20};

// The writer saves a copy of its own and hands the assigned id to note.
void ScheduleNote(const std::shared_ptr<Note>& note) {
    // The closure holds the note only weakly, so a pending write does not keep it alive. A caller
    // that wants the id must hold on to its shared pointer.
    Connection::Instance().Schedule(
        [saved = *note, target = std::weak_ptr<Note>(note)] {
            // A new copy for each run: after a rollback the closure runs again, and it must start
            // without the id that the undone insert assigned.
            Note row = saved;
            Notes().Save(Connection::Instance().SQLite(), row);
            Connection::Instance().PostId(target, &Note::Id, *row.Id);
        },
        "Note", "Save");
}
// Nothing holds this note once the call returns, so its id has nowhere to go. Use this form when
// only the stored text matters.
void ScheduleNote(std::string text) { ScheduleNote(std::make_shared<Note>(Note{{}, std::move(text)})); }

class ConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        // The fault layer goes in before the old instance is destroyed and a new one opens the
        // file, so the new connection can run through it.
        FaultVfs::Install();
        Connection::DestroyInstance();
        Notes().CreateOrMigrate(Connection::Instance().SQLite());
    }
    void TearDown() override { Connection::DestroyInstance(); }

    const DebugInfoToAnalytics debugInfo;
    // Reads on the calling thread's connection, which is not the writer's, so only committed rows
    // are seen. Ordering by id gives the order of insertion.
    static std::vector<std::string> StoredTexts() {
        std::vector<std::string> texts;
        for (const Note& note : Notes().Query(Connection::Instance().SQLite(), Notes().SelectAll() + " order by Id"))
            texts.push_back(note.Text);
        return texts;
    }
};

TEST_F(ConnectionTest, QueuedWritesAreCommittedInOrder) {
    for (const char* text : {"a", "b", "c"})
        ScheduleNote(text);
    ASSERT_TRUE(Connection::Instance().Flush(Bound));
    EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ConnectionTest, FailedPassIsRolledBackAndRetriedAheadOfLaterClosures) {
    Connection& connection = Connection::Instance();
    auto note = std::make_shared<Note>();
    auto runs = std::make_shared<std::vector<std::string>>();
    connection.Schedule([runs] { runs->push_back("save"); });
    ScheduleNote(note);
    connection.Schedule(
        [runs] {
            runs->push_back("fail");
            // The count is 2 only in the first pass, after "save" and "fail". The retry brings it
            // to 4, so the closure succeeds the second time.
            if (runs->size() == 2) {
                // Queued during the failing pass, so it comes after the failure.
                Connection::Instance().Schedule([runs] { runs->push_back("later"); });
                throw std::runtime_error("boom");
            }
        },
        "Target", "Method");
    RecordingAnalytics analytics;
    ASSERT_TRUE(connection.Flush(Bound));
    EXPECT_EQ(note->Id, std::nullopt); // handed over by the main thread's queue
    Engine::MainThread::Pump();

    EXPECT_EQ(*runs, (std::vector<std::string>{"save", "fail", "save", "fail", "later"}));
    const auto rows = Notes().Query(connection.SQLite(), Notes().SelectAll());
    // The note was saved in both passes, so a single row proves that the first save was rolled
    // back. The id handed over must be that of the surviving row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(note->Id, rows[0].Id);

    connection.ExecuteMainThreadActionsOnce();
    EXPECT_EQ(DebugInfoValues(analytics, "connection_thread_loop"),
              std::vector<std::string>{"Target: Target, method: Method, message: boom"});
}

// Each in a turn of its own: the closures of one turn stand or fall together.
TEST_F(ConnectionTest, ClosureThatAlwaysFailsIsDroppedAndTheOthersAreStored) {
    Connection& connection = Connection::Instance();
    ScheduleNote("before");
    // Pumping ends the turn, which puts the failing closure in a unit of its own and keeps
    // "before" out of its rollback.
    Engine::MainThread::Pump();
    connection.Schedule([] { throw std::runtime_error("never"); }, "Bad", "Run");
    Engine::MainThread::Pump();
    ScheduleNote("after");
    RecordingAnalytics analytics;
    ASSERT_TRUE(connection.Flush(Bound));
    EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"before", "after"}));

    connection.ExecuteMainThreadActionsOnce();
    const auto reports = DebugInfoValues(analytics, "connection_thread_loop");
    // One report comes from the first failure and one from giving up. The retries in between add
    // none.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], "Target: Bad, method: Run, message: never (dropped)");

    // The writer must still take work after it has dropped a closure.
    ScheduleNote("next");
    ASSERT_TRUE(connection.Flush(Bound));
    EXPECT_EQ(StoredTexts().back(), "next");
}

// Disk full, read-only, I/O error, cannot open: for a moment no write reaches the file. Not one closure is to
// blame, so none is dropped: all are stored in order once the file takes writes again, and the run of failed
// passes is reported once.
TEST_F(ConnectionTest, FileWideFailureDropsNoClosureAndIsReportedOnce) {
    const struct {
        FaultVfs::Fault Fault;
        const char* Message;
    } cases[] = {
        {FaultVfs::Fault::DiskFull, "database or disk is full"},
        {FaultVfs::Fault::ReadOnly, "readonly"},
        {FaultVfs::Fault::IoError, "disk I/O error"},
        {FaultVfs::Fault::CannotOpen, "unable to open"},
    };
    for (const auto& c : cases) {
        // Each case starts on a new connection and an empty table, so neither an earlier fault nor
        // earlier rows can affect its result.
        Connection::DestroyInstance();
        Connection& connection = Connection::Instance();
        connection.SQLite().Execute("delete from Note");
        RecordingAnalytics analytics;
        // More failures than the passes after which closures are tried one by one.
        FaultVfs::Fail(c.Fault, 5);
        std::vector<std::string> texts;
        for (int i = 0; i < 6; ++i) {
            texts.push_back(std::to_string(i));
            ScheduleNote(texts.back());
            Engine::MainThread::Pump();
        }
        ASSERT_TRUE(connection.Flush(Bound)) << c.Message;
        // Shows that the injected failures were all used up, so the writes really did run into
        // them before they succeeded.
        EXPECT_EQ(FaultVfs::Remaining(), 0) << c.Message;
        EXPECT_EQ(StoredTexts(), texts) << c.Message;
        connection.ExecuteMainThreadActionsOnce();
        const auto reports = DebugInfoValues(analytics, "connection_thread_loop");
        ASSERT_EQ(reports.size(), 1u) << c.Message;
        EXPECT_NE(reports[0].find(c.Message), std::string::npos) << reports[0];
    }
}

// One player operation's saves are queued in one turn: a closure that fails takes the others of its turn with
// it, so no half of the operation reaches the file, while the turns around it are stored.
TEST_F(ConnectionTest, ClosuresOfOneTurnStandOrFallTogether) {
    Connection& connection = Connection::Instance();
    ScheduleNote("before");
    Engine::MainThread::Pump();
    // This closure has no fault of its own, but shares a turn with the throwing one, so its row
    // must not appear.
    ScheduleNote("half");
    connection.Schedule([] { throw std::runtime_error("never"); }, "Bad", "Run");
    Engine::MainThread::Pump();
    ScheduleNote("after");
    ASSERT_TRUE(connection.Flush(Bound));
    EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"before", "after"}));
}

// Analytics whose one tracker fails on the first event and keeps every later one.
class FailingFirstAnalytics : public Velmora::Analytics {
public:
    explicit FailingFirstAnalytics(std::shared_ptr<std::vector<Velmora::Event>> kept) : kept(std::move(kept)) {}

protected:
    std::vector<std::unique_ptr<Velmora::AnalyticsTracker>> SetupTrackerList() override {
        std::vector<std::unique_ptr<Velmora::AnalyticsTracker>> trackers;
        trackers.push_back(std::make_unique<Tracker>(kept));
        return trackers;
    }

private:
    class Tracker : public Velmora::AnalyticsTracker {
    public:
        explicit Tracker(std::shared_ptr<std::vector<Velmora::Event>> kept) : kept(std::move(kept)) {}

    protected:
        void LogEventImplementation(const Velmora::Event& e, std::optional<Engine::Clock::UtcTime>) override {
            // The flag is set before the throw, so just the first event fails. That event is lost,
            // not kept for later.
            if (!failed) {
                failed = true;
                throw std::runtime_error("tracker failed");
            }
            kept->push_back(e);
        }

    private:
        std::shared_ptr<std::vector<Velmora::Event>> kept;
        bool failed = false;
    };

    std::shared_ptr<std::vector<Velmora::Event>> kept;
};

// Adds nothing to the base component; it is there only to own the routine.
class RoutineHost : public Engine::Component {};

TEST_F(ConnectionTest, MainThreadRoutineDeliversReportsEachFrameAndSurvivesAThrowingCallback) {
    auto kept = std::make_shared<std::vector<Velmora::Event>>();
    {
        auto analytics = std::make_unique<FailingFirstAnalytics>(kept);
        analytics->Init();
        Velmora::SDKCore::SetAnalytics(std::move(analytics));
    }
    Engine::Scene scene;
    Engine::Loop loop{scene};
    auto& host = Engine::GameObject::Create("Database").AddComponent<RoutineHost>();
    const Engine::RoutineHandle routine = host.StartRoutine(Connection::ExecuteMainThreadActions());
    Connection& connection = Connection::Instance();
    // Queues a closure that throws on its first run and succeeds on the retry, so each call leaves
    // one report under the given target name. The counter is shared because it has to outlive the
    // closure's separate runs.
    auto failOnce = [&connection](const char* target) {
        auto runs = std::make_shared<int>(0);
        connection.Schedule(
            [runs] {
                if (++*runs == 1)
                    throw std::runtime_error("once");
            },
            target, "Run");
        ASSERT_TRUE(connection.Flush(Bound));
    };

    Engine::LogCapture log;
    failOnce("First");
    // The first report reaches the tracker in this frame and makes it throw. The error must be
    // logged without ending the routine, or the second report would not arrive in the next frame.
    loop.RunFrames(1);
    EXPECT_TRUE(log.Contains("tracker failed"));
    failOnce("Second");
    loop.RunFrames(1);

    EXPECT_TRUE(routine.IsRunning());
    ASSERT_EQ(kept->size(), 1u);
    // Stops the test before the next line would dereference a null payload.
    ASSERT_NE((*kept)[0].PayloadString, nullptr);
    EXPECT_EQ((*kept)[0].PayloadString->at("connection_thread_loop"), "Target: Second, method: Run, message: once");
    Velmora::SDKCore::UnitTestCleanup();
}

TEST_F(ConnectionTest, ReadsAndWritesUseTheirOwnThreadsConnections) {
    Connection& connection = Connection::Instance();
    // Carries the address from the writer thread back to the test. Flush returns only after the
    // closure has run, so reading it afterwards is in order. The address is just compared, not
    // dereferenced.
    auto writerConnection = std::make_shared<Lib::SqliteDatabase*>();
    connection.Schedule([writerConnection] { *writerConnection = &Connection::Instance().SQLite(); });
    ASSERT_TRUE(connection.Flush(Bound));
    EXPECT_NE(*writerConnection, &connection.SQLite());
    EXPECT_EQ(&connection.SQLite(), &connection.SQLite());
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A database of a few pages whose bytes from offset on are overwritten with count bytes of garbage.
std::string DamagedDatabase(const std::string& path, size_t offset, size_t count) {
    {
        // The inner scope closes the database before its bytes are read, so the copy is of a
        // complete file.
        Lib::SqliteDatabase database(path);
        database.Execute("create table Filler (Text varchar)");
        // 200 rows of 100 characters are about 20,000 bytes, enough for the file to reach past the
        // highest offset damaged here, 12,288 + 100.
        for (int i = 0; i < 200; ++i)
            database.Execute("insert into Filler values ('" + std::string(100, 'a' + i % 26) + "')");
    }
    std::string bytes = ReadFile(path);
    for (size_t i = offset; i < offset + count && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + 13);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return bytes;
}

TEST(ConnectionFileTest, UnreadableFileIsMovedAsideOnceAndAFreshOneCreated) {
    // The environment variable must be set, since a std::string cannot be built from a null
    // pointer.
    const std::string path = std::string(std::getenv("SOLITAIRE_DATA_DIR")) + "/" + Connection::DatabaseFileName;
    // The damage gets harder to notice from case to case. The first file is no database at all.
    // The second keeps the 16 bytes of SQLite's format mark and loses what follows. The third has
    // only 100 bytes changed from offset 12,288, so its beginning is still intact.
    const struct {
        const char* Name;
        std::function<std::string()> Make;
    } cases[] = {
        {"garbage",
         [&path] {
             const std::string garbage(3000, '\x5a');
             std::ofstream(path, std::ios::binary) << garbage;
             return garbage;
         }},
        {"damaged past its header", [&path] { return DamagedDatabase(path, 16, 4096); }},
        {"failing its integrity check", [&path] { return DamagedDatabase(path, 4096 * 3, 100); }},
    };
    for (const auto& c : cases) {
        // The connection has to be closed before the file beneath it is replaced. Removing the
        // moved file of the previous case frees the "-1" name, which each case expects to be used.
        Connection::DestroyInstance();
        std::filesystem::remove(path + ".unreadable-1");
        const std::string bytes = c.Make();
        RecordingAnalytics analytics;
        const DebugInfoToAnalytics debugInfo;

        Connection& connection = Connection::Instance();
        // Finding a table of the real schema shows that the new file was set up, not just created
        // empty.
        EXPECT_FALSE(connection.SQLite().TableInfo("GameStateGame").empty()) << c.Name;
        // The writer's own connection finds the fresh file.
        connection.Schedule(
            [] { Connection::Instance().SQLite().Execute("insert into Info (databaseInitialized) values (1)"); });
        ASSERT_TRUE(connection.Flush(Bound)) << c.Name;
        const std::string moved = path + ".unreadable-1";
        ASSERT_TRUE(std::filesystem::exists(moved)) << c.Name;
        EXPECT_EQ(ReadFile(moved), bytes) << c.Name;
        // The writer opens the path a second time. A "-2" file would mean that it had taken the
        // fresh database for a damaged one.
        EXPECT_FALSE(std::filesystem::exists(path + ".unreadable-2")) << c.Name;
        connection.ExecuteMainThreadActionsOnce();
        EXPECT_EQ(DebugInfoValues(analytics, "connection_file").size(), 1u) << c.Name;
    }
    Connection::DestroyInstance();
}

// Another process holds the file for two seconds: the writes wait and none is lost.
TEST(ConnectionFileTest, FileLockedByAnotherProcessDelaysWritesWithoutLosingThem) {
    Connection::DestroyInstance();
    const std::string path = std::string(std::getenv("SOLITAIRE_DATA_DIR")) + "/" + Connection::DatabaseFileName;
    {
        // Creates the table while the file is still free, and closes the connection before the
        // fork, because an SQLite connection must not be carried into a child process.
        Lib::SqliteDatabase database(path);
        Notes().CreateOrMigrate(database);
    }
    // The pipe tells the parent when the lock is held. Without it the writes might finish before
    // the child has locked anything, and the test would prove nothing.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Lib::SqliteDatabase holder(path);
        // The byte is sent only after this statement has succeeded, so a parent that has read it
        // knows the file is locked.
        holder.Execute("begin exclusive");
        const char byte = 1;
        (void)!write(ready[1], &byte, 1);
        usleep(2'000'000);
        holder.Execute("commit");
        // Leaves without running exit handlers or static destructors, which belong to the parent's
        // test run.
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);

    // The instance is first created after the fork, so its writer thread belongs to the parent
    // alone, and its first access already meets the lock.
    Connection& connection = Connection::Instance();
    std::vector<std::shared_ptr<Note>> notes;
    for (int i = 0; i < 40; ++i) {
        notes.push_back(std::make_shared<Note>(Note{{}, std::to_string(i)}));
        ScheduleNote(notes.back());
        Engine::MainThread::Pump();
    }
    ASSERT_TRUE(connection.Flush(Bound));
    // Delivers the assigned ids to the notes, which are still alive because the vector holds them.
    // Without this the id comparison below would find them empty.
    Engine::MainThread::Pump();
    int status = 0;
    // Collects the child so that no zombie process remains.
    waitpid(child, &status, 0);
    const auto rows = Notes().Query(connection.SQLite(), Notes().SelectAll() + " order by Id");
    ASSERT_EQ(rows.size(), notes.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Text, std::to_string(i));
        EXPECT_EQ(rows[i].Id, notes[i]->Id);
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".unreadable-1")); // busy is not damaged
    Connection::DestroyInstance();
}

} // namespace
