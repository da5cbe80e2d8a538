#pragma once

#include "LoopbackListener.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

// A loopback HTTP server on an ephemeral port for download tests: fixed bodies by path, a request count by path,
// and paths held open until the test releases them.
class LoopbackServer : public LoopbackListener {
public:
    LoopbackServer() {
        Listen([this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
    }

    ~LoopbackServer() { StopListening(); }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(Port()) + path; }

    void Answer(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex);
        answers[path] = {std::move(body), status};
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

    // Blocks until the path has been asked for, with a generous bound; for a thread beside the main one.
    bool WaitForHit(const std::string& path) {
        std::unique_lock lock(mutex);
        return hit.wait_for(lock, std::chrono::seconds(30), [&] { return hits[path] > 0; });
    }

private:
    struct Answered {
        std::string body;
        int status = 200;
    };

    void Serve(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        ++hits[request.path];
        hit.notify_all();
        WaitWhileHeld(lock, request.path);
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

    std::map<std::string, Answered> answers;
    std::map<std::string, std::string> truncated;
    std::map<std::string, int> hits;
    std::condition_variable hit;
};
