/*
 * Passes event log uploads to the current game server's client, unsigned, and counts only status
 * 200 as delivered.
 */
#include "platform/network/EventLogGameServer.h"

#include <memory>

namespace Velmora {

Engine::Task<void> EventLogGameServer::WaitForHandshake() { return gameServer().InitCallTask(); }

Engine::Task<bool> EventLogGameServer::PostEvents(std::string_view body) {
    // The shared pointer keeps this client alive through the wait.
    const std::shared_ptr<IHttpClient> client = gameServer().HttpClient();
    if (!client)
        co_return false;
    const RawResponse answer =
        co_await client->SendRawAsync(ServerPaths::EventsLog(), HttpMethod::Post, std::string(body), false);
    co_return answer.HttpStatusCode == 200;
}

} // namespace Velmora
