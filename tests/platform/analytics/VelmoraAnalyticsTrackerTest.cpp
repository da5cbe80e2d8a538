/*
 * Drives the event log tracker from logging to upload: an event gets an id, is written to the
 * binary queue file, waits for the handshake and a batching delay, goes to the fake server in a
 * batch and leaves the file once the server took it. The clock is manual, and waiting work goes on
 * when the main thread is pumped. Start plays a restart on the same queue file, so tests can see
 * what survives. BinaryQueueLoaded, the tracker's own load report, travels in the same batches
 * without being in the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "platform/analytics/StatFileRecord.h"
#include "platform/analytics/VelmoraAnalyticsTracker.h"
#include "platform/base/Logger.h"
#include "platform/storage/BinaryQueue.h"

#include "FakeEventLogServer.h"

namespace Velmora {
namespace {

using Engine::NetworkReachability;

// A tracker on the test's data folder, a scripted server, the manual clock and settings the test changes.
class EventLogTest : public testing::Test {
protected:
    std::shared_ptr<FakeEventLogServer> server = std::make_shared<FakeEventLogServer>();
    std::unique_ptr<VelmoraAnalyticsTracker> tracker;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // The transparent comparison allows a lookup by string_view without building a string.
    std::map<std::string, int32_t, std::less<>> settings;
    // Each read of the clock by the tracker is this much later than the last, so file work looks slow.
    double slowFileWorkSeconds = 0;
    double extraSeconds = 0;

    // SOLITAIRE_DATA_DIR must be set before a fixture is built, since a string cannot be made from
    // a null pointer. The name must match the file the tracker writes, because tests read, damage
    // and delete it by this path.
    const std::string queuePath = std::string(std::getenv("SOLITAIRE_DATA_DIR")) + "/vmr_analytics_binary_queue";

    void SetUp() override { Start(); }

    // A new process on the same folder: the server stays.
    void Start() {
        // The old tracker goes first, so that two never work on one queue file. The functions
        // below read the fixture's members at each call, so tests can change settings and
        // reachability later; the server is handed over here, so a replaced one takes effect only
        // after another Start.
        tracker.reset();
        VelmoraAnalyticsTracker::Services services;
        services.Server = server;
        services.SessionNumber = [] { return 3; };
        services.GetInt = [this](std::string_view key, int32_t defaultValue) {
            const auto found = settings.find(key);
            return found == settings.end() ? defaultValue : found->second;
        };
        services.Reachability = [this] { return reachability; };
        services.RealtimeSeconds = [this] {
            // Two reads around one write differ by this step: with 0.12 the write seems to take
            // 120 ms while the engine clock stands still.
            extraSeconds += slowFileWorkSeconds;
            return Engine::Clock::RealtimeSinceStartup() + extraSeconds;
        };
        tracker = std::make_unique<VelmoraAnalyticsTracker>(services);
        tracker->Init();
    }

    void TearDown() override {
        tracker.reset();
        // Lets continuations left over from the tracker run now and not in the next test.
        Engine::MainThread::Pump();
    }

    void Log(const std::string& name, ObjectPayload payload = {}) {
        Event e;
        e.Name = name;
        if (!payload.empty())
            e.PayloadObject = std::make_shared<const ObjectPayload>(std::move(payload));
        tracker->LogEvent(e);
    }

    static void AdvanceMilliseconds(int milliseconds) {
        Engine::Clock::Advance(std::chrono::milliseconds(milliseconds));
        Engine::MainThread::Pump();
    }

    void CompleteHandshake() {
        server->Handshake.SetResult();
        Engine::MainThread::Pump();
    }

    // The ids of the records in the queue file, oldest first.
    std::vector<int32_t> StoredIds() const {
        // Opens the file through a queue of its own while the tracker may still be running, so the
        // result is what was really written, not what the tracker holds in memory.
        BinaryQueue queue(true, queuePath);
        queue.Initialize();
        std::vector<int32_t> ids;
        queue.ForEach([&](BinaryReader& reader) { ids.push_back(StatFileRecord::Decode(reader).Id); });
        return ids;
    }

    std::vector<int32_t> BatchIds(size_t index) const {
        std::vector<int32_t> ids;
        for (const Lib::Json& event : server->Batch(index))
            ids.push_back(event.at("id").get<int32_t>());
        return ids;
    }

    static std::vector<int32_t> Range(int32_t first, int32_t last) {
        std::vector<int32_t> ids;
        for (int32_t id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    }
};

TEST_F(EventLogTest, EventBecomesStoredRecordWithTheNextId) {
    Event e;
    e.Name = "Game_Start";
    e.GameType = "klondike";
    e.ScreenName = "Game";
    e.ArgumentType = "stage";
    e.ArgumentValue = "3";
    e.PayloadString = std::make_shared<const StringPayload>(StringPayload{{"draw", "one"}});
    // 1700000000 seconds since 1970 is 2023-11-14 22:13:20 UTC, the created_at expected below. Log
    // passes no time, so the second event gets the manual clock's.
    tracker->LogEvent(e, Engine::Clock::UtcTime{std::chrono::seconds{1700000000}});
    // Offline is fixed when an event is logged: the first one keeps false though the network is
    // gone by the time of the upload.
    reachability = NetworkReachability::NotReachable;
    Log("Offline_Move", {{"moves", 5}});

    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(VelmoraAnalyticsTracker::EventCounterPrefsKey), 2);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(VelmoraAnalyticsTracker::BinaryQueueVersionPrefsKey), 8);
    CompleteHandshake();
    AdvanceMilliseconds(2000);
    ASSERT_EQ(server->Bodies.size(), 1u);
    const std::vector<Lib::Json> batch = server->Batch(0);
    ASSERT_EQ(batch.size(), 3u); // the load report, then both events
    EXPECT_EQ(Lib::DumpCompact(batch[1]),
              R"({"id":1,"name":"Game_Start","game_type":"klondike","screen_name":"Game","argument_type":"stage",)"
              R"("argument_value":"3","subgame":null,"payload":{"draw":"one"},)"
              R"("created_at":"2023-11-14T22:13:20.0000000Z","app_version":")" +
                  Engine::Application::Version() + R"(","offline":false,"session_id":3})");
    EXPECT_EQ(batch[2].at("payload"), (Lib::Json{{"moves", 5}}));
    EXPECT_EQ(batch[2].at("offline"), true);
    EXPECT_EQ(batch[2].at("created_at"), "2026-01-01T00:00:00.0000000Z");
}

TEST_F(EventLogTest, BodyHasExactSpacingAndSaysWifiUnlessOnlyCarrier) {
    struct Case {
        NetworkReachability Network;
        const char* Wifi;
    };
    for (const Case& c : {Case{NetworkReachability::ReachableViaLocalAreaNetwork, "true"},
                          Case{NetworkReachability::ReachableViaCarrierDataNetwork, "false"},
                          Case{NetworkReachability::NotReachable, "true"}}) {
        // Each round needs a server whose handshake is still open, and a Start to connect it. The
        // round before delivered its records, so the file is empty and exactly one body follows.
        server = std::make_shared<FakeEventLogServer>();
        server->StoredToken = "abc\"def";
        Start();
        reachability = c.Network;
        CompleteHandshake();
        Log("A");
        AdvanceMilliseconds(2000);
        ASSERT_EQ(server->Bodies.size(), 1u);
        const std::string& body = server->Bodies[0];
        const std::string prefix = std::string("{ \"wifi\" : ") + c.Wifi + R"(, "token" : "abc\"def", "events" : [{)";
        EXPECT_EQ(body.substr(0, prefix.size()), prefix);
        EXPECT_NE(body.find(R"("name":"BinaryQueueLoaded")"), std::string::npos);
        EXPECT_NE(body.find(R"(}, {"id":)"), std::string::npos);
        EXPECT_EQ(body.substr(body.size() - 4), "}] }");
        // Looks at the last event, because the load report was made in Start, before the network
        // was changed.
        EXPECT_EQ(Lib::ParseJsonOrThrow(body).at("events").back().at("offline"),
                  c.Network == NetworkReachability::NotReachable);
    }
}

TEST_F(EventLogTest, BatchingDelayCountsTheHandshakeWait) {
    struct Case {
        const char* Name;
        int StartedBefore; // ms since process start when the event is logged
        int HandshakeAfter;
        int ExpectedWaitAfterHandshake;
    };
    // The delay runs from the logging, not from the handshake: 2000 - 500 leaves 1500, and 15000 -
    // 4000 leaves 11000. A handshake after 5000 is past the delay, so the pump that completes it
    // already posts.
    for (const Case& c : {Case{"start-up, handshake done", 0, 0, 2000}, Case{"start-up, handshake late", 0, 500, 1500},
                          Case{"start-up, handshake later than the delay", 0, 5000, 0},
                          Case{"after start-up", 20000, 0, 15000}, Case{"after start-up, late", 20000, 4000, 11000}}) {
        SCOPED_TRACE(c.Name);
        // StartedBefore counts from process start, so the clock must be back at its beginning
        // before the tracker starts.
        Engine::Clock::Reset();
        server = std::make_shared<FakeEventLogServer>();
        Start();
        AdvanceMilliseconds(c.StartedBefore);
        Log("A");
        AdvanceMilliseconds(c.HandshakeAfter);
        EXPECT_TRUE(server->Bodies.empty());
        CompleteHandshake();
        if (c.ExpectedWaitAfterHandshake > 0) {
            AdvanceMilliseconds(c.ExpectedWaitAfterHandshake - 1);
            EXPECT_TRUE(server->Bodies.empty());
            AdvanceMilliseconds(1);
        }
        EXPECT_EQ(server->Bodies.size(), 1u);
    }
}

TEST_F(EventLogTest, RemoteSettingsSetTheDelays) {
    // Init has already run in SetUp, so the test also shows that the delays are read when needed
    // and not kept from the start.
    settings = {{"analytics_batching_startup_duration", 1000},
                {"analytics_batching_delay_startup", 100},
                {"analytics_batching_delay", 700}};
    CompleteHandshake();
    Log("During");
    AdvanceMilliseconds(100);
    EXPECT_EQ(server->Bodies.size(), 1u);
    // This makes 1100 ms since the start, past the start-up duration of 1000, so After waits 700
    // instead of 100.
    AdvanceMilliseconds(1000);
    Log("After");
    AdvanceMilliseconds(699);
    EXPECT_EQ(server->Bodies.size(), 1u);
    AdvanceMilliseconds(1);
    EXPECT_EQ(server->Bodies.size(), 2u);
}

TEST_F(EventLogTest, FailedUploadKeepsRecordsAndRetriesAfterThirtySeconds) {
    server->Answers = {false, false};
    CompleteHandshake();
    Log("A");
    Log("B");
    AdvanceMilliseconds(2000);
    ASSERT_EQ(server->Bodies.size(), 1u);
    AdvanceMilliseconds(29999);
    EXPECT_EQ(server->Bodies.size(), 1u);
    Log("C"); // joins the running loop
    AdvanceMilliseconds(1);
    ASSERT_EQ(server->Bodies.size(), 2u);
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{1, 2, 3}));
    AdvanceMilliseconds(30000);
    ASSERT_EQ(server->Bodies.size(), 3u);
    EXPECT_EQ(server->BatchNames(2), (std::vector<std::string>{"BinaryQueueLoaded", "A", "B", "C"}));
    EXPECT_TRUE(StoredIds().empty());
    EXPECT_TRUE(tracker->QueueIsEmpty());
    AdvanceMilliseconds(60000);
    EXPECT_EQ(server->Bodies.size(), 3u);
}

TEST_F(EventLogTest, SuccessDropsExactlyTheSentRecords) {
    server->HoldAnswers = true;
    CompleteHandshake();
    Log("A");
    AdvanceMilliseconds(2000);
    ASSERT_EQ(server->Held.size(), 1u);
    Log("B"); // logged during the upload: stays for the next batch
    Log("C");
    server->Held[0].SetResult(true);
    Engine::MainThread::Pump();
    // Only the sent records leave the file. The batch had two entries, the load report and A, but
    // just A was stored, so one record goes.
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{2, 3}));
    // The second upload follows without a new delay: the clock has not moved since the first.
    ASSERT_EQ(server->Bodies.size(), 2u);
    EXPECT_EQ(server->BatchNames(1), (std::vector<std::string>{"B", "C"}));
    server->Held[1].SetResult(true);
    Engine::MainThread::Pump();
    EXPECT_TRUE(StoredIds().empty());
}

TEST_F(EventLogTest, QueuedRecordsGoInBatchesOfFifty) {
    for (int i = 0; i < 120; ++i)
        Log("Move");
    CompleteHandshake();
    AdvanceMilliseconds(2000);
    // With the load report there are 121 entries: 50, 50 and 21. The answers come at once, so a
    // single pump carries the three uploads.
    ASSERT_EQ(server->Bodies.size(), 3u);
    EXPECT_EQ(server->Batch(0).size(), 50u); // the load report and ids 1 to 49
    EXPECT_EQ(BatchIds(1), Range(50, 99));
    EXPECT_EQ(BatchIds(2), Range(100, 120));
    EXPECT_TRUE(StoredIds().empty());
}

TEST_F(EventLogTest, BannerImpressionWaitsForTheNextEvent) {
    CompleteHandshake();
    Log(std::string(VelmoraAnalyticsTracker::BannerImpressionEvent));
    AdvanceMilliseconds(600000);
    EXPECT_TRUE(server->Bodies.empty());
    // The impression is stored like other events; it just starts no upload on its own, even after
    // ten minutes.
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{1}));
    Log("Game_Start");
    // Ten minutes in, the start-up period is over, so the longer delay applies.
    AdvanceMilliseconds(15000);
    ASSERT_EQ(server->Bodies.size(), 1u);
    EXPECT_EQ(server->BatchNames(0),
              (std::vector<std::string>{"BinaryQueueLoaded", "Ad_Impression_Banner", "Game_Start"}));
}

TEST_F(EventLogTest, LoneWarningStartsNoUpload) {
    CompleteHandshake();
    AdvanceMilliseconds(600000);
    EXPECT_TRUE(server->Bodies.empty());
    // The load report from Start is waiting here, yet it neither starts an upload nor counts
    // against QueueIsEmpty.
    EXPECT_TRUE(tracker->QueueIsEmpty());
}

TEST_F(EventLogTest, StoredRecordsGoAtOnceAtStartAndIdsContinue) {
    Log("A");
    Log("B");
    // A kill: the preference file never got the counter; the queue file has both records.
    Engine::PlayerPrefs::Reload();
    server->DefaultAnswer = false; // as before the game server's client exists
    Start();
    ASSERT_EQ(server->Bodies.size(), 1u); // no handshake, no batching delay
    // The loaded records come before the report, which is made only once the loading is done.
    EXPECT_EQ(server->BatchNames(0), (std::vector<std::string>{"A", "B", "BinaryQueueLoaded"}));
    const Lib::Json report = server->Batch(0)[2];
    EXPECT_EQ(report.at("id"), 0);
    EXPECT_EQ(report.at("payload").at("count"), "2");
    EXPECT_EQ(report.at("payload").at("time"), "0");
    EXPECT_NE(report.at("payload").at("debug_data").get<std::string>().find("elementCount: 2"), std::string::npos);

    Log("C");
    // The saved counter was lost, so the 3 has to follow from the stored records; starting again
    // at 1 would give two events the same id.
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{1, 2, 3}));
    server->DefaultAnswer = true;
    AdvanceMilliseconds(30000);
    ASSERT_EQ(server->Bodies.size(), 2u);
    // The 0 is the load report; the failed batch keeps its order and C comes behind it.
    EXPECT_EQ(BatchIds(1), (std::vector<int32_t>{1, 2, 0, 3}));
}

TEST_F(EventLogTest, KilledWithQueuedEventsDeliversThemOnceAfterRestart) {
    server->DefaultAnswer = false; // the server is down
    CompleteHandshake();
    for (int i = 0; i < 120; ++i)
        Log("Move");
    AdvanceMilliseconds(2000);
    for (int pause = 0; pause < 3; ++pause)
        AdvanceMilliseconds(30000);
    // One upload after the batching delay and one after each pause of 30 seconds.
    EXPECT_EQ(server->Bodies.size(), 4u);
    Engine::PlayerPrefs::Reload();

    server = std::make_shared<FakeEventLogServer>(); // up again
    Start();
    ASSERT_EQ(server->Bodies.size(), 3u);
    std::vector<int32_t> ids;
    for (size_t batch = 0; batch < 3; ++batch) {
        for (const int32_t id : BatchIds(batch))
            if (id != 0) // the load report
                ids.push_back(id);
    }
    // The load report comes behind the 120 loaded records, so it is in the third batch. After a
    // start with an empty file it leads the first batch instead.
    EXPECT_EQ(BatchIds(0), Range(1, 50));
    EXPECT_EQ(BatchIds(1), Range(51, 100));
    EXPECT_EQ(ids, Range(1, 120));
    EXPECT_TRUE(StoredIds().empty());
    CompleteHandshake();
    Log("Next");
    AdvanceMilliseconds(15000); // past the start-up period of the test's clock
    EXPECT_EQ(BatchIds(3), (std::vector<int32_t>{121}));
}

TEST_F(EventLogTest, CorruptQueueFileIsRecreatedAndReportedOnce) {
    struct Case {
        const char* Name;
        std::function<void(const std::string& path)> Damage;
    };
    const auto writeRecord = [](const std::string& path, const std::string& record) {
        BinaryQueue queue(true, path);
        queue.Initialize();
        queue.Add(record);
    };
    // The second damage is a proper queue file with a broken record in it: version 7, length 3,
    // and JSON text that stops after three characters.
    for (const Case& c : {
             Case{"header", [](const std::string& path) { std::ofstream(path, std::ios::binary) << "garbage"; }},
             Case{"record", [&](const std::string& path) { writeRecord(path, std::string("\x07\x03{\"i", 5)); }},
         }) {
        SCOPED_TRACE(c.Name);
        // The tracker has to let go of the file before it is removed and replaced.
        tracker.reset();
        std::filesystem::remove(queuePath);
        c.Damage(queuePath);
        server = std::make_shared<FakeEventLogServer>();
        Start();
        EXPECT_TRUE(StoredIds().empty());
        EXPECT_EQ(std::filesystem::file_size(queuePath), 102440u);
        CompleteHandshake();
        Log("After");
        AdvanceMilliseconds(2000);
        ASSERT_EQ(server->Bodies.size(), 1u);
        // The report takes the place of BinaryQueueLoaded, and logging goes on with the new file.
        EXPECT_EQ(server->BatchNames(0), (std::vector<std::string>{"Analytics_LoadQueue_Exception", "After"}));
        const Lib::Json report = server->Batch(0)[0].at("payload");
        EXPECT_EQ(report.at("bq_version"), "8");
        EXPECT_EQ(report.at("event_count"), "0");
        EXPECT_FALSE(report.at("exception").get<std::string>().empty());
        EXPECT_FALSE(report.at("exception_message").get<std::string>().empty());
        for (const char* member : {"stack_trace", "debug_data", "debug_data_dequeue", "debug_data_init"})
            EXPECT_TRUE(report.contains(member)) << member;
    }
}

TEST_F(EventLogTest, FailedWriteKeepsEventsInMemoryForTheProcess) {
    CompleteHandshake();
    Log("Before");
    // Larger than one doubling of the queue file can hold.
    Log("Huge", {{"blob", std::string(300000, 'x')}});
    Log("After");
    // The failed write removes the file and After does not bring it back; the upload below runs
    // from memory.
    EXPECT_FALSE(std::filesystem::exists(queuePath));
    AdvanceMilliseconds(2000);
    ASSERT_EQ(server->Bodies.size(), 1u);
    EXPECT_EQ(server->BatchNames(0), (std::vector<std::string>{"BinaryQueueLoaded", "Before", "Huge",
                                                               "Analytics_SaveQueue_Exception", "After"}));
    const Lib::Json report = server->Batch(0)[3].at("payload");
    EXPECT_EQ(report.at("exception"), "std::length_error");
    // Counts the load report, Before and Huge; After was logged later.
    EXPECT_EQ(report.at("event_count"), "3");
    EXPECT_FALSE(std::filesystem::exists(queuePath));
}

TEST_F(EventLogTest, SlowWriteIsReportedOncePerProcess) {
    // Set after the start, so loading is not slowed. B is written just as slowly but brings no
    // second report.
    slowFileWorkSeconds = 0.12; // each write looks 120 ms long
    Log("A");
    Log("B");
    slowFileWorkSeconds = 0;
    CompleteHandshake();
    AdvanceMilliseconds(2000);
    ASSERT_EQ(server->Bodies.size(), 1u);
    EXPECT_EQ(server->BatchNames(0),
              (std::vector<std::string>{"BinaryQueueLoaded", "A", "Analytics_SaveQueue_TooMuchTime", "B"}));
    const Lib::Json report = server->Batch(0)[2].at("payload");
    EXPECT_EQ(report, (Lib::Json{{"ms", "120"}, {"event_count", "2"}}));
    EXPECT_EQ(StoredIds(), std::vector<int32_t>{});
}

TEST_F(EventLogTest, UnwritablePayloadDropsTheEventWithOneLine) {
    // MaxJsonDepth arrays, with the payload and record objects around them, go two levels over the
    // limit.
    Lib::Json deep = 1;
    for (int i = 0; i < Lib::MaxJsonDepth; ++i)
        deep = Lib::Json::array({deep});
    Engine::LogCapture capture;
    Log("Deep", {{"value", deep}});
    Log("Plain");
    EXPECT_EQ(capture.Count("[VMRSDK][Analytics] Event dropped"), 1u);
    // The dropped event used up no id: Plain gets 1.
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{1}));
}

TEST_F(EventLogTest, EventLineIsWrittenAtInfoLevel) {
    // The level is shared by the whole process, so it is put back before the check.
    const LogLevel previous = Logger::LogLevel();
    Logger::SetLogLevel(LogLevel::Info);
    Engine::LogCapture capture;
    Event e;
    e.Name = "Hint";
    e.ArgumentType = "kind";
    e.PayloadString = std::make_shared<const StringPayload>(StringPayload{{"n", "1"}});
    tracker->LogEvent(e);
    Logger::SetLogLevel(previous);
    EXPECT_TRUE(capture.Contains("[VMRSDK][Analytics] Event \"Hint\" (\"kind\", \"\") offline: False\n"
                                 "[VMRSDK][Analytics] payload: {\"n\":\"1\"}"));
}

TEST_F(EventLogTest, GoingAwayEndsEveryWait) {
    server->HoldAnswers = true;
    Log("A");
    // The tracker goes while still waiting for the handshake. Start below uses the same server, so
    // completing that handshake must wake only the new tracker.
    tracker.reset();
    Engine::MainThread::Pump();
    Start();
    CompleteHandshake();
    AdvanceMilliseconds(2000);
    tracker.reset(); // during the held upload
    // The answer comes after the tracker is gone and must not touch the file: A stays stored for
    // the next start.
    server->Held.back().SetResult(true);
    Engine::MainThread::Pump();
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{1}));
}

} // namespace
} // namespace Velmora
