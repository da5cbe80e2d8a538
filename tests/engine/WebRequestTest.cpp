/*
 * Sends WebRequests to a real HTTP server running in the same process and checks what each one
 * reports once it is done: outcome, failure kind, status, headers, body and byte counts. The
 * fixture binds the server to a loopback port and serves it from a second thread, while the test
 * thread sends requests and moves them forward with MainThread::Pump. Completion shows in three
 * places, the request's own state, the task from Send and the OnCompleted callback, and the later
 * tests check their order. Aborting a request, destroying it in flight and sending it twice are
 * covered as well.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Task.h"
#include "engine/WebRequest.h"

namespace Engine {
namespace {

using Outcome = WebRequest::Outcome;
using Failure = WebRequest::ConnectionFailure;

// A loopback server on an ephemeral port; "/hang" accepts and never answers until the test ends.
class WebRequestTest : public testing::Test {
protected:
    void SetUp() override {
        Clock::UseReal();
        // One request per connection: an idle kept-alive connection would hold stop() for seconds.
        server.set_keep_alive_max_count(1);
        server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Greeting", "hi");
            response.set_content("hello", "text/plain");
        });
        // Method, content type, token and body are joined by single spaces, and
        // SendsMethodHeadersAndRawBody compares against exactly this order.
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.method + " " + request.get_header_value("Content-Type") + " " +
                                     request.get_header_value("X-Token") + " " + request.body,
                                 "text/plain");
        };
        // Reports the declared length instead of the body, so a GET carrying seven bytes is
        // answered with "GET 7".
        server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.method + " " + request.get_header_value("Content-Length"), "text/plain");
        });
        server.Post("/echo", echo);
        server.Put("/echo", echo);
        server.Delete("/echo", echo);
        // The captured digits become the status, so /status/404 answers 404. The body is there to
        // show that an error status still delivers its text.
        server.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_content("status body", "text/plain");
        });
        // Blocks one of the server's worker threads. The predicate covers spurious wakeups as well
        // as a release that came before the wait began.
        server.Get("/hang", [this](const httplib::Request&, httplib::Response&) {
            std::unique_lock lock(mutex);
            released.wait(lock, [this] { return stopping; });
        });
        // Binding comes before the thread starts, so the port is known to Url() by the time a test
        // body runs.
        port = server.bind_to_any_port("127.0.0.1");
        listener = std::thread([this] { server.listen_after_bind(); });
        // The socket already listens; stop() only works once the accept loop runs.
        while (!server.is_running())
            std::this_thread::yield();
    }

    // Waiting handlers are released before the join: the server waits for its workers when it
    // shuts down, so one still stuck in "/hang" would keep listener.join() from returning.
    void TearDown() override {
        {
            // Changing the flag under the mutex means a handler cannot test it, miss the
            // notification and then go to sleep for good.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        released.notify_all();
        server.stop();
        listener.join();
    }

    // The scheme can be swapped so that a test can speak https to this plain server.
    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port) + path;
    }

    // Network I/O: pump until the request is done, with a generous bound against a hung test.
    static void PumpUntilDone(const WebRequest& request) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!request.IsDone() && std::chrono::steady_clock::now() < giveUp) {
            MainThread::Pump();
            std::this_thread::yield();
        }
        // A fatal assertion leaves only this helper; the calling test carries on with its
        // remaining checks.
        ASSERT_TRUE(request.IsDone());
    }

    httplib::Server server;
    int port = 0;
    std::thread listener;
    std::mutex mutex;
    std::condition_variable released;
    // Guarded by mutex, as the server's worker threads read it while the test thread sets it.
    bool stopping = false;
};

// A port that was free a moment ago and has nothing listening on it.
int UnusedPort() {
    // Port 0 in the zeroed address lets the system choose, and getsockname reads the choice back.
    // The socket is closed without ever listening, so a connection to that port finds nobody.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

// The URL is taken by value and the request is a local, so both live in the coroutine frame across
// the co_await. A reference parameter could dangle by the time the coroutine resumes.
Task<long> FetchStatus(std::string url) {
    WebRequest request(std::move(url));
    co_await request.Send();
    co_return request.ResponseCode();
}

TEST_F(WebRequestTest, GetGivesStatusBodyAndHeaders) {
    // No method is given, and "/hello" is registered for GET alone, so the 200 also shows that GET
    // is the default.
    WebRequest request(Url("/hello"));
    request.Send();
    PumpUntilDone(request);
    EXPECT_EQ(request.Result(), Outcome::Success);
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(request.Text(), "hello");
    // The server wrote "X-Greeting"; the lookup has to ignore case. A header that was not sent
    // reads as an empty string.
    EXPECT_EQ(request.GetResponseHeader("x-greeting"), "hi");
    EXPECT_EQ(request.GetResponseHeader("Missing"), "");
    EXPECT_EQ(request.DownloadedBytes(), 5u);
    EXPECT_EQ(request.DownloadProgress(), 1.0f);
    EXPECT_TRUE(request.Error().empty());
}

class WebRequestBodyTest : public WebRequestTest, public testing::WithParamInterface<const char*> {};

TEST_P(WebRequestBodyTest, SendsMethodHeadersAndRawBody) {
    WebRequest request(Url("/echo"), GetParam());
    // Seven bytes, which is the count UploadedBytes must report; the headers are not part of it.
    request.Body = R"({"a":1})";
    request.SetRequestHeader("Content-Type", "application/json");
    request.SetRequestHeader("X-Token", "abc");
    request.Send();
    PumpUntilDone(request);
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(request.Text(), std::string(GetParam()) + R"( application/json abc {"a":1})");
    EXPECT_EQ(request.UploadedBytes(), 7u);
}

INSTANTIATE_TEST_SUITE_P(Methods, WebRequestBodyTest, testing::Values("POST", "PUT", "DELETE"));

// curl turns a request with a body into a POST unless told the method.
TEST_F(WebRequestTest, GetWithABodyStaysAGet) {
    WebRequest request(Url("/echo"));
    request.Body = R"({"a":1})";
    request.Send();
    PumpUntilDone(request);
    // Checks two things at once: the GET handler was reached, and the seven bytes of the body were
    // announced to it.
    EXPECT_EQ(request.Text(), "GET 7");
}

class WebRequestStatusTest : public WebRequestTest, public testing::WithParamInterface<int> {};

TEST_P(WebRequestStatusTest, ErrorStatusIsAnAnswerNotAConnectionError) {
    WebRequest request(Url("/status/" + std::to_string(GetParam())));
    request.Send();
    PumpUntilDone(request);
    // The server did answer, so the failure kind stays None and status and body remain readable,
    // although the outcome is not Success.
    EXPECT_EQ(request.Result(), Outcome::ProtocolError);
    EXPECT_EQ(request.Failure(), Failure::None);
    EXPECT_EQ(request.ResponseCode(), GetParam());
    EXPECT_EQ(request.Text(), "status body");
}

INSTANTIATE_TEST_SUITE_P(Statuses, WebRequestStatusTest, testing::Values(404, 422, 500, 503));

TEST_F(WebRequestTest, NothingListeningIsARefusedConnection) {
    WebRequest request("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/hello");
    request.Send();
    PumpUntilDone(request);
    EXPECT_EQ(request.Result(), Outcome::ConnectionError);
    EXPECT_EQ(request.Failure(), Failure::Refused);
    // No response arrived, so there is no status to report and the code stays 0.
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_FALSE(request.Error().empty());
}

TEST_F(WebRequestTest, SchemesOtherThanTheWebsAreRefused) {
    WebRequest request("file:///etc/hostname");
    request.Send();
    PumpUntilDone(request);
    EXPECT_EQ(request.Result(), Outcome::ConnectionError);
    EXPECT_EQ(request.Failure(), Failure::Other);
    // If file URLs were followed, this would hold the contents of a local file.
    EXPECT_TRUE(request.Text().empty());
}

// The TCP connection succeeds and the handshake then fails on a peer that speaks plain HTTP, which
// is why the kind is Tls and not Refused.
TEST_F(WebRequestTest, TlsToAPlainServerIsATlsConnectionError) {
    WebRequest request(Url("/hello", "https"));
    request.Send();
    PumpUntilDone(request);
    EXPECT_EQ(request.Result(), Outcome::ConnectionError);
    EXPECT_EQ(request.Failure(), Failure::Tls);
}

// Each case is built so that one limit ends the request: a low-speed time of 1 second with the
// overall time at 0, or 0.3 seconds overall with a low-speed time of 30, as long as the whole
// bound in PumpUntilDone.
struct SilentPeerCase {
    const char* name;
    long lowSpeedTimeSeconds;
    double timeoutSeconds;
};

class WebRequestSilentPeerTest : public WebRequestTest, public testing::WithParamInterface<SilentPeerCase> {};

TEST_P(WebRequestSilentPeerTest, PeerThatNeverAnswersEndsInATimeout) {
    WebRequest request(Url("/hang"));
    request.LowSpeedTimeSeconds = GetParam().lowSpeedTimeSeconds;
    request.TimeoutSeconds = GetParam().timeoutSeconds;
    request.Send();
    PumpUntilDone(request);
    EXPECT_EQ(request.Result(), Outcome::ConnectionError);
    EXPECT_EQ(request.Failure(), Failure::TimedOut);
}

// The last argument names each test after its case; googletest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Limits, WebRequestSilentPeerTest,
                         testing::Values(SilentPeerCase{"LowSpeed", 1, 0}, SilentPeerCase{"Overall", 30, 0.3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, SendTaskCompletesBeforeTheCallbackRuns) {
    WebRequest request(Url("/hello"));
    const Task<void> sent = request.Send();
    bool taskDoneInCallback = false;
    int calls = 0;
    // Set after Send and still in time, because this thread has not pumped since.
    request.OnCompleted = [&](WebRequest&) {
        taskDoneInCallback = sent.IsCompleted();
        ++calls;
    };
    PumpUntilDone(request);
    // One more pump after the end would expose a callback that runs a second time.
    MainThread::Pump();
    EXPECT_TRUE(sent.IsCompletedSuccessfully());
    EXPECT_TRUE(taskDoneInCallback);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, AwaitingSendInACoroutineGivesTheAnswer) {
    const Task<long> status = FetchStatus(Url("/status/404"));
    // The request is hidden inside the coroutine, so the loop watches the task instead of using
    // PumpUntilDone.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!status.IsCompleted() && std::chrono::steady_clock::now() < giveUp)
        MainThread::Pump();
    ASSERT_TRUE(status.IsCompleted());
    EXPECT_EQ(status.Result(), 404);
}

TEST_F(WebRequestTest, CallbackMayDestroyItsRequest) {
    auto request = std::make_unique<WebRequest>(Url("/hello"));
    std::string text;
    request->OnCompleted = [&](WebRequest& done) {
        // The text is copied first, since the reset leaves the reference dangling.
        text = done.Text();
        request.reset();
    };
    request->Send();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // PumpUntilDone would call IsDone on the destroyed request, so the loop watches the pointer
    // that the callback clears.
    while (request && std::chrono::steady_clock::now() < giveUp)
        MainThread::Pump();
    EXPECT_EQ(request, nullptr);
    EXPECT_EQ(text, "hello");
}

TEST_F(WebRequestTest, ThrowingCallbackIsLoggedAndDoesNotEscapePump) {
    LogCapture log;
    WebRequest request(Url("/hello"));
    request.OnCompleted = [](WebRequest&) { throw std::runtime_error("callback broke"); };
    request.Send();
    // The request must still reach its done state although its callback throws in the middle of
    // the pump.
    PumpUntilDone(request);
    EXPECT_TRUE(log.Contains("callback broke"));
}

TEST_F(WebRequestTest, AbortEndsARequestInFlightAsAConnectionError) {
    WebRequest request(Url("/hang"));
    int calls = 0;
    request.OnCompleted = [&calls](WebRequest&) { ++calls; };
    const Task<void> sent = request.Send();
    MainThread::Pump();
    EXPECT_EQ(WebRequest::InFlight(), 1u);
    request.Abort();
    MainThread::Pump();
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    EXPECT_EQ(request.Result(), Outcome::ConnectionError);
    EXPECT_EQ(request.Failure(), Failure::Aborted);
    EXPECT_EQ(request.Error(), "Request aborted");
    // An abort counts as an end of the request: the task completes normally, the callback runs
    // once, and the reason is found in Failure().
    EXPECT_TRUE(sent.IsCompletedSuccessfully());
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, DestroyingARequestInFlightCancelsItsTask) {
    int calls = 0;
    // Declared outside the block so that the task outlives the request and can be inspected
    // afterwards.
    std::optional<Task<void>> sent;
    {
        WebRequest request(Url("/hang"));
        request.OnCompleted = [&calls](WebRequest&) { ++calls; };
        sent = request.Send();
        MainThread::Pump();
        EXPECT_EQ(WebRequest::InFlight(), 1u);
    }
    MainThread::Pump();
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    EXPECT_TRUE(sent->IsCanceled());
    // The callback receives a reference to its request, so it must not run once that request is
    // gone.
    EXPECT_EQ(calls, 0);
}

TEST_F(WebRequestTest, SendingTwiceThrows) {
    WebRequest request(Url("/hello"));
    request.Send();
    EXPECT_THROW(request.Send(), std::logic_error);
    // The rejected second call must leave the first one able to finish.
    PumpUntilDone(request);
}

} // namespace
} // namespace Engine
