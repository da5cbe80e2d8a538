#pragma once

#include "engine/CallbackList.h"

namespace Velmora {
class GameServer;
struct InitCallResponse;
} // namespace Velmora

// Hands the localisation service the address of the translations that the game server names in its handshake
// answer, as the entry "localizations" of its configs.
class GameServerLocalization {
public:
    GameServerLocalization() = delete;

    static constexpr const char* ConfigName = "localizations";

    // After every successful handshake, and at once when one has already succeeded; the subscription ends it.
    [[nodiscard]] static Engine::Subscription Register(Velmora::GameServer& server);
    // An answer without the entry, or with an empty address, changes nothing.
    static void OnGameServerInitCall(const Velmora::InitCallResponse& response);
};
