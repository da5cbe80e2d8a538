#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/CallbackList.h"
#include "engine/CancellationToken.h"
#include "engine/Clock.h"
#include "engine/Task.h"
#include "engine/TaskCompletionSource.h"
#include "platform/network/GameServerConfig.h"
#include "platform/network/GameServerMessages.h"
#include "platform/network/HttpClient.h"

namespace Velmora {

class Analytics;
class RemoteConfig;

// What the game server reads from the services above its layer; the start-up hands them in. Every member has a
// plain default, so a game server works alone in a test.
struct GameServerCollaborators {
    std::function<Engine::Clock::UtcTime()> InstallDate = [] { return Engine::Clock::UtcNow(); };
    std::function<int()> SessionNumber = [] { return 0; };
    // Media source and campaign of the attribution; nulls while there is none.
    std::function<AttributionData()> Attribution = [] { return AttributionData{}; };
    // Null for none: no events are logged.
    std::function<Velmora::Analytics*()> Analytics = [] { return nullptr; };
    std::function<Velmora::RemoteConfig*()> RemoteConfig = [] { return nullptr; };
    // Runs after the handshake's handlers and before the waiting calls resume.
    std::function<void(const std::optional<CloudSaveProgress>&)> CloudSaveInit = [](const auto&) {};
    // Waits min(seconds, maxSeconds) seconds or until cancelled; never faults.
    std::function<Engine::Task<void>(float seconds, float maxSeconds, Engine::CancellationToken cancellation)>
        RetryCooldown = &PlainCooldown;

    static Engine::Task<void> PlainCooldown(float seconds, float maxSeconds, Engine::CancellationToken cancellation);
};

// The maker's game server: registers the installation, renews the session at start and after long breaks, keeps
// the token and sends it with every call. Calls wait for the current handshake. Main thread only.
class GameServer {
public:
    static constexpr std::string_view TokenPrefsKey = "VMR_GameServer_Token";
    static constexpr std::string_view InstallIdPrefsKey = "VMR_GameServer_InstallId";
    static constexpr std::string_view ExternalIdPrefsKey = "VMR_GameServer_ExternalId";
    static constexpr std::string_view ForceUpdatePrefsKey = "VMR_GameServer_ForceUpdate";
    static constexpr int ApiLevel = ServerPaths::ApiLevel;
    static constexpr std::string_view BuildVariant = "default";
    static constexpr int InitCallCooldownInSeconds = 120;

    // Without a client, Init makes one for the configured server.
    explicit GameServer(std::shared_ptr<IHttpClient> httpClient = nullptr);
    virtual ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Before Init.
    void SetCollaborators(GameServerCollaborators collaborators);

    // Refuses, with an error line, a missing configuration, one without an app id and one whose active
    // environment has no absolute server address; a refused start leaves every call waiting. Otherwise starts
    // the handshake loop.
    virtual void Init(std::optional<GameServerConfig> config);
    const std::optional<GameServerConfig>& Config() const { return config; }
    // Null until Init made one or one was given.
    const std::shared_ptr<IHttpClient>& HttpClient() const { return httpClient; }

    // True while a handshake is under way: remote settings may still come.
    bool HandshakeRunning() const { return handshakeRunning; }
    // The answer of the current handshake; pending while it runs, and for good after it stopped.
    Engine::Task<InitCallResponse> InitCallTask() const { return initCallTcs.Task(); }

    // Waits for the handshake current at the start, then posts the request with the stored token to
    // "/api/v4" + url.
    template <class T, class Request>
    Engine::Task<ResponseMessage<T, GameServerErrorResponse>> Call(std::string url, Request request);
    // Call, then the event "GS_Request_Completed" and a log line.
    template <class T, class Request>
    Engine::Task<ResponseMessage<T, GameServerErrorResponse>> LoggedCall(std::string endpoint, Request request);

    // Called after every successful handshake, and at once when one has already succeeded.
    [[nodiscard]] Engine::Subscription RegisterInitCallHandler(std::function<void(const InitCallResponse&)> handler);

    // On resume and focus: a new handshake when the last succeeded more than two minutes ago.
    void Reinit();
    // A new handshake within a second, whatever the state.
    void ForceReinit();
    // Ends the current wait before a retry, so that the next attempt starts at once.
    void ForceRetryInit();
    // Deletes the stored token: the next handshake registers the installation again.
    void InvalidateToken();
    // Sent with every later handshake.
    void SetCustomAttribute(const std::string& key, const std::string& value);
    // Lower-case hexadecimal HMAC-SHA256 of message under the active environment's signature key.
    std::string ComputeSignature(std::string_view message) const;

    // Empty until an install handshake stored one.
    static std::string Token();
    // Each a new GUID, made and stored on first read.
    static std::string InstallId();
    // Also the user id of the attribution, ad and crash services.
    static std::string ExternalId();
    // The debug switch of the last successful answer.
    bool DebugMode() const { return debugMode; }

    // True while the version the server declared unsupported is the running one.
    static bool ShowForceUpdatePopup();
    // True marks the running version unsupported; false clears the mark.
    static void SetShowForceUpdatePopup(bool show);

    Engine::CallbackList<InitCallResponse> InitCallCompleted;
    // With the code that stopped the handshake.
    Engine::CallbackList<int64_t> InitCallFailed;

protected:
    // One handshake with its retries.
    virtual Engine::Task<void> InitCall();

private:
    Engine::Task<void> HandshakeLoop();
    // The handshake's body, written; the install form registers the installation.
    Engine::Task<std::string> BuildRequest(bool installForm);
    void ProcessSuccess(const InitCallResponse& answer);
    // Ends the handshake without an answer: InitCallTask stays pending.
    void Stop(int64_t code);
    void LogHandshakeEvent(bool installForm, Engine::Clock::UtcTime start, int httpStatus, int attempt,
                           int64_t timeFromStartup, const std::optional<GameServerErrorResponse>& errorData) const;
    void LogCallCompleted(const std::string& endpoint, Engine::Clock::UtcTime start, int httpStatus, bool succeeded,
                          const std::optional<GameServerErrorResponse>& errorData) const;

    std::optional<GameServerConfig> config;
    std::shared_ptr<IHttpClient> httpClient;
    GameServerCollaborators collaborators;
    std::map<std::string, std::string> customAttributes;
    Engine::TaskCompletionSource<InitCallResponse> initCallTcs;
    std::optional<Engine::CancellationTokenSource> initCallCooldownCts;
    Engine::Clock::UtcTime initCallCompletedTime{};
    bool debugMode = false;
    bool shouldReinit = false;
    bool handshakeRunning = false;
    Engine::Subscription advertisingIdRefreshed;
    // Cancelled on destruction: routines still running see it after every wait and stop.
    Engine::CancellationTokenSource lifetime;
};

template <class T, class Request>
Engine::Task<ResponseMessage<T, GameServerErrorResponse>> GameServer::Call(std::string url, Request request) {
    const Engine::CancellationToken alive = lifetime.Token();
    // The handshake of this moment: a re-init that starts later does not hold this call back.
    co_await InitCallTask();
    alive.ThrowIfCancellationRequested();
    request.Token = Token();
    co_return co_await httpClient->template SendAsync<T, GameServerErrorResponse>(ServerPaths::Api(url),
                                                                                  HttpMethod::Post, request);
}

template <class T, class Request>
Engine::Task<ResponseMessage<T, GameServerErrorResponse>> GameServer::LoggedCall(std::string endpoint,
                                                                                 Request request) {
    const Engine::CancellationToken alive = lifetime.Token();
    ResponseMessage<T, GameServerErrorResponse> response = co_await Call<T>(endpoint, std::move(request));
    if (!alive.IsCancellationRequested())
        LogCallCompleted(endpoint, response.RequestStartTime, response.HttpStatusCode, response.IsSuccessful(),
                         response.ErrorData);
    co_return response;
}

} // namespace Velmora
