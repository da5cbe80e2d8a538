#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/TaskCompletionSource.h"
#include "platform/network/HttpClient.h"

// An in-memory game-server client: every call is recorded and answered from the queue, or left unanswered
// while the queue is empty (Answer completes the oldest unanswered call).
class ScriptedHttpClient : public Velmora::IHttpClient {
public:
    struct Sent {
        std::string path;
        Velmora::HttpMethod method;
        std::string body;
    };

    // Calls still unanswered end cancelled, so that nothing waits on a client that is gone.
    ~ScriptedHttpClient() override {
        for (const auto& call : waiting)
            call.TrySetCanceled();
    }

    Engine::Task<Velmora::RawResponse> SendRawAsync(std::string path, Velmora::HttpMethod method,
                                                    std::string postContent, bool) override {
        sent.push_back({std::move(path), method, std::move(postContent)});
        waiting.emplace_back();
        Engine::Task<Velmora::RawResponse> answer = waiting.back().Task();
        if (!queued.empty()) {
            Answer(queued.front());
            queued.pop_front();
        }
        return answer;
    }

    // An answer for the next call, or for the oldest call still waiting.
    void Enqueue(Velmora::RawResponse response) {
        if (waiting.empty())
            queued.push_back(std::move(response));
        else
            Answer(std::move(response));
    }
    static Velmora::RawResponse Ok(Lib::Json body) {
        Velmora::RawResponse response;
        response.StatusCode = Velmora::StatusCode::Completed;
        response.HttpStatusCode = 200;
        response.Data = std::move(body);
        return response;
    }

    std::vector<Sent> sent;

private:
    void Answer(Velmora::RawResponse response) {
        const Engine::TaskCompletionSource<Velmora::RawResponse> oldest = waiting.front();
        waiting.pop_front();
        oldest.SetResult(std::move(response));
    }

    std::deque<Engine::TaskCompletionSource<Velmora::RawResponse>> waiting;
    std::deque<Velmora::RawResponse> queued;
};
