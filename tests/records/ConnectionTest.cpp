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
#include "engine/Scene.h"
#include "lib/SqliteTransaction.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/SDKCore.h"
#include "records/Connection.h"
#include "DebugInfoEvents.h"

namespace {

using Solitaire::Persistence::SQLite::Connection;

struct Note {
    std::optional<int32_t> Id;
    std::string Text;
};

const Lib::SqliteMapping<Note>& Notes() {
    static const Lib::SqliteMapping<Note> mapping = [] {
        Lib::SqliteMapping<Note> m("Note", &Note::Id);
        m.Column("Text", &Note::Text);
        return m;
    }();
    return mapping;
}

constexpr auto Bound = std::chrono::seconds{20};

class ConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        Connection::DestroyInstance();
        Notes().CreateOrMigrate(Connection::Instance().SQLite());
    }
    void TearDown() override { Connection::DestroyInstance(); }

    const DebugInfoToAnalytics debugInfo;

    static void ScheduleNote(std::string text) {
        auto note = std::make_shared<Note>();
        note->Text = std::move(text);
        Connection::Instance().Schedule([note] { Connection::Instance().Save(Notes(), *note, &Note::Id); }, "Note",
                                        "Save");
    }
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
    connection.Schedule([note, runs] {
        // The id the failed pass wrote back must be gone when the pass is retried.
        runs->push_back(note->Id ? "save with stale id" : "save");
        Connection::Instance().Save(Notes(), *note, &Note::Id);
    });
    connection.Schedule(
        [runs] {
            runs->push_back("fail");
            if (runs->size() == 2) {
                // Queued during the failing pass, so it comes after the failure.
                Connection::Instance().Schedule([runs] { runs->push_back("later"); });
                throw std::runtime_error("boom");
            }
        },
        "Target", "Method");
    RecordingAnalytics analytics;
    ASSERT_TRUE(connection.Flush(Bound));

    EXPECT_EQ(*runs, (std::vector<std::string>{"save", "fail", "save", "fail", "later"}));
    const auto rows = Notes().Query(connection.SQLite(), Notes().SelectAll());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(note->Id, rows[0].Id);

    connection.ExecuteMainThreadActionsOnce();
    EXPECT_EQ(DebugInfoValues(analytics, "connection_thread_loop"),
              std::vector<std::string>{"Target: Target, method: Method, message: boom"});
}

TEST_F(ConnectionTest, ClosureThatAlwaysFailsIsDroppedAndTheOthersAreStored) {
    Connection& connection = Connection::Instance();
    ScheduleNote("before");
    connection.Schedule([] { throw std::runtime_error("never"); }, "Bad", "Run");
    ScheduleNote("after");
    RecordingAnalytics analytics;
    ASSERT_TRUE(connection.Flush(Bound));
    EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"before", "after"}));

    connection.ExecuteMainThreadActionsOnce();
    const auto reports = DebugInfoValues(analytics, "connection_thread_loop");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], "Target: Bad, method: Run, message: never (dropped)");

    ScheduleNote("next");
    ASSERT_TRUE(connection.Flush(Bound));
    EXPECT_EQ(StoredTexts().back(), "next");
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
    loop.RunFrames(1);
    EXPECT_TRUE(log.Contains("tracker failed"));
    failOnce("Second");
    loop.RunFrames(1);

    EXPECT_TRUE(routine.IsRunning());
    ASSERT_EQ(kept->size(), 1u);
    ASSERT_NE((*kept)[0].PayloadString, nullptr);
    EXPECT_EQ((*kept)[0].PayloadString->at("connection_thread_loop"), "Target: Second, method: Run, message: once");
    Velmora::SDKCore::UnitTestCleanup();
}

TEST_F(ConnectionTest, ReadsAndWritesUseTheirOwnThreadsConnections) {
    Connection& connection = Connection::Instance();
    auto writerConnection = std::make_shared<Lib::SqliteDatabase*>();
    connection.Schedule([writerConnection] { *writerConnection = &Connection::Instance().SQLite(); });
    ASSERT_TRUE(connection.Flush(Bound));
    EXPECT_NE(*writerConnection, &connection.SQLite());
    EXPECT_EQ(&connection.SQLite(), &connection.SQLite());
}

TEST(ConnectionFileTest, GarbageFileIsMovedAsideAndAFreshOneCreated) {
    Connection::DestroyInstance();
    const std::string garbage(3000, '\x5a');
    const std::string path = std::string(std::getenv("SOLITAIRE_DATA_DIR")) + "/" + Connection::DatabaseFileName;
    std::ofstream(path, std::ios::binary) << garbage;

    Engine::LogCapture log;
    Lib::SqliteDatabase& database = Connection::Instance().SQLite();
    EXPECT_FALSE(database.TableInfo("GameStateGame").empty());
    const std::string moved = path + ".unreadable-1";
    ASSERT_TRUE(std::filesystem::exists(moved));
    std::ifstream kept(moved, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
    Connection::DestroyInstance();
}

// Another process holds the file for two seconds: the writes wait and none is lost.
TEST(ConnectionFileTest, FileLockedByAnotherProcessDelaysWritesWithoutLosingThem) {
    Connection::DestroyInstance();
    const std::string path = std::string(std::getenv("SOLITAIRE_DATA_DIR")) + "/" + Connection::DatabaseFileName;
    {
        Lib::SqliteDatabase database(path);
        Notes().CreateOrMigrate(database);
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Lib::SqliteDatabase holder(path);
        holder.Execute("begin exclusive");
        const char byte = 1;
        (void)!write(ready[1], &byte, 1);
        usleep(2'000'000);
        holder.Execute("commit");
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);

    Connection& connection = Connection::Instance();
    auto notes = std::make_shared<std::vector<Note>>(40);
    for (size_t i = 0; i < notes->size(); ++i) {
        (*notes)[i].Text = std::to_string(i);
        connection.Schedule([notes, i] { Connection::Instance().Save(Notes(), (*notes)[i], &Note::Id); });
    }
    ASSERT_TRUE(connection.Flush(Bound));
    int status = 0;
    waitpid(child, &status, 0);
    const auto rows = Notes().Query(connection.SQLite(), Notes().SelectAll() + " order by Id");
    ASSERT_EQ(rows.size(), notes->size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Text, std::to_string(i));
        EXPECT_EQ(rows[i].Id, (*notes)[i].Id);
    }
    Connection::DestroyInstance();
}

} // namespace
