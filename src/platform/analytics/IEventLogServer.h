#pragma once

#include <string>
#include <string_view>

#include "engine/Task.h"

namespace Velmora {

// What the event log needs of the game server; the start-up hands in the game server's side.
class IEventLogServer {
public:
    virtual ~IEventLogServer() = default;

    // Completes once the handshake under way (or the last one) has completed; pends while none has.
    virtual Engine::Task<void> WaitForHandshake() = 0;
    // Posts the JSON body, unsigned, to the event endpoint; true only for an answer with status 200. Never
    // faults: no client yet, no answer and any other status are false. The body is read before the first wait.
    virtual Engine::Task<bool> PostEvents(std::string_view body) = 0;
    // The stored game-server token, empty before the first handshake.
    virtual std::string Token() const = 0;
};

} // namespace Velmora
