#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "FakeGameServer.h"
#include "LoopbackServer.h"

#include "engine/CancellationToken.h"
#include "engine/Delay.h"
#include "engine/MainThread.h"
#include "engine/Task.h"
#include "engine/WebRequest.h"
#include "host/DesktopPlugins.h"
#include "platform/network/EngineHttpClient.h"
#include "platform/network/GameServer.h"

namespace Velmora {

// The real client, counting by path the calls started and those whose answer the caller has been handed: once
// Finished(path) grows, everything the caller does with that answer on the main thread has run.
class PathCountingHttpClient : public IHttpClient {
public:
    explicit PathCountingHttpClient(std::string baseUri) : inner(std::move(baseUri)) {}

    Engine::Task<RawResponse> SendRawAsync(std::string path, HttpMethod method, std::string postContent,
                                           bool isSigned) override {
        ++started[path];
        RawResponse response = co_await inner.SendRawAsync(path, method, std::move(postContent), isSigned);
        ++finished[path];
        co_return response;
    }

    int Started(const std::string& path) const { return CountOf(started, path); }
    int Finished(const std::string& path) const { return CountOf(finished, path); }

private:
    static int CountOf(const std::map<std::string, int>& counts, const std::string& path) {
        const auto found = counts.find(path);
        return found == counts.end() ? 0 : found->second;
    }

    EngineHttpClient inner;
    std::map<std::string, int> started;
    std::map<std::string, int> finished;
};

// The retry wait of the start-up, in whole seconds of the manual clock.
inline Engine::Task<void> WaitOnClock(float seconds, float maxSeconds, Engine::CancellationToken cancellation = {}) {
    try {
        co_await Engine::Delay(static_cast<int>(std::min(seconds, maxSeconds) * 1000), cancellation);
    } catch (...) {
    }
}

// A game server client talking to a fake server on loopback, which registers the installation with the token
// "token-1" and verifies save signatures under SignatureKey. The handshake starts at construction.
class ConnectedGameServer {
public:
    static constexpr const char* SignatureKey = "test-signature-key";
    static constexpr const char* Token = "token-1";

    explicit ConnectedGameServer(std::string signatureKey = SignatureKey)
        : Client(std::make_shared<PathCountingHttpClient>(Server.BaseUrl())), Game(Client) {
        // The handshake asks the device bridges for its ids.
        Host::RegisterDesktopPlugins();
        Server.SetDefault("/api/v4/install_init", {200, std::string(R"({"token":")") + Token + R"("})"});
        Server.SetSignatureKey(SignatureKey);
        GameServerConfig config;
        config.appId = "solitaire";
        config.stagingEnvironment.ServerUrl = Server.BaseUrl();
        config.stagingEnvironment.SignatureKey = std::move(signatureKey);
        GameServerCollaborators collaborators;
        collaborators.RetryCooldown = WaitOnClock;
        Game.SetCollaborators(std::move(collaborators));
        Game.Init(config);
    }
    // A call still in flight at the end of a test would come back to a client that is gone: let every one finish.
    ~ConnectedGameServer() {
        Server.ReleaseAll();
        PumpUntil([] { return Engine::WebRequest::InFlight() == 0; });
        Engine::MainThread::Pump();
    }
    ConnectedGameServer(const ConnectedGameServer&) = delete;
    ConnectedGameServer& operator=(const ConnectedGameServer&) = delete;

    // Network I/O: pumps the main thread until done() holds, with a generous bound against a hung test.
    template <class Done>
    static bool PumpUntil(Done done) {
        return LoopbackServer::PumpUntil(done);
    }
    bool Handshake() {
        return PumpUntil([&] { return Game.InitCallTask().IsCompleted(); });
    }
    // Calls to the endpoint made, and those whose answers were handled.
    int Started(const std::string& endpoint) const { return Client->Started(ServerPaths::Api(endpoint)); }
    int Finished(const std::string& endpoint) const { return Client->Finished(ServerPaths::Api(endpoint)); }
    size_t Received(const std::string& endpoint) const { return Server.Count(ServerPaths::Api(endpoint)); }

    FakeGameServer Server;
    std::shared_ptr<PathCountingHttpClient> Client;
    GameServer Game;
};

} // namespace Velmora
