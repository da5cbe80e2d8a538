#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/analytics/IEventLogServer.h"
#include "platform/network/GameServer.h"

namespace Velmora {

// The game server as the event log uses it: its current handshake, its HTTP client and its token. The game
// server is asked for at each use, so a replaced one is used from then on.
class EventLogGameServer : public IEventLogServer {
public:
    explicit EventLogGameServer(std::function<GameServer&()> gameServer) : gameServer(std::move(gameServer)) {}

    Engine::Task<void> WaitForHandshake() override;
    // Before the game server made its client (the event log starts first) an upload fails at once.
    Engine::Task<bool> PostEvents(std::string_view body) override;
    std::string Token() const override { return GameServer::Token(); }

private:
    std::function<GameServer&()> gameServer;
};

} // namespace Velmora
