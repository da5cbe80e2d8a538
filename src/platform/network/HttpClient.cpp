#include "platform/network/HttpClient.h"

#include "engine/Log.h"

namespace Velmora {

std::string_view IHttpClient::ToHttpVerb(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Delete: return "DELETE";
    }
    return "";
}

void IHttpClient::LogSerializeFailure(const std::exception& error) {
    Engine::Log::Error("[VMRSDK][Http] Failed to serialize request");
    Engine::Log::Exception(error);
}

void IHttpClient::LogDeserializeFailure(const std::string& path, const RawResponse& raw, const std::exception& error) {
    (void)path;
    (void)raw;
    Engine::Log::Exception(error);
}

} // namespace Velmora
