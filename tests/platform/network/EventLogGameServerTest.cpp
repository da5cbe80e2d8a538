#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "platform/network/EventLogGameServer.h"

namespace Velmora {
namespace {

// Answers every request with the status the test sets and keeps what was sent.
class ScriptedHttpClient : public IHttpClient {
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
        if (Status < 400)
            response.Data = Lib::Json::object();
        co_return response;
    }
};

bool Posted(EventLogGameServer& server, std::string body) {
    const Engine::Task<bool> posted = server.PostEvents(body);
    body.assign("overwritten");
    Engine::MainThread::Pump();
    return posted.Result();
}

TEST(EventLogGameServerTest, PostsTheBodyUnsignedToTheEventPath) {
    const auto client = std::make_shared<ScriptedHttpClient>();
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
    for (const Case& c : {Case{200, StatusCode::Completed, true}, Case{200, StatusCode::Failed, true},
                          Case{201, StatusCode::Completed, false}, Case{422, StatusCode::Completed, false},
                          Case{503, StatusCode::Completed, false}, Case{0, StatusCode::Failed, false}}) {
        const auto client = std::make_shared<ScriptedHttpClient>();
        client->Status = c.Status;
        client->Outcome = c.Outcome;
        GameServer gameServer(client);
        EventLogGameServer server([&]() -> GameServer& { return gameServer; });
        EXPECT_EQ(Posted(server, "{}"), c.Taken) << c.Status;
    }
}

TEST(EventLogGameServerTest, UploadBeforeTheClientExistsFails) {
    GameServer gameServer;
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

} // namespace
} // namespace Velmora
