/*
 * Takes the translations' address from the handshake answer and sets it in the localisation
 * manager; the caller must keep the returned subscription to stay registered.
 */
#include "app/GameServerLocalization.h"

#include "engine/Localization.h"
#include "platform/network/GameServer.h"

Engine::Subscription GameServerLocalization::Register(Velmora::GameServer& server) {
    return server.RegisterInitCallHandler(OnGameServerInitCall);
}

void GameServerLocalization::OnGameServerInitCall(const Velmora::InitCallResponse& response) {
    if (const std::optional<std::string> url = response.ConfigUrl(ConfigName); url && !url->empty())
        Engine::LocalizationManager::SetLocalizationUrl(*url);
}
