/*
 * Plays the start-up handshake of the game server against a fake server, with time moved by hand.
 * An installation without a stored token sends the install form, one with a token the init form,
 * and what comes back decides between success, a retry after a wait and a full stop. Other calls
 * wait until a handshake succeeds and then carry the stored token. Tests script the answers first,
 * then start, then move the clock and compare the requests sent. Those that need a held answer or
 * their own collaborators build a new client and server before calling Init.
 */
#include "HandshakeFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/base/SDKSettings.h"
#include "platform/native/IDFAHelper.h"
#include "platform/native/MemoryPlugin.h"

namespace Velmora {
namespace {

// The 16 members that both forms of the request share, in the order they are sent; the comparison
// of vectors checks that order too.
const std::vector<std::string> DeviceMembers{
    "os",           "language_code", "idfa",          "idfv",        "device_model",           "app_version",
    "screen",       "utc_offset",    "session_id",    "attribution", "installed_applications", "custom_attributes",
    "install_mode", "set_app_id",    "build_variant", "ram_capacity"};

// Puts a form's own members in front of the shared ones: With({"token"}) gives 17 names, with
// "token" first.
std::vector<std::string> With(std::vector<std::string> own) {
    own.insert(own.end(), DeviceMembers.begin(), DeviceMembers.end());
    return own;
}

using GameServerHandshakeTest = HandshakeFixture;

TEST_F(GameServerHandshakeTest, TheFirstStartRegistersTheInstallationAndTheNextRenewsWithTheStoredToken) {
    fake.SetDefault(InstallPath, {200, Answer("first")});
    fake.SetDefault(InitPath, {200, Answer("second")});
    // Set once the install request is already out, so its body still shows empty custom
    // attributes. The next start must not inherit the value either.
    Start().SetCustomAttribute("tier", "gold");
    EXPECT_TRUE(server->InitCallTask().IsCompletedSuccessfully());
    EXPECT_EQ(GameServer::Token(), "first");

    const auto install = fake.Requests(InstallPath);
    ASSERT_EQ(install.size(), 1u);
    EXPECT_EQ(MemberNames(install[0]), With({"app_id", "install_id", "external_id", "installed_at"}));
    const auto body = install[0].Json();
    EXPECT_EQ(body["app_id"], "solitaire");
    EXPECT_EQ(body["install_id"], GameServer::InstallId());
    EXPECT_EQ(body["external_id"], GameServer::ExternalId());
    EXPECT_NE(body["install_id"], body["external_id"]);
    // An exact instant can be expected because the clock stands still unless a test moves it.
    EXPECT_EQ(body["installed_at"], "2023-11-14T22:13:20.0000000Z");
    EXPECT_EQ(body["utc_offset"], "00:00:00");
    EXPECT_EQ(body["session_id"], 7);
    EXPECT_EQ(body["build_variant"], "default");
    EXPECT_EQ(body["custom_attributes"], nlohmann::ordered_json::object());
    // Compared as text, so the order of the two members counts, and unknown values have to be
    // written as null rather than left out.
    EXPECT_EQ(body["attribution"].dump(), R"({"media_source":null,"campaign":null})");
    EXPECT_TRUE(body["install_mode"].is_null());
    EXPECT_GT(body["ram_capacity"].get<int64_t>(), 0);
    // The sizes depend on the machine, so only the first nine characters are compared, enough to
    // show that width comes first.
    EXPECT_EQ(body["screen"].dump().substr(0, 9), R"({"width":)");

    // The token kept from the first start now selects the init form. Its answer offers "second",
    // which must not replace "first".
    Start();
    const auto init = fake.Requests(InitPath);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(MemberNames(init[0]), With({"token"}));
    EXPECT_EQ(init[0].Json()["token"], "first");
    EXPECT_EQ(init[0].Json()["custom_attributes"], nlohmann::ordered_json::object()) << "set on the earlier start";
    EXPECT_EQ(GameServer::Token(), "first") << "only the install form stores the token";
    EXPECT_EQ(fake.Count(InstallPath), 1u);
}

TEST_F(GameServerHandshakeTest, TheUtcOffsetIsTheLocalZonesAtTheTimeOfTheRequest) {
    fake.SetDefault(InstallPath, {200, Answer("t")});
    // Minutes east of UTC: -330 is five and a half hours behind and gives "-05:30:00", while 120
    // gives "02:00:00" without a plus sign.
    const std::pair<int, const char*> cases[] = {{-330, "-05:30:00"}, {120, "02:00:00"}, {0, "00:00:00"}};
    for (const auto& [minutes, text] : cases) {
        SCOPED_TRACE(text);
        // Drops the token stored by the round before; with it the start would use the init form
        // and no new install request would be there to read.
        Engine::PlayerPrefs::DeleteAll();
        Engine::Clock::UseManual(Engine::Clock::UtcNow(), minutes);
        Start();
        EXPECT_EQ(fake.Requests(InstallPath).back().Json()["utc_offset"], text);
    }
}

TEST_F(GameServerHandshakeTest, EachRefusalCodeActsOnTheHandshake) {
    // Stops means that no retry follows. The other two flags tell whether the stored token is
    // dropped and whether the update popup is marked.
    struct Case {
        const char* Name;
        const char* Body;
        bool Stops;
        bool TokenDeleted;
        bool ForceUpdate;
    };
    const Case cases[] = {
        {"token missing", R"({"code":2000,"message":"empty"})", false, true, false},
        {"token invalid", R"({"code":2020,"message":"invalid"})", false, true, false},
        {"update required", R"({"code":3001,"message":"old"})", true, false, true},
        {"user banned", R"({"code":3002,"message":"banned"})", true, false, false},
        {"another code", R"({"code":1234,"message":"other"})", false, false, false},
        {"a body that does not read", "<html>", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::PlayerPrefs::DeleteAll();
        // A stored token makes the first attempt use the init form, which is where the refusal is
        // queued.
        Engine::PlayerPrefs::SetString(GameServer::TokenPrefsKey, "stored");
        failedCodes.clear();
        // The fake server keeps counting over all rounds, so each round needs its own starting
        // point; Sent() begins anew with each start.
        const size_t installsBefore = fake.Count(InstallPath);
        // The queued refusal is used up by the first attempt, and the defaults below answer the
        // retry.
        fake.Enqueue(InitPath, {422, c.Body});
        fake.SetDefault(InitPath, {200, Answer("ignored")});
        fake.SetDefault(InstallPath, {200, Answer("new")});
        Engine::LogCapture log;
        Start();
        EXPECT_FALSE(server->InitCallTask().IsCompleted());
        EXPECT_EQ(GameServer::Token().empty(), c.TokenDeleted);
        EXPECT_EQ(GameServer::ShowForceUpdatePopup(), c.ForceUpdate);
        if (c.Stops) {
            // Only the two stopping codes reach failedCodes here. A refusal that will be retried
            // reports nothing, as the check after this block shows.
            const int64_t code = c.ForceUpdate ? 3001 : 3002;
            EXPECT_EQ(failedCodes, std::vector<int64_t>{code});
            EXPECT_FALSE(server->HandshakeRunning());
            // 500 seconds is far beyond the ten-second wait a retry would have taken.
            Advance(500);
            EXPECT_EQ(client->Sent(), 1u) << "no retry";
            EXPECT_FALSE(server->InitCallTask().IsCompleted());
            continue;
        }
        EXPECT_TRUE(failedCodes.empty());
        EXPECT_TRUE(log.Contains("[VMRSDK][GameServer] /api/init failed. Code "));
        // The first wait is ten seconds: nothing is sent at 9.5, and the second request goes out
        // at 10.
        Advance(9.5);
        EXPECT_EQ(client->Sent(), 1u);
        Advance(0.5);
        EXPECT_EQ(client->Sent(), 2u);
        EXPECT_TRUE(server->InitCallTask().IsCompletedSuccessfully());
        // With the token gone the retry takes the install form and stores "new". With the token
        // kept it repeats the init form, whose answer leaves "stored" in place.
        EXPECT_EQ(fake.Count(InstallPath) - installsBefore, c.TokenDeleted ? 1u : 0u)
            << "a deleted token registers the installation again";
        EXPECT_EQ(GameServer::Token(), c.TokenDeleted ? "new" : "stored");
    }
}

TEST_F(GameServerHandshakeTest, TheThirdRefusalStopsTheHandshakeAfterWaitsOfTenAndTwentySeconds) {
    fake.Enqueue(InstallPath, {422, R"({"code":1,"message":"a"})"});
    // A refusal whose body cannot be read counts towards the three like the others.
    fake.Enqueue(InstallPath, {422, "not json"});
    fake.Enqueue(InstallPath, {422, R"({"code":3,"message":"c"})"});
    fake.SetDefault(InstallPath, {200, Answer("never")});
    Engine::LogCapture log;
    Start();
    // The requests go out at 0, 10 and 30 seconds: ten seconds after the first refusal and twenty
    // after the second.
    Advance(10);
    EXPECT_EQ(client->Sent(), 2u);
    Advance(19.5);
    EXPECT_EQ(client->Sent(), 2u);
    Advance(0.5);
    EXPECT_EQ(client->Sent(), 3u);
    // Only the code of the last refusal is reported; the first one, with code 1, led to a retry.
    EXPECT_EQ(failedCodes, std::vector<int64_t>{3});
    EXPECT_TRUE(log.Contains("[VMRSDK][GameServer] /api/init failed for more than three times. No more retries"));
    Advance(1000);
    EXPECT_EQ(client->Sent(), 3u);
    EXPECT_FALSE(server->InitCallTask().IsCompleted());
}

TEST_F(GameServerHandshakeTest, FailedAttemptsWaitTenSecondsMoreEachUpToTwoMinutesWithoutEnd) {
    // Server errors are not refusals, so the limit of three does not apply and the attempts go on.
    fake.SetDefault(InstallPath, {500, "{}"});
    Start();
    for (size_t failures = 1; failures <= 13; ++failures) {
        SCOPED_TRACE(failures);
        // The twelfth failure reaches the limit at 120 seconds, and the thirteenth, which would
        // make 130, stays there.
        const double wait = std::min(10.0 * static_cast<double>(failures), 120.0);
        Advance(wait - 0.5);
        EXPECT_EQ(client->Sent(), failures);
        Advance(0.5);
        EXPECT_EQ(client->Sent(), failures + 1);
    }
    // Fourteen requests are out by now and the next wait has just begun. The clock does not move
    // from here on, so the fifteenth can only come from this call.
    server->ForceRetryInit();
    Engine::MainThread::Pump();
    Settle();
    EXPECT_EQ(client->Sent(), 15u) << "the wait was cut short";
    EXPECT_TRUE(failedCodes.empty());
}

TEST_F(GameServerHandshakeTest, AnswersThatAreNoUsableSuccessAreRetried) {
    // Besides the error statuses these are answers with status 200 that hold no JSON object or no
    // token text: broken JSON, an array, a number as token, no token, no body.
    const FakeGameServer::Answer cases[] = {
        {500, "{}"}, {404, "{}"}, {200, "not json"}, {200, "[1]"}, {200, R"({"token":5})"}, {200, "{}"}, {200, ""},
    };
    for (const auto& answer : cases) {
        SCOPED_TRACE(answer.body);
        // A token left by the round before would turn the start into an init call, and the queued
        // install answer would never be used.
        Engine::PlayerPrefs::DeleteAll();
        fake.Enqueue(InstallPath, answer);
        fake.SetDefault(InstallPath, {200, Answer("good")});
        Start();
        EXPECT_FALSE(server->InitCallTask().IsCompleted());
        EXPECT_EQ(GameServer::Token(), "") << "an install answer without a token registers nothing";
        Advance(10);
        EXPECT_TRUE(server->InitCallTask().IsCompletedSuccessfully());
        EXPECT_EQ(GameServer::Token(), "good");
    }
}

TEST_F(GameServerHandshakeTest, ABridgeThatFailsWhileTheRequestIsBuiltCostsOneAttempt) {
    const std::string memoryClass(MemoryPlugin::JavaClass);
    const auto brokenMemory = std::make_shared<Engine::JavaObject>(memoryClass);
    // Stands in for the memory bridge and returns an empty value, so the request cannot be put
    // together and nothing is sent.
    brokenMemory->Method("getMemoryInfo", [](const Engine::JavaArgs&) { return Engine::JavaValue(); });
    Engine::JavaBridge::RegisterClass(memoryClass, brokenMemory);
    fake.SetDefault(InstallPath, {200, Answer("t")});
    Engine::LogCapture log;
    Start();
    EXPECT_EQ(client->Sent(), 0u);
    EXPECT_TRUE(log.Contains("[VMRSDK][GameServer] Failed to build the handshake request"));
    // Puts the working bridge back before the clock moves, because the retry builds its request
    // anew during that step.
    Host::RegisterDesktopPlugins();
    Advance(10);
    EXPECT_TRUE(server->InitCallTask().IsCompletedSuccessfully()) << "the loop went on";
}

TEST_F(GameServerHandshakeTest, AServerThatAcceptsAndNeverAnswersCostsOneAttempt) {
    fake.Hold(InstallPath);
    server.reset();
    client = std::make_shared<CountingHttpClient>(fake.BaseUrl());
    // Has to be set before Init, which sends the first request. The low limit lets the held
    // request fail soon, and Settle sees that through.
    client->inner.LowSpeedTimeSeconds = 1;
    server = std::make_unique<GameServer>(client);
    server->Init(Config());
    Settle();
    EXPECT_EQ(fake.Count(InstallPath), 1u);
    EXPECT_FALSE(server->InitCallTask().IsCompleted());
    fake.Release(InstallPath);
    // Meant for the second attempt; the first one has already been given up.
    fake.SetDefault(InstallPath, {200, Answer("late")});
    Advance(10);
    EXPECT_TRUE(server->InitCallTask().IsCompletedSuccessfully());
}

TEST_F(GameServerHandshakeTest, AResumeRenewsTheSessionOnlyMoreThanTwoMinutesAfterTheLastHandshake) {
    fake.SetDefault(InstallPath, {200, Answer("t")});
    fake.SetDefault(InitPath, {200, Answer("t")});
    fake.SetDefault("/api/v4/load", {200, R"({"save":"e30=","signature":"s"})"});
    Start();
    // The handshake was done at 0. The resume at 100 seconds is inside the two minutes and is
    // ignored; the later one comes at 100 + 2 + 19 = 121 seconds and renews.
    Advance(100);
    server->Reinit();
    Advance(2);
    EXPECT_EQ(client->Sent(), 1u) << "100 s away asks for nothing";
    Advance(19);
    fake.Hold(InitPath);
    server->Reinit();
    // The clock is moved directly here and the test waits only for the request to arrive, since
    // its answer is held back.
    Engine::Clock::Advance(std::chrono::seconds(1));
    Engine::MainThread::Pump();
    ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return fake.Count(InitPath) == 1; }));
    EXPECT_FALSE(server->InitCallTask().IsCompleted()) << "the re-init replaced the handshake";
    const auto load = server->Call<LoadCallResponse>("/load", LoadCallRequest{});
    // Several pumps give the call every chance to go out too early.
    for (int pump = 0; pump < 5; ++pump)
        Engine::MainThread::Pump();
    EXPECT_FALSE(load.IsCompleted()) << "a call waits for the new handshake";
    fake.Release(InitPath);
    ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return load.IsCompleted(); }));
    EXPECT_TRUE(load.Result().IsSuccessful());
    EXPECT_EQ(fake.Requests("/api/v4/load").at(0).Json()["token"], "t");
}

TEST_F(GameServerHandshakeTest, ARefreshedAdvertisingIdOrAForcedReinitRenewsAtOnce) {
    fake.SetDefault(InstallPath, {200, Answer("t")});
    fake.SetDefault(InitPath, {200, Answer("t")});
    Start();
    // Both triggers come within seconds of the last handshake, so the two-minute rule for resumes
    // does not hold them back.
    IDFAHelper::ForceRefreshed.Raise();
    Advance(1);
    EXPECT_EQ(fake.Count(InitPath), 1u);
    server->ForceReinit();
    Advance(1);
    EXPECT_EQ(fake.Count(InitPath), 2u);
}

TEST_F(GameServerHandshakeTest, CallsWaitForTheHandshakeAndCarryTheStoredToken) {
    fake.Hold(InstallPath);
    fake.SetDefault(InstallPath, {200, Answer("first")});
    fake.SetDefault("/api/v4/save", {200, R"({"progress":{"version":3}})"});
    fake.SetDefault("/api/v4/rewards/consume", {422, R"({"code":7,"message":"gone"})"});
    fake.SetDefault("/api/v4/rewards/unconsumed", {503, "{}"});
    server.reset();
    client = std::make_shared<CountingHttpClient>(fake.BaseUrl());
    server = std::make_unique<GameServer>(client);
    // Collaborators are set before Init so that the analytics are in place when the first calls
    // complete.
    server->SetCollaborators({.Analytics = [] { return &SDKCore::Analytics(); }});
    server->Init(Config());
    SDKSettings settings;
    settings.SetDebugLogsEnabled(true); // the call lines are information
    SaveCallRequest save;
    // Whatever the caller puts here is replaced when the request goes out: the body received below
    // carries "first".
    save.Token = "overwritten";
    const auto saved = server->LoggedCall<SaveCallResponse>("/save", save);
    ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return fake.Count(InstallPath) == 1; }));
    // Checked once the install request has arrived and is being held, so the save call is waiting
    // for the handshake and not merely slow.
    EXPECT_EQ(fake.Count("/api/v4/save"), 0u);
    Engine::LogCapture log;
    fake.Release(InstallPath);
    ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return saved.IsCompleted(); }));
    ASSERT_TRUE(saved.Result().IsSuccessful());
    EXPECT_EQ(saved.Result().Data->progress->version, 3);
    EXPECT_EQ(fake.Requests("/api/v4/save").at(0).Json()["token"], "first");

    const auto consumed = server->LoggedCall<GameServerEmptyResponse>("/rewards/consume", ConsumeCallRequest{});
    const auto unconsumed = server->LoggedCall<UnconsumedResponse>("/rewards/unconsumed", UnconsumedRequest{});
    ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return consumed.IsCompleted() && unconsumed.IsCompleted(); }));
    settings.SetDebugLogsEnabled(false);
    EXPECT_EQ(consumed.Result().ErrorData->ErrorCode, 7);
    EXPECT_TRUE(log.Contains("[VMRSDK][GameServer] /save call completed 200"));
    EXPECT_TRUE(log.Contains("[VMRSDK][GameServer] /rewards/consume call failed 422 errorData: 7 \"gone\""));
    // A 503 carries no error data, so null is logged, while the 422 above gives its code and
    // message.
    EXPECT_TRUE(log.Contains("[VMRSDK][GameServer] /rewards/unconsumed call failed 503 errorData: null"));

    std::vector<std::string> endpoints;
    for (const Event& e : analytics.Events()) {
        if (e.Name != "GS_Request_Completed")
            continue;
        EXPECT_EQ(e.ArgumentType, "endpoint");
        endpoints.push_back(e.ArgumentValue.value_or(""));
        ASSERT_TRUE(e.Payload());
        EXPECT_TRUE(e.Payload()->count("time") > 0);
        // The error entry appears only where the answer held an error code, so the 503 of the
        // unconsumed call has none.
        EXPECT_EQ(e.Payload()->count("error") > 0, e.ArgumentValue == "/rewards/consume");
    }
    // Only the part after the first entry is sorted: the save call had completed before the other
    // two were started, so its place is fixed.
    std::sort(endpoints.begin() + 1, endpoints.end()); // the last two answers race
    EXPECT_EQ(endpoints, (std::vector<std::string>{"/save", "/rewards/consume", "/rewards/unconsumed"}));
}

TEST_F(GameServerHandshakeTest, ASuccessReachesTheSettingsTheHandlersAndTheCloudSaveBeforeTheWaitingCalls) {
    fake.Hold(InstallPath);
    fake.SetDefault(InstallPath,
                    {200, R"({"token":"t","settings":{"a":1},"debug":{"enabled":true},"progress":{"version":4}})"});
    fake.SetDefault("/api/v4/load", {200, "{}"});
    // Set beforehand so that the check at the end can see it being cleared.
    GameServer::SetShowForceUpdatePopup(true);
    server.reset();
    client = std::make_shared<CountingHttpClient>(fake.BaseUrl());
    server = std::make_unique<GameServer>(client);
    server->SetCollaborators({.RemoteConfig = [this] { return &remoteConfig; },
                              .CloudSaveInit = [this](const auto&) { order.push_back("CloudSave"); }});
    const Engine::Subscription settings = remoteConfig.Fetched.Add([this] { order.push_back("RemoteConfig"); });
    // Registered before the handler that records, so its exception would keep that handler, the
    // cloud save and the waiting call from running if it were not contained.
    const Engine::Subscription throwing =
        server->RegisterInitCallHandler([](const InitCallResponse&) { throw std::runtime_error("handler fault"); });
    const Engine::Subscription handler = server->RegisterInitCallHandler(
        [this](const InitCallResponse& answer) { order.push_back("Handler " + answer.token.value_or("")); });
    server->Init(Config());
    // Made while the handshake is still held, so its completion marks the moment the waiting calls
    // are let go: after settings, handlers and cloud save.
    const auto call = server->Call<GameServerEmptyResponse>("/load", LoadCallRequest{});
    call.OnCompleted([this](const auto&) { order.push_back("Call"); });
    Engine::LogCapture log;
    fake.Release(InstallPath);
    ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return call.IsCompleted(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"RemoteConfig", "Handler t", "CloudSave", "Call"}));
    EXPECT_TRUE(log.Contains("handler fault"));
    EXPECT_EQ(remoteConfig.GetInt("a"), 1);
    EXPECT_TRUE(server->DebugMode());
    EXPECT_FALSE(GameServer::ShowForceUpdatePopup()) << "a success clears the mark";

    std::vector<std::string> late;
    // There is no pump between registering and the check, so the handler has to run inside the
    // registration itself, with the answer already received.
    const Engine::Subscription lateHandler =
        server->RegisterInitCallHandler([&](const InitCallResponse& answer) { late.push_back(*answer.token); });
    EXPECT_EQ(late, std::vector<std::string>{"t"}) << "called at once when the handshake is done";
}

TEST_F(GameServerHandshakeTest, EveryAttemptLogsItsEventWithTheCountAndTheErrorCode) {
    // One refusal and then a success, so the first start makes two attempts, counted 1 and 2.
    fake.Enqueue(InstallPath, {422, R"({"code":1234,"message":"m"})"});
    fake.SetDefault(InstallPath, {200, Answer("t")});
    fake.SetDefault(InitPath, {200, Answer("t")});
    Start();
    Advance(10);
    // A new start with the stored token: the event takes the name of the init form and the count
    // begins at 1 again.
    Start();
    std::vector<std::tuple<std::string, int, int, bool>> seen;
    for (const Event& e : analytics.Events()) {
        if (e.Name != "Install_Init_Call_Completed" && e.Name != "Init_Call_Completed")
            continue;
        ASSERT_TRUE(e.Payload());
        const ObjectPayload& payload = *e.Payload();
        EXPECT_TRUE(payload.count("time") > 0 && payload.count("time_from_startup") > 0);
        // Name, HTTP status, attempt number and whether the payload carries the code 1234. An
        // attempt without an error entry gives false.
        seen.emplace_back(e.Name, payload.at("http_code").get<int>(), payload.at("count").get<int>(),
                          payload.count("error") > 0 && payload.at("error") == 1234);
    }
    const std::vector<std::tuple<std::string, int, int, bool>> expected{
        {"Install_Init_Call_Completed", 422, 1, true},
        {"Install_Init_Call_Completed", 200, 2, false},
        {"Init_Call_Completed", 200, 1, false},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(GameServerHandshakeTest, AStoppedHandshakeResumesOnForceReinitAndItsWaitingCallsGetTheNewAnswer) {
    fake.Enqueue(InstallPath, {422, R"({"code":3002,"message":"banned"})"});
    fake.SetDefault(InstallPath, {200, Answer("t")});
    fake.SetDefault("/api/v4/load", {200, "{}"});
    Start();
    const auto call = server->Call<GameServerEmptyResponse>("/load", LoadCallRequest{});
    server->Reinit();
    // 200 seconds is past the two-minute limit, so it is only the lack of a completed handshake
    // that keeps Reinit from sending.
    Advance(200);
    EXPECT_EQ(client->Sent(), 1u) << "a resume renews only a completed handshake";
    // Not bound to a completed handshake, so it gets the stopped one going again. The load call
    // made before it is still waiting and is answered, not dropped.
    server->ForceReinit();
    Advance(1);
    ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return call.IsCompleted(); }));
    EXPECT_TRUE(call.Result().IsSuccessful());
}

TEST_F(GameServerHandshakeTest, AGameServerGoneWhileItsRequestIsInFlightLeavesNothingBehind) {
    fake.Hold(InstallPath);
    server.reset();
    client = std::make_shared<CountingHttpClient>(fake.BaseUrl());
    server = std::make_unique<GameServer>(client);
    server->Init(Config());
    const auto call = server->Call<GameServerEmptyResponse>("/load", LoadCallRequest{});
    ASSERT_TRUE(FakeGameServer::PumpUntil([&] { return fake.Count(InstallPath) == 1; }));
    // Taken down while its install request is held and a call is waiting. That call has to end as
    // canceled, or whoever awaits it would never go on.
    server.reset();
    EXPECT_TRUE(FakeGameServer::PumpUntil([&] { return call.IsCanceled(); }));
    // A usable answer is in place before the release, so any code of the server still running
    // would store "t" and be noticed below.
    fake.SetDefault(InstallPath, {200, Answer("t")});
    fake.Release(InstallPath);
    Settle();
    // Longer than the longest wait of 120 seconds, so a retry left behind would have come due.
    Advance(300);
    EXPECT_EQ(GameServer::Token(), "") << "nothing of the server ran on";
}

TEST_F(GameServerHandshakeTest, ARefusedStartSendsNothingAndLeavesCallsWaiting) {
    server.reset();
    client = std::make_shared<CountingHttpClient>(fake.BaseUrl());
    server = std::make_unique<GameServer>(client);
    GameServerConfig config = Config();
    // Without an app id Init does not begin the handshake at all: there is no attempt and
    // therefore no retry.
    config.appId.clear();
    server->Init(config);
    const auto call = server->Call<GameServerEmptyResponse>("/load", LoadCallRequest{});
    Advance(300);
    EXPECT_EQ(client->Sent(), 0u);
    // The call is neither failed nor canceled; it stays open, as the handshake it waits for has
    // not run.
    EXPECT_FALSE(call.IsCompleted());
    EXPECT_FALSE(server->HandshakeRunning());
}

} // namespace
} // namespace Velmora
