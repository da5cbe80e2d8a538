/*
 * Turns a path, a verb and JSON text into one web request to the configured server, and its answer
 * into a RawResponse. SendRawAsync builds the address first and gives up before anything is sent
 * when there is none; then it adds body and signature, waits, and sorts the answer into data or
 * error data. A GET carries its JSON as query parameters, while POST and PUT send it as the body.
 * The signature key has to be set before a signed call starts, because the header is computed
 * ahead of the wait.
 */
#include "platform/network/EngineHttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>

#include "engine/Log.h"
#include "engine/OpenURL.h"
#include "engine/WebRequest.h"
#include "lib/Sha256.h"
#include "platform/base/Logger.h"
#include "platform/base/SDKSettings.h"
#include "platform/network/SecretMask.h"

namespace Velmora {

namespace {

using CurlUrl = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// curl allocates the text it hands out, so it is copied and then released with curl_free. A part
// that cannot be read gives an empty string.
std::string UrlPart(const CurlUrl& url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url.get(), part, &text, 0) != CURLUE_OK || !text)
        return {};
    std::string copy(text);
    curl_free(text);
    return copy;
}

// Strips both ends and leaves the middle alone: "//a/b//" without '/' becomes "a/b". Text made of
// nothing but the stripped character gives an empty string.
std::string Trimmed(std::string_view text, char strip) {
    const size_t first = text.find_first_not_of(strip);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(strip) - first + 1));
}

// The base's scheme, host and port with path and query; none for a base that is no absolute address, or one
// this client may not reach: plain http would expose the token to anyone on the way, so it stays on this machine.
std::optional<std::string> Address(const std::string& base, const std::string& path, const std::string& query) {
    const CurlUrl url(curl_url(), &curl_url_cleanup);
    const std::string trimmed = Trimmed(base, '/');
    // With no flags set curl guesses no scheme, so a bare host name fails here.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, trimmed.c_str(), 0) != CURLUE_OK) {
        Logger::LogError("[VMRSDK][Http] The server address \"" + base + "\" is not an absolute address");
        return std::nullopt;
    }
    if (!Engine::IsSecureWebAddress(trimmed)) {
        Logger::LogError("[VMRSDK][Http] Refused \"" + base + "\": only https reaches a server off this machine");
        return std::nullopt;
    }
    // The path replaces the base's own instead of being appended: a base path of "/v1" with
    // "/ping" ends as "/ping", not "/v1/ping". A null query or fragment removes what the base
    // carried.
    curl_url_set(url.get(), CURLUPART_PATH, path.c_str(), 0);
    curl_url_set(url.get(), CURLUPART_QUERY, query.empty() ? nullptr : query.c_str(), 0);
    curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0);
    return UrlPart(url, CURLUPART_URL);
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

const char* ResultName(Engine::WebRequest::Outcome outcome) {
    switch (outcome) {
    case Engine::WebRequest::Outcome::InProgress: return "InProgress";
    case Engine::WebRequest::Outcome::Success: return "Success";
    case Engine::WebRequest::Outcome::ConnectionError: return "ConnectionError";
    case Engine::WebRequest::Outcome::ProtocolError: return "ProtocolError";
    }
    return "";
}

} // namespace

EngineHttpClient::EngineHttpClient(std::optional<std::string> baseUri) : baseUri(std::move(baseUri)) {}

// The texts are taken by value so that they live in the coroutine and stay valid across the wait,
// whatever the caller does with its own.
Engine::Task<RawResponse> EngineHttpClient::SendRawAsync(std::string path, HttpMethod method, std::string postContent,
                                                         bool isSigned) {
    RawResponse result;
    // Stamped before the early returns, so a call that sends nothing still reports when it began.
    result.RequestStartTime = Engine::Clock::UtcNow();
    if (!baseUri)
        co_return result;
    const bool isGet = method == HttpMethod::Get;
    const std::optional<std::string> address = Address(*baseUri, path, isGet ? GetQuery(postContent) : "");
    if (!address)
        co_return result;
    const std::string verb(ToHttpVerb(method));
    const bool debugLogs = SDKSettings().DebugLogsEnabled();
    // Log lines show the address and bodies with the token and the signature masked.
    const std::string shownAddress =
        isGet ? Address(*baseUri, path, GetQuery(MaskSecretsInText(postContent))).value_or("") : *address;
    if (debugLogs)
        Engine::Log::Info(fmt::format("[VMRSDK][Http] Request {0} \"{1}\"\n{2}\n", verb, shownAddress,
                                      MaskSecretsInText(postContent)));

    Engine::WebRequest request(*address, verb);
    request.ConnectTimeoutSeconds = ConnectTimeoutSeconds;
    request.LowSpeedTimeSeconds = LowSpeedTimeSeconds;
    if (method == HttpMethod::Post || method == HttpMethod::Put) {
        request.Body = postContent;
        request.SetRequestHeader("Content-Type", "application/json");
        // Computed over the request's own body, so the hash covers exactly the bytes handed over.
        // Without a key the request still goes out, only without the header.
        if (isSigned)
            if (const std::optional<std::string> signature = ComputeSignature(request.Body))
                request.SetRequestHeader("Signature", *signature);
    }
    // Nothing of the client is used after this wait: a call may outlive the client that began it.
    co_await request.Send();

    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(Engine::Clock::UtcNow() - result.RequestStartTime)
            .count();
    const int status = static_cast<int>(request.ResponseCode());
    // Masking reads the whole answer: only for the lines that show it.
    const auto shownText = [&request] { return MaskSecretsInText(request.Text()); };
    if (debugLogs)
        Engine::Log::Info(fmt::format(
            "[VMRSDK][Http] Response {0} \"{1}\" {2} isDone: {3} result: {4} time: {5} ms\n{6}\n", verb, shownAddress,
            status, request.IsDone(), ResultName(request.Result()), milliseconds, shownText()));
    // Set before the answer is sorted, so the caller sees the status even when the body does not
    // parse. GameServer relies on this to count a 422 whose body is unreadable.
    result.HttpStatusCode = status;
    if (request.Result() == Engine::WebRequest::Outcome::ConnectionError) {
        if (debugLogs)
            Engine::Log::Info(fmt::format("[VMRSDK][Http] webRequest failed with error code: {}", status));
        co_return result;
    }
    // A blank answer is read as an empty object, so a call that returns nothing still parses and
    // ends as Completed.
    const std::string text = IsBlank(request.Text()) ? "{}" : request.Text();
    // From 500 up the body is not parsed: the call ends Completed with neither Data nor ErrorData,
    // and the status tells the rest. Below that, 200 fills Data and 422 fills ErrorData.
    if (status < 500) {
        try {
            Lib::Json body = Lib::ParseJsonOrThrow(text);
            if (status < 400)
                result.Data = std::move(body);
            else
                result.ErrorData = std::move(body);
        } catch (const std::exception& error) {
            Engine::Log::Error(fmt::format("[VMRSDK][Http] Failed to deserialize response {0} \"{1}\" {2} isDone: {3} "
                                           "result: {4}\n{5}\n",
                                           verb, shownAddress, status, request.IsDone(), ResultName(request.Result()),
                                           shownText()));
            // The call is not marked Completed here, which sets an unreadable answer apart from an
            // error the server described.
            LogDeserializationException(path, error);
            co_return result;
        }
    }
    result.StatusCode = StatusCode::Completed;
    co_return result;
}

void EngineHttpClient::SetSignatureKey(std::string_view key) { signatureKey = key; }

std::optional<std::string> EngineHttpClient::ComputeSignature(std::string_view bytes) const {
    if (signatureKey.empty()) {
        Logger::LogError("[VMRSDK][Http] Please set non-empty signature key to compute signatures.");
        return std::nullopt;
    }
    return Lib::ToHex(Lib::HmacSha256(signatureKey, bytes));
}

// Takes {"id":7,"tag":"new"} to id=7&tag=new. Numbers, arrays and nested objects go in as compact
// JSON before escaping. Content that is not a JSON object gives an empty query, and SendRawAsync
// then sends the address without one.
std::string EngineHttpClient::GetQuery(std::string_view postContent) {
    const std::optional<Lib::Json> json = Lib::ParseJson(postContent);
    if (!json || !json->is_object())
        return {};
    std::string query;
    for (const auto& [name, value] : json->items()) {
        if (!query.empty())
            query += '&';
        query += Engine::EscapeURL(name) + '=' +
                 Engine::EscapeURL(value.is_string() ? value.get<std::string>() : Lib::DumpCompact(value));
    }
    return query;
}

} // namespace Velmora
