#include "platform/network/GameServer.h"

#include <curl/curl.h>
#include <memory>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "lib/Guid.h"
#include "platform/base/Logger.h"

namespace Velmora {

namespace {

bool IsAbsoluteUrl(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    // Without a default scheme, curl takes only an address that names its scheme and host.
    return parsed && curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
}

std::string StoredGuid(std::string_view key) {
    std::string id = Engine::PlayerPrefs::GetString(key);
    if (id.empty()) {
        id = Lib::NewGuid();
        Engine::PlayerPrefs::SetString(key, id);
    }
    return id;
}

} // namespace

void GameServer::Init(std::optional<GameServerConfig> given) {
    config = std::move(given);
    if (!config) {
        Logger::LogError("[VMRSDK][GameServer] Failed to initialize. Config is null");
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
    handshakeRunning = true;
}

std::string GameServer::Token() { return Engine::PlayerPrefs::GetString(TokenPrefsKey); }

std::string GameServer::InstallId() { return StoredGuid(InstallIdPrefsKey); }

std::string GameServer::ExternalId() { return StoredGuid(ExternalIdPrefsKey); }

bool GameServer::ShowForceUpdatePopup() {
    return Engine::PlayerPrefs::GetString(ForceUpdatePrefsKey) == Engine::Application::Version();
}

void GameServer::SetShowForceUpdatePopup(bool show) {
    Engine::PlayerPrefs::SetString(ForceUpdatePrefsKey, show ? Engine::Application::Version() : std::string());
}

GameServer::GameServer(std::shared_ptr<IHttpClient> httpClient) : httpClient(std::move(httpClient)) {}

GameServer::~GameServer() {
    lifetime.Cancel();
    initCallTcs.TrySetCanceled();
}

void GameServer::SetCollaborators(GameServerCollaborators given) { collaborators = std::move(given); }

Engine::Subscription GameServer::RegisterInitCallHandler(std::function<void(const InitCallResponse&)> handler) {
    return InitCallCompleted.Add(std::move(handler));
}

void GameServer::Reinit() {}

void GameServer::ForceReinit() { shouldReinit = true; }

void GameServer::ForceRetryInit() {}

void GameServer::InvalidateToken() { Engine::PlayerPrefs::DeleteKey(TokenPrefsKey); }

void GameServer::SetCustomAttribute(const std::string& key, const std::string& value) { customAttributes[key] = value; }

std::string GameServer::ComputeSignature(std::string_view) const { return {}; }

Engine::Task<void> GameServer::InitCall() { co_return; }

void GameServer::LogCallCompleted(const std::string&, Engine::Clock::UtcTime, int, bool, std::optional<int64_t>,
                                  const std::optional<std::string>&) const {}

} // namespace Velmora
