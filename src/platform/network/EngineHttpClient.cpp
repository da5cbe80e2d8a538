#include "platform/network/EngineHttpClient.h"

namespace Velmora {

EngineHttpClient::EngineHttpClient(std::optional<std::string> baseUri) : baseUri(std::move(baseUri)) {}

Engine::Task<RawResponse> EngineHttpClient::SendRawAsync(std::string, HttpMethod, std::string, bool) {
    RawResponse response;
    response.RequestStartTime = Engine::Clock::UtcNow();
    co_return response;
}

void EngineHttpClient::SetSignatureKey(std::string_view key) { signatureKey = key; }

std::optional<std::string> EngineHttpClient::ComputeSignature(std::string_view) const { return std::nullopt; }

std::string EngineHttpClient::GetQuery(std::string_view) { return {}; }

} // namespace Velmora
