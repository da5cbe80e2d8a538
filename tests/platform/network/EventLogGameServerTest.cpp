/*
 * Follows an event batch from the event log to the game server, up to the yes or no that tells
 * whether the batch was taken. The first tests answer in memory, so one pump settles an upload.
 * The last one joins tracker, upload side and game server over loopback, moves the clock by hand
 * and plays a kill and a restart. It has to wait for each answer before it moves the clock on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "FakeGameServer.h"

#include "engine/Clock.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "host/DesktopPlugins.h"
#include "platform/analytics/VelmoraAnalyticsTracker.h"
#include "platform/network/EventLogGameServer.h"

namespace Velmora {
namespace {

// Answers every request with the status the test sets and keeps what was sent.
class AnsweringHttpClient : public IHttpClient {
public:
    struct Sent {
        std::string Path;
        HttpMethod Method;
        std::string Body;
        bool Signed;
    };
    std::vector<Sent> Requests;
    int Status = 200;
    StatusCode Outcome = StatusCode::Completed;

    Engine::Task<RawResponse> SendRawAsync(std::string path, HttpMethod method, std::string postContent,
                                           bool isSigned) override {
        Requests.push_back({path, method, postContent, isSigned});
        RawResponse response;
        response.StatusCode = Outcome;
        response.HttpStatusCode = Status;
        // The failed case with status 0 is below 400 too, so it carries a JSON object and its
        // refusal cannot come from missing data.
        if (Status < 400)
            response.Data = Lib::Json::object();
        co_return response;
    }
};

bool Posted(EventLogGameServer& server, std::string body) {
    const Engine::Task<bool> posted = server.PostEvents(body);
    // The caller's buffer changes while the upload may still be pending: an upload that kept only
    // a view and read it later would send the altered bytes.
    body.assign("overwritten");
    Engine::MainThread::Pump();
    return posted.Result();
}

TEST(EventLogGameServerTest, PostsTheBodyUnsignedToTheEventPath) {
    const auto client = std::make_shared<AnsweringHttpClient>();
    GameServer gameServer(client);
    EventLogGameServer server([&]() -> GameServer& { return gameServer; });
    EXPECT_TRUE(Posted(server, R"({ "wifi" : true })"));
    ASSERT_EQ(client->Requests.size(), 1u);
    EXPECT_EQ(client->Requests[0].Path, "/api/v4/events/log");
    EXPECT_EQ(client->Requests[0].Method, HttpMethod::Post);
    EXPECT_EQ(client->Requests[0].Body, R"({ "wifi" : true })");
    EXPECT_FALSE(client->Requests[0].Signed);
}

TEST(EventLogGameServerTest, OnlyStatus200CountsAsTaken) {
    struct Case {
        int Status;
        StatusCode Outcome;
        bool Taken;
    };
    // A 200 with a Failed outcome is taken and a completed 201 is not, so the HTTP number alone
    // decides, and other success codes count as refusals.
    for (const Case& c : {Case{200, StatusCode::Completed, true}, Case{200, StatusCode::Failed, true},
                          Case{201, StatusCode::Completed, false}, Case{422, StatusCode::Completed, false},
                          Case{503, StatusCode::Completed, false}, Case{0, StatusCode::Failed, false}}) {
        const auto client = std::make_shared<AnsweringHttpClient>();
        client->Status = c.Status;
        client->Outcome = c.Outcome;
        GameServer gameServer(client);
        EventLogGameServer server([&]() -> GameServer& { return gameServer; });
        EXPECT_EQ(Posted(server, "{}"), c.Taken) << c.Status;
    }
}

TEST(EventLogGameServerTest, UploadBeforeTheClientExistsFails) {
    GameServer gameServer;
    // Without a client the upload has to end with false rather than wait for one, since Posted
    // reads the result after a single pump.
    EventLogGameServer server([&]() -> GameServer& { return gameServer; });
    EXPECT_FALSE(Posted(server, "{}"));
}

TEST(EventLogGameServerTest, TokenIsTheStoredOne) {
    GameServer gameServer;
    EventLogGameServer server([&]() -> GameServer& { return gameServer; });
    EXPECT_EQ(server.Token(), "");
    Engine::PlayerPrefs::SetString(GameServer::TokenPrefsKey, "t-42");
    EXPECT_EQ(server.Token(), "t-42");
}

// The game server's side, counting the uploads that have their answer, so the test moves the clock only after.
class AnswerCountingServer : public EventLogGameServer {
public:
    using EventLogGameServer::EventLogGameServer;
    int Answered = 0;

    Engine::Task<bool> PostEvents(std::string_view body) override {
        // Refused uploads count as well: the two 503 answers in the loopback test bring Answered
        // to 1 and then to 2.
        const bool taken = co_await EventLogGameServer::PostEvents(body);
        ++Answered;
        co_return taken;
    }
};

// One process of the game as far as the event log goes: the event log starts first, then the game server.
struct LoggingProcess {
    std::unique_ptr<GameServer> Server = std::make_unique<GameServer>();
    // The lambda finds Server through this at each upload, so the struct has to stay where it was
    // built.
    std::shared_ptr<AnswerCountingServer> Uploads =
        std::make_shared<AnswerCountingServer>([this]() -> GameServer& { return *Server; });
    std::unique_ptr<VelmoraAnalyticsTracker> Tracker;

    explicit LoggingProcess(const std::string& serverUrl) {
        VelmoraAnalyticsTracker::Services services;
        services.Server = Uploads;
        Tracker = std::make_unique<VelmoraAnalyticsTracker>(services);
        // The tracker starts before the game server is given its configuration, so an upload made
        // here finds no client; the restart below counts on that.
        Tracker->Init();
        GameServerConfig config;
        config.appId = "solitaire";
        config.stagingEnvironment.ServerUrl = serverUrl;
        Server->Init(config);
    }
    ~LoggingProcess() {
        // The tracker goes first because its uploads reach into Server. The last pump runs what is
        // still queued on the main thread while Uploads is alive.
        Tracker.reset();
        Server.reset();
        Engine::MainThread::Pump();
    }
    bool HandshakeDone() const { return Server->InitCallTask().IsCompleted(); }
};

void AdvanceSeconds(int seconds) {
    Engine::Clock::Advance(std::chrono::seconds(seconds));
    Engine::MainThread::Pump();
}

TEST(EventLogOverLoopbackTest, EventsQueuedWhenKilledWithTheServerDownGoOnceInBatchesAfterRestart) {
    Host::RegisterDesktopPlugins();
    const std::string events = "/api/v4/events/log";
    {
        FakeGameServer down;
        down.SetDefault("/api/v4/install_init", {200, R"({"token":"first"})"});
        down.SetDefault(events, {503, ""});
        LoggingProcess process(down.BaseUrl());
        ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return process.HandshakeDone(); }));
        Velmora::Event move;
        move.Name = "Move";
        for (int i = 0; i < 120; ++i)
            process.Tracker->LogEvent(move);
        AdvanceSeconds(2);
        ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return process.Uploads->Answered == 1; }));
        AdvanceSeconds(30);
        ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return process.Uploads->Answered == 2; }));
        EXPECT_EQ(down.Count(events), 2u);
        // Killed: the preferences written since the start never reach their file.
        Engine::PlayerPrefs::Reload();
    }

    // Both handshake forms get an answer, and the token check below compares with whatever token
    // is stored, so the restart may use either form.
    FakeGameServer up;
    up.SetDefault("/api/v4/install_init", {200, R"({"token":"second"})"});
    up.SetDefault("/api/v4/init", {200, "{}"});
    up.SetDefault(events, {200, "{}"});
    LoggingProcess process(up.BaseUrl());
    ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return process.HandshakeDone(); }));
    EXPECT_EQ(up.Count(events), 0u) << "the upload at start has no client yet";
    AdvanceSeconds(30);
    // Three requests received are not yet three answers handled, so the wait also covers the
    // emptying of the queue.
    ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return up.Count(events) == 3 && process.Tracker->QueueIsEmpty(); }));

    std::vector<size_t> sizes;
    std::vector<int32_t> ids;
    for (const FakeGameServer::Received& request : up.Requests(events)) {
        const auto body = request.Json();
        EXPECT_EQ(body.at("token"), GameServer::Token());
        size_t stored = 0;
        for (const auto& event : body.at("events")) {
            // This event is not one of the 120 logged above; counting it would upset the split
            // into 50, 50 and 20.
            if (event.at("name") == "BinaryQueueLoaded")
                continue;
            ids.push_back(event.at("id").get<int32_t>());
            ++stored;
        }
        sizes.push_back(stored);
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{50, 50, 20}));
    // Ids 1 to 120 in order of arrival: a lost, repeated or reordered event would change the list.
    std::vector<int32_t> expected(120);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(ids, expected);
    AdvanceSeconds(60);
    EXPECT_EQ(up.Count(events), 3u);
}

} // namespace
} // namespace Velmora
