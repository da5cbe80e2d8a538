#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/MainThread.h"

// A loopback HTTP server on an ephemeral port for download tests: fixed bodies by path, a request count by path,
// and paths held open until the test releases them.
class LoopbackServer {
public:
    LoopbackServer() {
        // One request per connection: an idle kept-alive connection would hold stop() for seconds.
        server.set_keep_alive_max_count(1);
        server.Get(".*",
                   [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
        port = server.bind_to_any_port("127.0.0.1");
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }

    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        server.stop();
        listener.join();
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    void Answer(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex);
        answers[path] = {std::move(body), status};
    }
    // The path's answer waits until Release(path).
    void Hold(const std::string& path) {
        std::lock_guard lock(mutex);
        held[path] = true;
    }
    void Release(const std::string& path) {
        {
            std::lock_guard lock(mutex);
            held[path] = false;
        }
        changed.notify_all();
    }
    // The path answers with a length longer than the bytes it sends, then drops the connection.
    void Truncate(const std::string& path, std::string partialBody) {
        std::lock_guard lock(mutex);
        truncated[path] = std::move(partialBody);
    }

    int Hits(const std::string& path) const {
        std::lock_guard lock(mutex);
        const auto found = hits.find(path);
        return found == hits.end() ? 0 : found->second;
    }

    // Blocks until the path has been asked for, with the same generous bound; for a thread beside the main one.
    bool WaitForHit(const std::string& path) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return hits[path] > 0; });
    }

    // Network I/O: pumps the main thread until done() holds, with a generous bound against a hung test.
    template <class Done>
    static bool PumpUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Engine::MainThread::Pump();
            std::this_thread::yield();
        }
        return done();
    }

private:
    struct Answered {
        std::string body;
        int status = 200;
    };

    void Serve(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        ++hits[request.path];
        changed.notify_all();
        changed.wait(lock, [&] { return stopping || !held[request.path]; });
        if (const auto found = truncated.find(request.path); found != truncated.end()) {
            const std::string partial = found->second;
            response.set_content_provider(partial.size() + 100, "application/octet-stream",
                                          [partial](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write(partial.data(), partial.size());
                                              return false;
                                          });
            return;
        }
        const auto found = answers.find(request.path);
        if (found == answers.end()) {
            response.status = 404;
            response.set_content("no such file", "text/plain");
            return;
        }
        response.status = found->second.status;
        response.set_content(found->second.body, "application/octet-stream");
    }

    httplib::Server server;
    int port = 0;
    std::thread listener;
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    std::map<std::string, Answered> answers;
    std::map<std::string, bool> held;
    std::map<std::string, std::string> truncated;
    std::map<std::string, int> hits;
};
