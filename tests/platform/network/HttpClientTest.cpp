/*
 * Runs EngineHttpClient against a FakeGameServer owned by the fixture and checks how answers,
 * requests and failures come out. A test tells the server what to answer, sends a call, and Finish
 * pumps until the task completes. It then looks at the response, at the requests the server
 * recorded, or at log lines caught by a LogCapture that was alive during the call. HttpStatusCode
 * holds the server's number and is 0 when no answer came.
 */
#include <gtest/gtest.h>

#include "FakeGameServer.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/Task.h"
#include "platform/base/SDKSettings.h"
#include "platform/network/EngineHttpClient.h"
#include "platform/network/GameServerMessages.h"

namespace Velmora {
namespace {

constexpr const char* InitPath = "/api/v4/init";

// EXPECT_TRUE is used because the ASSERT macros need a function returning void. If the wait runs
// out, the test is marked failed but Result() is still called.
template <class T>
T Finish(const Engine::Task<T>& task) {
    EXPECT_TRUE(FakeGameServer::PumpUntil([&] { return task.IsCompleted(); }));
    return task.Result();
}

class HttpClientTest : public testing::Test {
protected:
    RawResponse Post(const std::string& body = "{}", bool isSigned = false) {
        return Finish(client.SendRawAsync(InitPath, HttpMethod::Post, body, isSigned));
    }

    // Must be declared before the client: members are initialised in declaration order, and the
    // client takes its address from server.BaseUrl().
    FakeGameServer server;
    EngineHttpClient client{server.BaseUrl()};
};

// Completed is not the same as successful: 201 and 422 complete too, but of these statuses only
// 200 succeeds. A 422 body lands in ErrorData, a 503 body is dropped although it is valid JSON,
// and a 200 or 422 body that does not parse makes the outcome Failed.
TEST_F(HttpClientTest, AnswersAreClassifiedByStatusAndBody) {
    struct Case {
        const char* Name;
        int Status;
        const char* Body;
        StatusCode Outcome;
        bool HasData;
        bool HasErrorData;
        bool Successful;
    };
    const Case cases[] = {
        {"ok", 200, R"({"token":"t"})", StatusCode::Completed, true, false, true},
        {"empty ok counts as an empty object", 200, "", StatusCode::Completed, true, false, true},
        {"blank ok counts as an empty object", 200, " \r\n\t", StatusCode::Completed, true, false, true},
        {"other success status", 201, "{}", StatusCode::Completed, true, false, false},
        {"refusal with an error body", 422, R"({"code":2020,"message":"bad"})", StatusCode::Completed, false, true,
         false},
        {"refusal whose body is not JSON", 422, "<html>", StatusCode::Failed, false, false, false},
        {"server error keeps no body", 503, R"({"code":1})", StatusCode::Completed, false, false, false},
        {"ok whose body is not JSON", 200, "not json", StatusCode::Failed, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        server.Enqueue(InitPath, {c.Status, c.Body});
        const RawResponse response = Post();
        EXPECT_EQ(response.StatusCode, c.Outcome);
        EXPECT_EQ(response.HttpStatusCode, c.Status) << "the status stays set";
        EXPECT_EQ(response.Data.has_value(), c.HasData);
        EXPECT_EQ(response.ErrorData.has_value(), c.HasErrorData);
        EXPECT_EQ(response.IsSuccessful(), c.Successful);
    }
}

// Here the JSON must also fit the response types. [1,2] parses and still fails because an object
// is needed, and {"token":5} fails on the kind of one member.
TEST_F(HttpClientTest, TypedAnswersThatDoNotReadAsTheCallerNeedsFail) {
    struct Case {
        const char* Name;
        int Status;
        const char* Body;
        StatusCode Outcome;
        bool Successful;
    };
    const Case cases[] = {
        {"members in any case", 200, R"({"TOKEN":"t","Debug":{"Enabled":true}})", StatusCode::Completed, true},
        {"an empty body gives defaults", 200, "", StatusCode::Completed, true},
        {"a member of the wrong kind", 200, R"({"token":5})", StatusCode::Failed, false},
        {"not an object", 200, "[1,2]", StatusCode::Failed, false},
        {"an error body of the wrong kind", 422, R"({"code":"x"})", StatusCode::Failed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        server.Enqueue(InitPath, {c.Status, c.Body});
        Engine::LogCapture log;
        const auto response = Finish(
            client.SendAsync<InitCallResponse, GameServerErrorResponse>(InitPath, HttpMethod::Post, "{}", false));
        EXPECT_EQ(response.StatusCode, c.Outcome);
        EXPECT_EQ(response.HttpStatusCode, c.Status);
        EXPECT_EQ(response.IsSuccessful(), c.Successful);
        if (c.Outcome == StatusCode::Failed) {
            EXPECT_FALSE(response.Data || response.ErrorData);
            EXPECT_TRUE(log.Contains("[VMRSDK][Http] Failed to deserialize response"));
        }
    }
    // The table checks only outcomes, so its first row is sent again to see that TOKEN and Debug
    // filled the lower-case members.
    server.Enqueue(InitPath, {200, R"({"TOKEN":"t","Debug":{"Enabled":true}})"});
    const auto read =
        Finish(client.SendAsync<InitCallResponse, GameServerErrorResponse>(InitPath, HttpMethod::Post, "{}", false));
    ASSERT_TRUE(read.Data);
    EXPECT_EQ(read.Data->token, "t");
    ASSERT_TRUE(read.Data->debug);
    EXPECT_TRUE(read.Data->debug->enabled);
}

TEST_F(HttpClientTest, APostCarriesItsBodyRawAsJsonAndGoesToTheBasesHostWithTheRequestPathAlone) {
    EngineHttpClient withPath(server.BaseUrl() + "/ignored/path//");
    server.SetDefault(InitPath, {200, "{}"});
    // Parsing and rewriting the body could change the escaped quotes or the non-ASCII letter; the
    // check below compares the exact bytes.
    const std::string body = R"({"token":"a \"quoted\" ü"})";
    EXPECT_TRUE(Finish(withPath.SendRawAsync(InitPath, HttpMethod::Post, body, false)).IsSuccessful());
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, InitPath);
    EXPECT_EQ(received[0].body, body);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].Header("Signature"), "") << "no request is signed without being asked";
}

// Asking for a signature without a key does not stop the call: it goes out unsigned and leaves a
// log line. Key, text and digest are a well-known HMAC-SHA-256 test vector, so the expected value
// does not depend on the client's own code. The text is not JSON, so the raw body is what gets
// signed.
TEST_F(HttpClientTest, ASignedPostCarriesTheBodysHmacWhenAKeyIsSet) {
    server.SetDefault(InitPath, {200, "{}"});
    Engine::LogCapture log;
    Post("{}", true);
    EXPECT_EQ(server.Requests().back().Header("Signature"), "") << "no key, no signature";
    EXPECT_TRUE(log.Contains("[VMRSDK][Http] Please set non-empty signature key to compute signatures."));
    client.SetSignatureKey("Jefe");
    Post("what do ya want for nothing?", true);
    EXPECT_EQ(server.Requests().back().Header("Signature"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

// A string goes into the query without its quotes, an array as its JSON text, and both are
// percent-encoded: x&y becomes x%26y, since a bare & would start a new pair. GetQuery keeps the
// body's order, so n comes before list there.
TEST_F(HttpClientTest, AGetSendsTheBodysMembersAsItsQuery) {
    server.SetDefault("/api/v4/cross", {200, "{}"});
    Finish(client.SendRawAsync("/api/v4/cross", HttpMethod::Get, R"({"a b":"x&y","n":5,"list":[1]})", false));
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].body, "");
    EXPECT_EQ(received[0].query, "a b=x&y&list=[1]&n=5") << "as the server decodes it (its map sorts the names)";
    EXPECT_EQ(EngineHttpClient::GetQuery(R"({"a b":"x&y","n":5,"list":[1]})"), "a%20b=x%26y&n=5&list=%5B1%5D");
    EXPECT_EQ(EngineHttpClient::GetQuery("not json"), "");
}

// The host must be loopback as a whole: 127.0.0.1.example.com only begins like it. Loopback does
// not excuse another scheme either, as the ftp row shows. A missing base fails without an error
// line, hence the null Error and the expected count of 0; the other rows log exactly one.
TEST_F(HttpClientTest, CallsThatCannotBeSentFailAtOnceWithNothingSent) {
    struct Case {
        const char* Name;
        std::optional<std::string> Base;
        const char* Error;
    };
    const Case cases[] = {
        {"no base address", std::nullopt, nullptr},
        {"plain http off this machine", "http://example.com", "only https reaches a server off this machine"},
        {"a name that only looks like loopback", "http://127.0.0.1.example.com", "only https"},
        {"another scheme", "ftp://127.0.0.1", "only https"},
        {"not an address", "example", "is not an absolute address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EngineHttpClient refused(c.Base);
        Engine::LogCapture log;
        const RawResponse response = Finish(refused.SendRawAsync(InitPath, HttpMethod::Post, "{}", false));
        EXPECT_EQ(response.StatusCode, StatusCode::Failed);
        EXPECT_EQ(response.HttpStatusCode, 0);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.Error ? 1u : 0u);
        if (c.Error) {
            EXPECT_TRUE(log.Contains(c.Error));
        }
    }
    EXPECT_EQ(server.Count(), 0u);
}

TEST_F(HttpClientTest, PlainHttpReachesEveryLoopbackForm) {
    server.SetDefault(InitPath, {200, "{}"});
    const std::string port = std::to_string(server.Port());
    for (const std::string& base :
         {"http://localhost:" + port, "http://127.0.0.1:" + port, "HTTP://LOCALHOST:" + port}) {
        SCOPED_TRACE(base);
        EngineHttpClient loopback(base);
        EXPECT_TRUE(Finish(loopback.SendRawAsync(InitPath, HttpMethod::Post, "{}", false)).IsSuccessful());
    }
}

// A message whose serialisation throws. Its to_json must stay in the same namespace as the type to
// be found by argument-dependent lookup.
struct Unwritable : RequestMessage {};
void to_json(Lib::Json&, const Unwritable&) { throw std::runtime_error("cannot write"); }

TEST_F(HttpClientTest, ARequestThatCannotBeWrittenIsLoggedAndNotSent) {
    Engine::LogCapture log;
    const auto response = Finish(
        client.SendAsync<GameServerEmptyResponse, GameServerErrorResponse>(InitPath, HttpMethod::Post, Unwritable{}));
    EXPECT_EQ(response.StatusCode, StatusCode::Failed);
    EXPECT_EQ(response.HttpStatusCode, 0);
    EXPECT_TRUE(log.Contains("[VMRSDK][Http] Failed to serialize request"));
    EXPECT_EQ(server.Count(), 0u);
}

TEST_F(HttpClientTest, NoAnswerIsAConnectionError) {
    {
        // This server lives just long enough to hand out an address; after the block nothing
        // answers there.
        FakeGameServer gone;
        client = EngineHttpClient(gone.BaseUrl());
    }
    const RawResponse refused = Post();
    EXPECT_EQ(refused.StatusCode, StatusCode::Failed);
    EXPECT_EQ(refused.HttpStatusCode, 0);

    // A server that accepts and never answers: the low-speed limit, in real time, ends the call.
    EngineHttpClient patient(server.BaseUrl());
    patient.LowSpeedTimeSeconds = 1;
    // The request arrives but gets no answer. The count of 1 below shows that the call reached
    // this server and was not repeated.
    server.Hold(InitPath);
    const RawResponse silent = Finish(patient.SendRawAsync(InitPath, HttpMethod::Post, "{}", false));
    EXPECT_EQ(silent.StatusCode, StatusCode::Failed);
    EXPECT_EQ(silent.HttpStatusCode, 0);
    EXPECT_EQ(server.Count(InitPath), 1u);
    server.Release(InitPath);
}

// The settings object is not handed to the client, yet it switches the client's logging, so the
// switch is shared and must be turned off again. A GET moves its token into the query, so the
// secret has to stay out of logged addresses as well as bodies.
TEST_F(HttpClientTest, DebugLogsShowTheExchangeWithoutTheTokenOrTheSignature) {
    SDKSettings settings;
    settings.SetDebugLogsEnabled(true);
    server.SetDefault(InitPath, {200, R"({"token":"answered-secret","settings":{"a":1}})"});
    server.SetDefault("/api/v4/get", {200, "{}"});
    Engine::LogCapture log;
    Post(R"({"token":"sent-secret","save":"c2F2ZQ==","signature":"signed-secret"})");
    Finish(client.SendRawAsync("/api/v4/get", HttpMethod::Get, R"({"token":"query-secret"})", false));
    settings.SetDebugLogsEnabled(false);
    EXPECT_TRUE(log.Contains("[VMRSDK][Http] Request POST \"" + server.BaseUrl() + InitPath + "\""));
    EXPECT_TRUE(log.Contains("[VMRSDK][Http] Response POST"));
    EXPECT_TRUE(log.Contains("c2F2ZQ==")) << "the rest of the body is shown";
    for (const char* secret : {"sent-secret", "signed-secret", "answered-secret", "query-secret"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

} // namespace
} // namespace Velmora
