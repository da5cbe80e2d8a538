#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Task.h"
#include "engine/TaskCompletionSource.h"

struct curl_slist;

namespace Engine {

// One HTTP exchange, run by libcurl's multi interface from MainThread::Pump (no thread of ours). Set the request
// up, then Send once. Every outcome completes the request: an answer of any HTTP status is a completed exchange
// (Success below 400, ProtocolError from 400); ConnectionError means no full answer arrived (refused, DNS, TLS,
// time limits, abort). TLS peers are always verified. Destroying a request in flight stops it safely.
// Main thread only.
class WebRequest {
public:
    enum class Outcome { InProgress, Success, ConnectionError, ProtocolError };
    enum class ConnectionFailure { None, Refused, HostNotFound, TimedOut, Tls, Aborted, Other };

    WebRequest(std::string url, std::string method = "GET");
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Set before Send.
    std::string Url;
    std::string Method;
    std::string Body; // sent raw when not empty, and always for POST and PUT
    // Time limits: a connection not made within ConnectTimeoutSeconds, or a transfer slower than
    // LowSpeedLimitBytesPerSecond for LowSpeedTimeSeconds (also while waiting for the answer), ends in a
    // ConnectionError. TimeoutSeconds bounds the whole exchange; 0 means no bound.
    double ConnectTimeoutSeconds = 15;
    long LowSpeedLimitBytesPerSecond = 1;
    long LowSpeedTimeSeconds = 30;
    double TimeoutSeconds = 0;
    // Called from Pump when the request finishes, after the task of Send has completed. It may destroy the request.
    std::function<void(WebRequest&)> OnCompleted;

    void SetRequestHeader(std::string name, std::string value);
    // Starts the exchange. The task completes when it finishes, whatever the outcome, and ends Canceled when the
    // request is destroyed first. Throws std::logic_error when sent twice.
    Task<void> Send();
    // Ends a request in flight as a ConnectionError (Aborted); does nothing otherwise.
    void Abort();

    bool IsDone() const { return outcome != Outcome::InProgress; }
    Outcome Result() const { return outcome; }
    ConnectionFailure Failure() const { return failure; }
    // libcurl's description of a connection error; empty otherwise.
    const std::string& Error() const { return error; }
    // 0 until an answer's status line arrived.
    long ResponseCode() const { return responseCode; }
    // Response headers of the final answer, in arrival order; lookup ignores case, empty text when absent.
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const { return responseHeaders; }
    std::string GetResponseHeader(std::string_view name) const;
    // The answer's body bytes.
    const std::string& Text() const { return text; }
    // 0 to 1; 1 once done. Unknown totals count as 0 until done.
    float UploadProgress() const;
    float DownloadProgress() const;
    uint64_t UploadedBytes() const { return uploadedBytes; }
    uint64_t DownloadedBytes() const { return text.size(); }

    // Moves every request in flight forward and finishes those that are done; MainThread::Pump calls it.
    static void PollAll();
    // Requests sent and not finished, aborted or destroyed yet.
    static size_t InFlight();
    // Sleeps until a request in flight has news for PollAll, or at most `most`; returns at once when none is in flight.
    static void WaitForActivity(std::chrono::milliseconds most);

private:
    class Multi;
    static size_t ReceiveBody(char* data, size_t size, size_t count, void* request);
    static size_t ReceiveHeader(char* data, size_t size, size_t count, void* request);
    static int ReportProgress(void* request, int64_t downloadTotal, int64_t downloadNow, int64_t uploadTotal,
                              int64_t uploadNow);
    void Configure();
    void Finish(int curlCode);

    std::vector<std::pair<std::string, std::string>> requestHeaders;
    void* easy = nullptr; // CURL
    curl_slist* headerList = nullptr;
    std::array<char, 256> errorBuffer{}; // CURL_ERROR_SIZE
    uint64_t serial = 0;                 // key in the multi's table of requests in flight; 0 before Send
    Outcome outcome = Outcome::InProgress;
    ConnectionFailure failure = ConnectionFailure::None;
    std::string error;
    long responseCode = 0;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::string text;
    uint64_t uploadedBytes = 0;
    int64_t uploadTotal = 0;
    int64_t downloadTotal = 0;
    TaskCompletionSource<void> completion;
};

} // namespace Engine
