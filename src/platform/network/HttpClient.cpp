/*
 * Holds the parts of the JSON-over-HTTP client that need no template: the verb names and the
 * failure logs. The templates in the header call the logs from their catch blocks, so a body that
 * cannot be written or read ends as a log entry, not an exception.
 */
#include "platform/network/HttpClient.h"

#include <fmt/format.h>

#include <typeinfo>

#include "engine/Log.h"
#include "platform/base/TypeName.h"
#include "platform/network/SecretMask.h"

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
    // Falls back from the answer to the error body, then to JSON null when neither arrived.
    const Lib::Json& body = raw.Data ? *raw.Data : raw.ErrorData ? *raw.ErrorData : Lib::Json();
    // Masked first, because init and save bodies can carry tokens and signatures.
    Engine::Log::Error(fmt::format("[VMRSDK][Http] Failed to deserialize response \"{0}\" {1}\n{2}\n", path,
                                   raw.HttpStatusCode, Lib::DumpCompact(MaskSecrets(body))));
    LogDeserializationException(path, error);
}

void IHttpClient::LogDeserializationException(const std::string& path, const std::exception& error) {
    Engine::Log::Error(fmt::format("ServerResponseDeserializationException: {0}\n{1}\n{2}", error.what(), path,
                                   TypeName(typeid(error))));
}

} // namespace Velmora
