/*
 * Keeps the game session's handshake with the server going, from the first install to later
 * refreshes. Init checks the configuration and starts HandshakeLoop, which runs InitCall once and
 * then again whenever shouldReinit is raised. Each attempt builds a request, sends it and either
 * publishes the answer, stops for good reason or cools down and retries. The loop is not awaited
 * by anyone, so after a wait it checks its own copy of the lifetime token before touching members.
 * The stored token decides which of two request forms an attempt uses.
 */
#include "platform/network/GameServer.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/Application.h"
#include "engine/Delay.h"
#include "engine/FireAndForget.h"
#include "engine/Log.h"
#include "engine/OperationCanceledException.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "lib/CalendarDays.h"
#include "lib/Guid.h"
#include "lib/Sha256.h"
#include "lib/TextForms.h"
#include "platform/analytics/Analytics.h"
#include "platform/base/ActionExtensions.h"
#include "platform/base/Logger.h"
#include "platform/config/RemoteConfig.h"
#include "platform/native/CrossPromoHelper.h"
#include "platform/native/IDFAHelper.h"
#include "platform/native/LanguageCode.h"
#include "platform/native/MemoryPlugin.h"
#include "platform/native/SetAppIdPlugin.h"
#include "platform/native/StartupTime.h"
#include "platform/native/VMRScreen.h"
#include "platform/network/EngineHttpClient.h"

namespace Velmora {

namespace {

bool IsAbsoluteUrl(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    // Without a default scheme, curl takes only an address that names its scheme and host.
    return parsed && curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
}

// Makes the id on first use and returns the stored one from then on. Clearing the stored value
// leads to a new id.
std::string StoredGuid(std::string_view key) {
    std::string id = Engine::PlayerPrefs::GetString(key);
    if (id.empty()) {
        id = Lib::NewGuid();
        Engine::PlayerPrefs::SetString(key, id);
    }
    return id;
}

double MillisecondsSince(Engine::Clock::UtcTime start) {
    return std::chrono::duration<double, std::milli>(Engine::Clock::UtcNow() - start).count();
}

// The local zone's offset now, to the minute: "02:00:00", "-05:30:00".
std::string UtcOffsetNow() {
    const Engine::Clock::UtcTime utc = Engine::Clock::UtcNow();
    // Both sides use the same clock reading, so no time passes between them. Rounding removes a
    // stray fraction: a difference of 01:59:59.7 still comes out as two hours.
    const auto offset = std::chrono::round<std::chrono::minutes>(Lib::TimeOf(Engine::Clock::ToLocal(utc)) - utc);
    return Lib::FormatTimeSpan(offset);
}

// Lets the request tell a missing value from an empty text.
std::optional<std::string> NullWhenEmpty(std::string text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
}

} // namespace

Engine::Task<void> GameServerCollaborators::PlainCooldown(float seconds, float maxSeconds,
                                                          Engine::CancellationToken cancellation) {
    try {
        // Waits for the smaller of the two, in milliseconds: 30 and 20 seconds give 20000.
        co_await Engine::Delay(static_cast<int>(std::min(seconds, maxSeconds) * 1000), std::move(cancellation));
    } catch (const Engine::OperationCanceledException&) {
        // ForceRetryInit: the next attempt starts at once.
    }
}

GameServer::GameServer(std::shared_ptr<IHttpClient> httpClient) : httpClient(std::move(httpClient)) {}

GameServer::~GameServer() {
    // The lifetime goes first, so that a loop woken by the cancelled cooldown finds it ended and
    // throws instead of starting another attempt.
    lifetime.Cancel();
    if (initCallCooldownCts)
        initCallCooldownCts->Cancel();
    // Calls still waiting end cancelled rather than waiting on a source nobody can complete.
    initCallTcs.TrySetCanceled();
}

void GameServer::SetCollaborators(GameServerCollaborators given) { collaborators = std::move(given); }

// Each early return leaves the loop unstarted and the answer's source pending, so calls waiting
// for a handshake go on waiting. The configuration is kept even then.
void GameServer::Init(std::optional<GameServerConfig> given) {
    config = std::move(given);
    if (!config) {
        Logger::LogError("[VMRSDK][GameServer] Failed to initialize. Config is null");
        return;
    }
    if (!config->HasAnyServer()) {
        // The shipped configuration names no server: a build given none plays offline.
        Engine::Log::Warning("[VMRSDK][GameServer] No game server configured: playing offline");
        return;
    }
    if (config->appId.empty()) {
        Logger::LogError("[VMRSDK][GameServer] Failed to initialize. AppId is not set");
        return;
    }
    const std::string url = config->ServerUrl();
    if (!IsAbsoluteUrl(url)) {
        Logger::LogError("[VMRSDK][GameServer] Failed to initialize. Invalid server url \"" + url + "\"");
        return;
    }
    // Only raises the flag; HandshakeLoop acts on it in its next round.
    advertisingIdRefreshed = IDFAHelper::ForceRefreshed.Add([this] { shouldReinit = true; });
    // A client passed to the constructor is kept; otherwise one is made for the checked address.
    if (!httpClient)
        httpClient = std::make_shared<EngineHttpClient>(url);
    Engine::FireAndForget(HandshakeLoop());
}

std::string GameServer::Token() { return Engine::PlayerPrefs::GetString(TokenPrefsKey); }

std::string GameServer::InstallId() { return StoredGuid(InstallIdPrefsKey); }

std::string GameServer::ExternalId() { return StoredGuid(ExternalIdPrefsKey); }

// The stored value is the version the server refused, so the popup ends by itself after an update:
// with "1.4" stored, version 1.4 shows it and 1.5 does not.
bool GameServer::ShowForceUpdatePopup() {
    return Engine::PlayerPrefs::GetString(ForceUpdatePrefsKey) == Engine::Application::Version();
}

void GameServer::SetShowForceUpdatePopup(bool show) {
    Engine::PlayerPrefs::SetString(ForceUpdatePrefsKey, show ? Engine::Application::Version() : std::string());
}

// Runs until the lifetime is cancelled, which leaves it through an exception. A raised flag is
// noticed within about a second, the length of the idle delay.
Engine::Task<void> GameServer::HandshakeLoop() {
    const Engine::CancellationToken alive = lifetime.Token();
    co_await InitCall();
    for (;;) {
        alive.ThrowIfCancellationRequested();
        if (shouldReinit) {
            // A handshake that stopped left its source pending: the calls waiting on it get the next answer.
            if (initCallTcs.Task().IsCompleted())
                initCallTcs = Engine::TaskCompletionSource<InitCallResponse>();
            // InitCall lowers the flag itself once its request is built.
            co_await InitCall();
        } else {
            co_await Engine::Delay(1000, alive);
        }
    }
}

// Repeats attempts until one succeeds or the server's refusals end them. Connection failures, 5xx
// answers and unreadable ones are retried without limit; only a 422 counts towards giving up.
Engine::Task<void> GameServer::InitCall() {
    const Engine::CancellationToken alive = lifetime.Token();
    handshakeRunning = true;
    int attempt = 0;
    // Counts over the whole call and is not reset by other failures in between.
    int refusals = 0;
    for (;;) {
        ++attempt;
        // Looked up for each attempt, because a refusal may have deleted the token since the last
        // one.
        const bool installForm = Token().empty();
        std::optional<std::string> body;
        try {
            body = co_await BuildRequest(installForm);
        } catch (const Engine::OperationCanceledException&) {
            // Caught ahead of the general handler, which would take the end of the lifetime for a
            // failed attempt and go on.
            throw;
        } catch (const std::exception& error) {
            // A platform bridge that fails costs this attempt, not the loop.
            Engine::Log::Error(std::string("[VMRSDK][GameServer] Failed to build the handshake request: ") +
                               error.what());
        }
        // The game server may have been destroyed during the wait, so nothing of it is touched
        // before this check.
        alive.ThrowIfCancellationRequested();
        if (body) {
            // Lowered before sending, not after: a wish for a new handshake raised while this one
            // is on its way survives and leads to another.
            shouldReinit = false;
            const int64_t timeFromStartup = StartupTime::GetTimeFromStartup();
            const std::string path = ServerPaths::Api(installForm ? ServerPaths::InstallInit : ServerPaths::Init);
            const ResponseMessage<InitCallResponse, GameServerErrorResponse> response =
                co_await httpClient->SendAsync<InitCallResponse, GameServerErrorResponse>(path, HttpMethod::Post,
                                                                                          std::move(*body), false);
            alive.ThrowIfCancellationRequested();
            // Logged for each attempt that was sent, whether it succeeded or not. An attempt whose
            // request could not be built leaves no event.
            LogHandshakeEvent(installForm, response.RequestStartTime, response.HttpStatusCode, attempt, timeFromStartup,
                              response.ErrorData);
            // The install form's answer is of use only with the token it registers.
            const bool tokenMissing =
                installForm && response.IsSuccessful() && response.Data->token.value_or("").empty();
            if (tokenMissing)
                Engine::Log::Error("[VMRSDK][GameServer] The install answer carries no token");
            if (response.IsSuccessful() && !tokenMissing) {
                // Stored before ProcessSuccess, so the handlers it runs already find the token.
                if (installForm)
                    Engine::PlayerPrefs::SetString(TokenPrefsKey, *response.Data->token);
                handshakeRunning = false;
                ProcessSuccess(*response.Data);
                co_return;
            }
            if (response.HttpStatusCode == 422) {
                // A refusal whose body does not read carries no code, and counts all the same.
                const std::optional<int64_t> code =
                    response.ErrorData ? std::optional<int64_t>(response.ErrorData->ErrorCode) : std::nullopt;
                // Two refusals are retried, the third ends the call: attempts 1 and 2 ask for
                // cooldowns of 10 and 20 seconds, and a third 422 stops before asking for one.
                if (++refusals >= 3) {
                    Engine::Log::Error(
                        "[VMRSDK][GameServer] /api/init failed for more than three times. No more retries");
                    Stop(code.value_or(0));
                    co_return;
                }
                Engine::Log::Error(fmt::format("[VMRSDK][GameServer] /api/init failed. Code {0} \"{1}\"",
                                               code ? std::to_string(*code) : "none",
                                               response.ErrorData ? response.ErrorData->message.value_or("") : ""));
                // Without a token the next attempt takes the install form and registers for a new
                // one.
                if (code == ErrorCodes::TokenIsEmpty || code == ErrorCodes::InvalidToken)
                    InvalidateToken();
                if (code == ErrorCodes::UpdateRequired) {
                    // Stored before Stop, so a handler of the failure can already read it.
                    SetShowForceUpdatePopup(true);
                    Stop(*code);
                    co_return;
                }
                // Retrying would not change this answer, so the call ends at the first one.
                if (code == ErrorCodes::UserBanned) {
                    Stop(*code);
                    co_return;
                }
            }
        }
        // Exists only while a cooldown runs, which is how ForceRetryInit knows whether there is
        // one to cut short.
        initCallCooldownCts.emplace();
        // Grows by ten seconds an attempt, so the fourth asks for 40; the collaborator receives
        // the upper limit beside it.
        const float seconds = 10.0f * static_cast<float>(attempt);
        const float maxSeconds = static_cast<float>(InitCallCooldownInSeconds);
        co_await collaborators.RetryCooldown(seconds, maxSeconds, initCallCooldownCts->Token());
        alive.ThrowIfCancellationRequested();
        initCallCooldownCts.reset();
    }
}

// Only one of the two forms is filled. The pointer to their common base lets the shared fields be
// written once, and it stays valid across the waits because both forms live in the coroutine. The
// form is chosen by the caller, so body and path always agree.
Engine::Task<std::string> GameServer::BuildRequest(bool installForm) {
    const Engine::CancellationToken alive = lifetime.Token();
    std::optional<InstallInitCallRequest> install;
    std::optional<InitCallRequest> init;
    BaseInitCallRequest* request = nullptr;
    if (installForm) {
        install.emplace();
        install->AppId = config->appId;
        install->ExternalId = ExternalId();
        install->InstallId = InstallId();
        install->InstalledAt = Lib::FormatRoundTripDate(collaborators.InstallDate());
        request = &*install;
    } else {
        init.emplace();
        init->Token = Token();
        request = &*init;
    }
    const std::string advertisingId = co_await IDFAHelper::GetAsync();
    // Checked after each platform wait, since collaborators and attributes are members read
    // further down.
    alive.ThrowIfCancellationRequested();
    const std::optional<std::string> appSetId = co_await SetAppIdPlugin::RequestSetAppId();
    alive.ThrowIfCancellationRequested();
    request->OperatingSystem = Engine::SystemInfo::OperatingSystem();
    request->DeviceId = Engine::SystemInfo::DeviceUniqueIdentifier();
    request->SetAppId = appSetId;
    request->IDFA = NullWhenEmpty(advertisingId);
    request->DeviceModel = Engine::SystemInfo::DeviceModel();
    request->LanguageCode = LanguageCode::Get();
    request->AppVersion = Engine::Application::Version();
    request->UtcOffset = UtcOffsetNow();
    request->SessionNumber = collaborators.SessionNumber();
    request->Screen = {Engine::Screen::Width(), Engine::Screen::Height(), VMRScreen::dpi()};
    request->Attribution = collaborators.Attribution();
    request->InstalledApps = CrossPromoHelper::InstalledApps();
    // Copied after the waits, so an attribute set during them is included; a later one goes with
    // the next handshake.
    request->CustomAttributes = customAttributes;
    request->InstallMode = std::nullopt; // no installer name on this platform
    request->BuildVariant = BuildVariant;
    request->RamCapacity = MemoryPlugin::GetMemoryInfo().TotalMemoryMb();
    // Thrown here, a failure to write costs the attempt like a failing bridge.
    co_return Lib::DumpCompact(install ? Lib::Json(*install) : Lib::Json(*init));
}

// The order is the contract: remote settings are handed over first, then the handlers run, then
// the cloud save gets its progress, and the waiting calls are released last. A failure in the
// settings or the cloud save is logged and does not hold up the steps after it.
void GameServer::ProcessSuccess(const InitCallResponse& answer) {
    initCallCompletedTime = Engine::Clock::UtcNow();
    SetShowForceUpdatePopup(false);
    debugMode = answer.debug && answer.debug->enabled;
    // Without a remote config the settings still reach the handlers as part of the answer.
    if (Velmora::RemoteConfig* remoteConfig = collaborators.RemoteConfig()) {
        try {
            remoteConfig->NewValuesFetched(answer.settings);
        } catch (const std::exception& error) {
            Engine::Log::Exception(error);
        }
    }
    ActionExtensions::SafeInvoke(InitCallCompleted, answer);
    try {
        collaborators.CloudSaveInit(answer.progress);
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
    initCallTcs.TrySetResult(answer);
}

// Ends the attempts but not the loop: a later raised flag starts a new call with its refusals back
// at zero. The answer's source stays pending.
void GameServer::Stop(int64_t code) {
    handshakeRunning = false;
    ActionExtensions::SafeInvoke(InitCallFailed, code);
}

void GameServer::LogHandshakeEvent(bool installForm, Engine::Clock::UtcTime start, int httpStatus, int attempt,
                                   int64_t timeFromStartup,
                                   const std::optional<GameServerErrorResponse>& errorData) const {
    Velmora::Analytics* analytics = collaborators.Analytics();
    if (!analytics)
        return;
    ObjectPayload payload{{"time", MillisecondsSince(start)},
                          {"http_code", httpStatus},
                          {"count", attempt},
                          {"time_from_startup", timeFromStartup}};
    // Present only when the server's error body could be read, so its absence does not mean
    // success.
    if (errorData)
        payload["error"] = errorData->ErrorCode;
    analytics->LogEvent(installForm ? "Install_Init_Call_Completed" : "Init_Call_Completed", std::move(payload));
}

void GameServer::LogCallCompleted(const std::string& endpoint, Engine::Clock::UtcTime start, int httpStatus,
                                  bool succeeded, const std::optional<GameServerErrorResponse>& errorData) const {
    // The event needs analytics, but the log line below is written without it too.
    if (Velmora::Analytics* analytics = collaborators.Analytics()) {
        ObjectPayload payload{{"time", MillisecondsSince(start)}, {"http_code", httpStatus}};
        if (errorData)
            payload["error"] = errorData->ErrorCode;
        analytics->LogEvent("GS_Request_Completed", std::string("endpoint"), endpoint, std::move(payload));
    }
    if (succeeded)
        Logger::Log(fmt::format("[VMRSDK][GameServer] {0} call completed {1}", endpoint, httpStatus));
    else if (errorData)
        Logger::Log(fmt::format("[VMRSDK][GameServer] {0} call failed {1} errorData: {2} \"{3}\"", endpoint, httpStatus,
                                errorData->ErrorCode, errorData->message.value_or("")));
    else
        Logger::Log(fmt::format("[VMRSDK][GameServer] {0} call failed {1} errorData: null", endpoint, httpStatus));
}

// Subscribes first and then, if an answer is already there, calls the handler at once with it, so
// a late caller misses nothing. While a new handshake is pending the handler waits for that answer
// instead. An exception from the immediate call is logged, so the subscription is still returned.
Engine::Subscription GameServer::RegisterInitCallHandler(std::function<void(const InitCallResponse&)> handler) {
    Engine::Subscription subscription = InitCallCompleted.Add(handler);
    if (const Engine::Task<InitCallResponse> done = InitCallTask(); done.IsCompletedSuccessfully()) {
        try {
            handler(done.Result());
        } catch (const std::exception& error) {
            Engine::Log::Exception(error);
        }
    }
    return subscription;
}

// Does nothing before the first success or while the last answer is no older than the cooldown, so
// it can be called often without flooding the server.
void GameServer::Reinit() {
    if (InitCallTask().IsCompletedSuccessfully() &&
        Engine::Clock::UtcNow() - initCallCompletedTime > std::chrono::seconds(InitCallCooldownInSeconds))
        shouldReinit = true;
}

// Skips the age check. Raised during a cooldown, it is used up by the retry that follows, not by
// an extra handshake.
void GameServer::ForceReinit() { shouldReinit = true; }

// Shortens only a cooldown that is running and does nothing during a request. The attempt count
// goes on, so the next cooldown is still longer.
void GameServer::ForceRetryInit() {
    if (initCallCooldownCts)
        initCallCooldownCts->Cancel();
}

// Starts no handshake itself. The next one registers again under the same install and external
// ids, which are stored apart from the token.
void GameServer::InvalidateToken() {
    Logger::Log("[VMRSDK][GameServer] - Token invalidated");
    Engine::PlayerPrefs::DeleteKey(TokenPrefsKey);
}

// A repeated key replaces the earlier value. Nothing is sent until the next handshake.
void GameServer::SetCustomAttribute(const std::string& key, const std::string& value) { customAttributes[key] = value; }

std::string GameServer::ComputeSignature(std::string_view message) const {
    return Lib::ToHex(Lib::HmacSha256(config ? config->SignatureKey() : std::string(), message));
}

} // namespace Velmora
