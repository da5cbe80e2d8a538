#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/network/HttpClient.h"

namespace Velmora {

// The game server's client on the engine's web requests. Plain http only reaches loopback hosts; https always
// verifies the peer and its name.
class EngineHttpClient : public IHttpClient {
public:
    // Without a base address every call fails at once, sending nothing.
    explicit EngineHttpClient(std::optional<std::string> baseUri);

    Engine::Task<RawResponse> SendRawAsync(std::string path, HttpMethod method, std::string postContent,
                                           bool isSigned) override;

    // An empty key leaves the key unset.
    void SetSignatureKey(std::string_view key);
    // Lower-case hexadecimal HMAC-SHA256 of bytes; none, with an error line, without a key.
    std::optional<std::string> ComputeSignature(std::string_view bytes) const;
    // The top-level members of a JSON object as a URL-encoded query, texts without their quotes.
    static std::string GetQuery(std::string_view postContent);

    // A server that does not connect within ConnectTimeoutSeconds, or sends less than a byte a second for
    // LowSpeedTimeSeconds (also while it thinks), ends the call as a connection error.
    double ConnectTimeoutSeconds = 15;
    long LowSpeedTimeSeconds = 30;

private:
    std::optional<std::string> baseUri;
    std::string signatureKey;
};

} // namespace Velmora
