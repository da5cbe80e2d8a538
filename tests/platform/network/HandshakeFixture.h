#pragma once

#include <gtest/gtest.h>

#include "FakeGameServer.h"
#include "RecordingAnalytics.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/MainThread.h"
#include "host/DesktopPlugins.h"
#include "platform/config/RemoteConfig.h"
#include "platform/core/SDKCore.h"
#include "platform/network/EngineHttpClient.h"
#include "platform/network/GameServer.h"

namespace Velmora {

// The real client, counting its calls as they start: a retry that has begun is seen at once, before the fake
// server has received it.
class CountingHttpClient : public IHttpClient {
public:
    explicit CountingHttpClient(std::string base) : inner(std::move(base)) {}

    Engine::Task<RawResponse> SendRawAsync(std::string path, HttpMethod method, std::string postContent,
                                           bool isSigned) override {
        calls.push_back(inner.SendRawAsync(std::move(path), method, std::move(postContent), isSigned));
        return calls.back();
    }

    size_t Sent() const { return calls.size(); }
    bool AllAnswered() const {
        return std::all_of(calls.begin(), calls.end(), [](const auto& call) { return call.IsCompleted(); });
    }

    EngineHttpClient inner;

private:
    std::vector<Engine::Task<RawResponse>> calls;
};

// A game server pointed at a fake one on this machine, on the manual clock, with its collaborators recorded.
class HandshakeFixture : public testing::Test {
protected:
    static constexpr const char* InstallPath = "/api/v4/install_init";
    static constexpr const char* InitPath = "/api/v4/init";
    static constexpr const char* SignatureKey = "the staging key";

    HandshakeFixture() { Host::RegisterDesktopPlugins(); }

    GameServerConfig Config() const {
        GameServerConfig config;
        config.appId = "solitaire";
        config.stagingEnvironment.ServerUrl = fake.BaseUrl();
        config.stagingEnvironment.SignatureKey = SignatureKey;
        return config;
    }

    // A new start of the game server, as in a new process.
    GameServer& Start() {
        server.reset();
        client = std::make_shared<CountingHttpClient>(fake.BaseUrl());
        server = std::make_unique<GameServer>(client);
        GameServerCollaborators collaborators;
        collaborators.InstallDate = [] { return Engine::Clock::UtcTime{std::chrono::seconds{1700000000}}; };
        collaborators.SessionNumber = [] { return 7; };
        collaborators.Analytics = [] { return &SDKCore::Analytics(); };
        collaborators.RemoteConfig = [this] { return &remoteConfig; };
        collaborators.CloudSaveInit = [this](const std::optional<CloudSaveProgress>& progress) {
            order.push_back("CloudSave");
            cloudSaveProgress = progress;
        };
        server->SetCollaborators(std::move(collaborators));
        failures = server->InitCallFailed.Add([this](int64_t code) { failedCodes.push_back(code); });
        server->Init(Config());
        Settle();
        return *server;
    }

    // Real network: pumps until every request begun has been answered and its answer handled.
    void Settle() {
        ASSERT_TRUE(FakeGameServer::PumpUntil([this] { return client->AllAnswered(); }));
        for (int pump = 0; pump < 3; ++pump)
            Engine::MainThread::Pump();
    }

    // Moves the manual clock, lets the waits that ended go on, and settles what they sent.
    void Advance(double seconds) {
        Engine::Clock::Advance(std::chrono::duration<double>(seconds));
        Engine::MainThread::Pump();
        Settle();
    }

    std::vector<std::string> MemberNames(const FakeGameServer::Received& request) const {
        std::vector<std::string> names;
        const nlohmann::ordered_json body = request.Json();
        for (const auto& [name, value] : body.items())
            names.push_back(name);
        return names;
    }

    static std::string Answer(const std::string& token) { return R"({"token":")" + token + R"("})"; }

    FakeGameServer fake;
    RecordingAnalytics analytics;
    RemoteConfig remoteConfig{[]() -> Analytics& { return SDKCore::Analytics(); }};
    std::vector<std::string> order;
    std::optional<CloudSaveProgress> cloudSaveProgress;
    std::vector<int64_t> failedCodes;
    Engine::Subscription failures;
    std::shared_ptr<CountingHttpClient> client;
    std::unique_ptr<GameServer> server;
};

} // namespace Velmora
