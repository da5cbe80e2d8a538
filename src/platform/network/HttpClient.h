#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Task.h"
#include "lib/Json.h"

namespace Velmora {

enum class HttpMethod { Get, Post, Put, Delete };

// How a call ended as far as the transport goes; callers tell success from refusal by the HTTP status.
enum class StatusCode { Completed = 0, Failed = 1, ServerError = 2 };

// Base of every request body.
struct RequestMessage {
    virtual ~RequestMessage() = default;
    // A signed request carries the "Signature" header over its body.
    virtual bool Signed() const { return false; }
};

template <class TSuccess, class TError>
struct ResponseMessage {
    // Failed until an answer arrived and its body was handled.
    Velmora::StatusCode StatusCode = Velmora::StatusCode::Failed;
    // 0 when nothing was sent or no answer came.
    int HttpStatusCode = 0;
    // The body of an answer below 400.
    std::optional<TSuccess> Data;
    // The body of an answer from 400 to 499.
    std::optional<TError> ErrorData;
    Engine::Clock::UtcTime RequestStartTime{};

    bool IsSuccessful() const {
        return HttpStatusCode == 200 && StatusCode == Velmora::StatusCode::Completed && Data.has_value();
    }
};

using RawResponse = ResponseMessage<Lib::Json, Lib::Json>;

// JSON over HTTP to the game server. A call never throws for a network or server failure: it completes with a
// response that says what arrived. Main thread only.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // postContent is JSON text. The bodies come back parsed but untyped: a blank answer counts as "{}", an answer
    // below 500 that is not JSON ends Failed with its status kept, one of 500 and more is Completed without a body.
    virtual Engine::Task<RawResponse> SendRawAsync(std::string path, HttpMethod method, std::string postContent,
                                                   bool isSigned) = 0;

    // The raw form with the bodies read as TSuccess and TError (from_json); a body that does not read ends Failed.
    template <class TSuccess, class TError>
    Engine::Task<ResponseMessage<TSuccess, TError>> SendAsync(std::string path, HttpMethod method,
                                                              std::string postContent, bool isSigned) {
        co_return Typed<TSuccess, TError>(path, co_await SendRawAsync(path, method, std::move(postContent), isSigned));
    }

    // The request written with its to_json; a request that cannot be written is logged and sends nothing. The
    // request is read before the first wait, so a temporary may be passed.
    template <class TSuccess, class TError, class TRequest>
    Engine::Task<ResponseMessage<TSuccess, TError>> SendAsync(std::string path, HttpMethod method,
                                                              const TRequest& request) {
        const Engine::Clock::UtcTime start = Engine::Clock::UtcNow();
        std::optional<std::string> body = Serialize(request);
        const bool isSigned = request.Signed();
        if (!body) {
            ResponseMessage<TSuccess, TError> unsent;
            unsent.RequestStartTime = start;
            co_return unsent;
        }
        co_return co_await SendAsync<TSuccess, TError>(std::move(path), method, std::move(*body), isSigned);
    }

    // "GET", "POST", "PUT", "DELETE".
    static std::string_view ToHttpVerb(HttpMethod method);

private:
    template <class TRequest>
    static std::optional<std::string> Serialize(const TRequest& request) {
        try {
            return Lib::DumpCompact(Lib::Json(request));
        } catch (const std::exception& error) {
            LogSerializeFailure(error);
            return std::nullopt;
        }
    }

    template <class TSuccess, class TError>
    static ResponseMessage<TSuccess, TError> Typed(const std::string& path, const RawResponse& raw) {
        ResponseMessage<TSuccess, TError> typed;
        typed.StatusCode = raw.StatusCode;
        typed.HttpStatusCode = raw.HttpStatusCode;
        typed.RequestStartTime = raw.RequestStartTime;
        try {
            if (raw.Data)
                typed.Data = raw.Data->template get<TSuccess>();
            if (raw.ErrorData)
                typed.ErrorData = raw.ErrorData->template get<TError>();
        } catch (const std::exception& error) {
            LogDeserializeFailure(path, raw, error);
            typed.StatusCode = Velmora::StatusCode::Failed;
            typed.Data.reset();
            typed.ErrorData.reset();
        }
        return typed;
    }

    static void LogSerializeFailure(const std::exception& error);
    static void LogDeserializeFailure(const std::string& path, const RawResponse& raw, const std::exception& error);

protected:
    // An answer that does not read, logged as the exception that describes it; never thrown.
    static void LogDeserializationException(const std::string& path, const std::exception& error);
};

} // namespace Velmora
