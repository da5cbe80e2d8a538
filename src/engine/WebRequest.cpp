/*
 * Runs HTTP exchanges on libcurl without blocking. Send sets up an easy handle and adds it to one
 * shared multi handle; each later poll moves the transfers forward, and curl's callbacks fill in
 * the headers, body and progress of the request. When curl reports a transfer done, the request
 * leaves the table, gets its outcome, completes its task and runs its callback, in that order.
 * Transfers advance only inside a poll, so polling has to go on until the request is done.
 */
#include "engine/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_map>

#include "engine/Log.h"

namespace Engine {

// The process's one multi handle and the requests it runs, keyed by serial so that a request destroyed by a
// completion callback is never touched again while the same poll goes on.
class WebRequest::Multi {
public:
    static Multi& Instance() {
        static Multi multi;
        return multi;
    }

    uint64_t Add(WebRequest& request) {
        // Incremented before use, so the first serial is 1 and 0 stays free to mean "not in
        // flight".
        const uint64_t serial = ++lastSerial;
        running.emplace(serial, &request);
        curl_multi_add_handle(handle, request.easy);
        return serial;
    }

    void Remove(const WebRequest& request) {
        // The table decides: the easy handle is taken out of the multi only if its serial was
        // still listed, so a repeated call does nothing.
        if (running.erase(request.serial) > 0)
            curl_multi_remove_handle(handle, request.easy);
    }

    size_t Count() const { return running.size(); }

    void Wait(std::chrono::milliseconds most) {
        // With no transfers curl_multi_poll would sleep for the whole time limit, hence the check.
        if (!running.empty())
            curl_multi_poll(handle, nullptr, 0, static_cast<int>(most.count()), nullptr);
    }

    void Poll() {
        if (running.empty())
            return;
        int stillRunning = 0;
        curl_multi_perform(handle, &stillRunning);
        // Results are collected before any request finishes. Removing a handle can invalidate
        // curl's messages, and a callback run by Finish may send, abort or destroy other requests
        // while the queue is being read.
        std::vector<std::pair<uint64_t, CURLcode>> done;
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(handle, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            // No text is behind this pointer: Send stored the serial as the pointer's value, so
            // serial 7 comes back as address 7 and is only cast, never dereferenced.
            char* serialText = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &serialText);
            done.emplace_back(reinterpret_cast<uintptr_t>(serialText), message->data.result);
        }
        for (const auto& [serial, code] : done) {
            // If requests 4 and 5 are both done and the callback of 4 destroys 5, serial 5 is gone
            // from the table here and its stale pointer is not used.
            const auto it = running.find(serial);
            if (it == running.end())
                continue;
            WebRequest& request = *it->second;
            // Has to come before Finish, which sets the serial to 0 and may end with the request
            // destroyed; nothing may touch the request afterwards.
            Remove(request);
            request.Finish(code);
        }
    }

private:
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    ~Multi() { curl_multi_cleanup(handle); }

    CURLM* handle = nullptr;
    uint64_t lastSerial = 0;
    std::unordered_map<uint64_t, WebRequest*> running;
};

namespace {

// The bytes are taken as unsigned char because tolower is undefined for negative values other than
// EOF. Texts of different length are unequal.
bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right,
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

WebRequest::ConnectionFailure FailureOf(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_CONNECT: return WebRequest::ConnectionFailure::Refused;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return WebRequest::ConnectionFailure::HostNotFound;
    case CURLE_OPERATION_TIMEDOUT: return WebRequest::ConnectionFailure::TimedOut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED: return WebRequest::ConnectionFailure::Tls;
    case CURLE_ABORTED_BY_CALLBACK: return WebRequest::ConnectionFailure::Aborted;
    default: return WebRequest::ConnectionFailure::Other;
    }
}

// 50 of 200 bytes give 0.25. A total of 0 or less counts as unknown and gives 0, and a count above
// the total is capped at 1.
float Fraction(uint64_t now, int64_t total) {
    return total > 0 ? std::min(1.0f, static_cast<float>(now) / static_cast<float>(total)) : 0.0f;
}

} // namespace

WebRequest::WebRequest(std::string url, std::string method) : Url(std::move(url)), Method(std::move(method)) {}

WebRequest::~WebRequest() {
    // A nonzero serial means the request is still in flight. It must leave the multi before its
    // easy handle is freed, and whoever awaits the task sees a cancellation.
    if (serial != 0) {
        Multi::Instance().Remove(*this);
        completion.TrySetCanceled();
    }
    if (easy)
        curl_easy_cleanup(easy);
    // Freed after the easy handle, since curl uses the caller's header list without copying it.
    curl_slist_free_all(headerList);
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    requestHeaders.emplace_back(std::move(name), std::move(value));
}

Task<void> WebRequest::Send() {
    // The handle is kept until destruction, so it also marks a request that has already finished
    // as sent.
    if (easy)
        throw std::logic_error("A web request can be sent only once.");
    // Fetched before curl_easy_init, because the first call of Instance runs curl_global_init.
    Multi& multi = Multi::Instance();
    easy = curl_easy_init();
    Configure();
    serial = multi.Add(*this);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(static_cast<uintptr_t>(serial)));
    return completion.Task();
}

void WebRequest::Abort() {
    // Serial 0 covers both a request not yet sent and one that has finished.
    if (serial == 0 || IsDone())
        return;
    // Taken out while the serial is still set, as Finish clears it. The task and the callback
    // complete inside this call, so the request may be destroyed by the time it returns.
    Multi::Instance().Remove(*this);
    Finish(CURLE_ABORTED_BY_CALLBACK);
}

void WebRequest::Configure() {
    curl_easy_setopt(easy, CURLOPT_URL, Url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl writes into this buffer during the transfer, so it lives in the request, as long as the
    // handle does.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer.data());
    // Addresses come from servers and configuration: only the web's own schemes, also after a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // curl takes whole milliseconds: 1.5 seconds become 1500, and smaller fractions are cut off.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ConnectTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, LowSpeedLimitBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, LowSpeedTimeSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(TimeoutSeconds * 1000));

    // Tested first, so a Body set on a HEAD request is not sent.
    if (Method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (!Body.empty() || Method == "POST" || Method == "PUT") {
        // Copied, so the caller may change Body while the request runs.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Body.size()));
        // The size must be set before this call: curl copies exactly that many bytes, so a body
        // containing zero bytes goes out whole.
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, Body.data());
        // Known from the start, so UploadProgress has a total before curl's first report.
        uploadTotal = static_cast<int64_t>(Body.size());
    }
    // A body makes curl send POST, so a GET with a body names its method too.
    if (Method != "POST" && Method != "HEAD" && (Method != "GET" || uploadTotal > 0))
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, Method.c_str());

    // No "Expect: 100-continue" round trip for large bodies; curl's form content type only when the caller sets none.
    headerList = curl_slist_append(headerList, "Expect:");
    for (const auto& [name, value] : requestHeaders)
        headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::ReceiveBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::ReceiveHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebRequest::ReportProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // Progress reporting is off by default in curl; without this line ReportProgress would not be
    // called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

size_t WebRequest::ReceiveBody(char* data, size_t size, size_t count, void* request) {
    static_cast<WebRequest*>(request)->text.append(data, size * count);
    // Returning fewer bytes than were given would make curl fail the transfer with a write error.
    return size * count;
}

size_t WebRequest::ReceiveHeader(char* data, size_t size, size_t count, void* request) {
    auto& self = *static_cast<WebRequest*>(request);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new status line (after a redirect or an interim answer): only the final answer's headers count.
        self.responseHeaders.clear();
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        // Split at the first colon only, so "X: a:b" gives "X" and "a:b". Trimming also removes
        // the line break at the end; the blank line that closes the headers has no colon and is
        // skipped.
        self.responseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

int WebRequest::ReportProgress(void* request, int64_t downloadTotal, int64_t, int64_t uploadTotal, int64_t uploadNow) {
    auto& self = *static_cast<WebRequest*>(request);
    self.downloadTotal = downloadTotal;
    // A zero from curl means that it knows no total yet; the body size set in Configure then
    // stays.
    if (uploadTotal > 0)
        self.uploadTotal = uploadTotal;
    self.uploadedBytes = static_cast<uint64_t>(uploadNow);
    // Any other ordinary value would abort the transfer.
    return 0;
}

// Expects a request already taken out of the multi whose easy handle still exists. The parameter
// is an int because the header does not include curl.
void WebRequest::Finish(int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    // Read for failed transfers too, so a connection lost after the status line still shows its
    // code.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode);
    if (code == CURLE_OK) {
        // A 204 is a Success, a 404 a ProtocolError; both are complete exchanges for curl.
        outcome = responseCode >= 400 ? Outcome::ProtocolError : Outcome::Success;
    } else {
        outcome = Outcome::ConnectionError;
        failure = FailureOf(code);
        // An abort has its own text; otherwise curl's detailed message is preferred, and the
        // general text for the code fills in when the buffer is empty.
        error = code == CURLE_ABORTED_BY_CALLBACK ? "Request aborted"
                : errorBuffer[0] != '\0'          ? errorBuffer.data()
                                                  : curl_easy_strerror(code);
    }
    // Cleared before the task and the callback, so a destructor run from the callback neither
    // removes nor cancels this request again.
    serial = 0;
    completion.TrySetResult();
    // Last: the callback may destroy this request. Its failure stays here, so other requests still finish.
    if (auto callback = OnCompleted) {
        // The local copy is called, because destroying the request also destroys OnCompleted while
        // it would still be running.
        try {
            callback(*this);
        } catch (const std::exception& thrown) {
            Log::Exception(thrown);
        }
    }
}

// When a header occurs several times, the first to arrive is returned.
std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : responseHeaders)
        if (EqualsIgnoringCase(key, name))
            return value;
    return {};
}

void WebRequest::PollAll() { Multi::Instance().Poll(); }

size_t WebRequest::InFlight() { return Multi::Instance().Count(); }

void WebRequest::WaitForActivity(std::chrono::milliseconds most) { Multi::Instance().Wait(most); }

// A request that failed also reads 1, since being done is all that counts here.
float WebRequest::UploadProgress() const { return IsDone() ? 1.0f : Fraction(uploadedBytes, uploadTotal); }

float WebRequest::DownloadProgress() const { return IsDone() ? 1.0f : Fraction(text.size(), downloadTotal); }

} // namespace Engine
