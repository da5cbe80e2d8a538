#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TaskCompletionSource.h"
#include "lib/Json.h"
#include "platform/analytics/IEventLogServer.h"

namespace Velmora {

// The game server as the event log sees it: the test completes the handshake, scripts the answers (true: the
// server took the events) and reads every body posted.
class FakeEventLogServer : public IEventLogServer {
public:
    Engine::TaskCompletionSource<> Handshake;
    std::string StoredToken = "token-1";
    // Answers in turn, then DefaultAnswer; with HoldAnswers the uploads wait in Held until the test answers.
    std::deque<bool> Answers;
    bool DefaultAnswer = true;
    bool HoldAnswers = false;
    std::vector<Engine::TaskCompletionSource<bool>> Held;
    std::vector<std::string> Bodies;

    Engine::Task<void> WaitForHandshake() override { return Handshake.Task(); }

    Engine::Task<bool> PostEvents(std::string_view body) override {
        Bodies.emplace_back(body);
        const Engine::TaskCompletionSource<bool> answer;
        if (HoldAnswers) {
            Held.push_back(answer);
        } else {
            const bool taken = Answers.empty() ? DefaultAnswer : Answers.front();
            if (!Answers.empty())
                Answers.pop_front();
            answer.SetResult(taken);
        }
        return answer.Task();
    }

    std::string Token() const override { return StoredToken; }

    // The events of each body, as the server reads them.
    std::vector<Lib::Json> Batch(size_t index) const {
        const Lib::Json body = Lib::ParseJsonOrThrow(Bodies.at(index));
        return body.at("events").get<std::vector<Lib::Json>>();
    }
    std::vector<std::string> BatchNames(size_t index) const {
        std::vector<std::string> names;
        for (const Lib::Json& event : Batch(index))
            names.push_back(event.at("name").get<std::string>());
        return names;
    }
};

} // namespace Velmora
