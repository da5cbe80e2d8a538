#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/TaskCompletionSource.h"
#include "lib/Json.h"
#include "platform/core/SDK.h"
#include "platform/network/GameServer.h"
#include "platform/network/HttpClient.h"

// A game-server client without a network that answers by path: the handshakes succeed at once with handshakeAnswer,
// every other path answers from its queue (then 404), and a held path keeps its answers until released. Every request
// is kept.
class ByPathHttpClient : public Velmora::IHttpClient {
public:
    struct Sent {
        std::string Path;
        Lib::Json Body;
    };
    // 0 is no answer at all.
    struct Answer {
        int Status = 200;
        std::string Body = "{}";
    };

    static inline const Lib::Json DefaultHandshakeAnswer = {{"token", "server-token"}};

    Lib::Json handshakeAnswer = DefaultHandshakeAnswer;
    std::vector<Sent> sent;

    void Enqueue(const std::string& path, Answer answer) { queued[path].push_back(std::move(answer)); }
    void Hold(const std::string& path) { held[path]; }
    // Answers the held requests of path, in order, and stops holding it.
    void Release(const std::string& path) {
        auto waiting = std::move(held[path]);
        held.erase(path);
        for (auto& request : waiting)
            request.TrySetResult(Next(path));
    }
    std::vector<Sent> SentTo(const std::string& path) const {
        std::vector<Sent> matching;
        for (const Sent& request : sent)
            if (request.Path == path)
                matching.push_back(request);
        return matching;
    }

    Engine::Task<Velmora::RawResponse> SendRawAsync(std::string path, Velmora::HttpMethod, std::string postContent,
                                                    bool) override {
        sent.push_back({path, Lib::ParseJson(postContent).value_or(nullptr)});
        Engine::TaskCompletionSource<Velmora::RawResponse> answer;
        if (path == Velmora::ServerPaths::Api(Velmora::ServerPaths::InstallInit) ||
            path == Velmora::ServerPaths::Api(Velmora::ServerPaths::Init))
            answer.TrySetResult(Response({200, handshakeAnswer.dump()}));
        else if (auto found = held.find(path); found != held.end())
            found->second.push_back(answer);
        else
            answer.TrySetResult(Next(path));
        return answer.Task();
    }

    // Makes a game server on this client, starts its handshake and installs it as the platform's.
    static std::shared_ptr<ByPathHttpClient> InstallServer(Lib::Json handshakeAnswer = DefaultHandshakeAnswer) {
        auto client = std::make_shared<ByPathHttpClient>();
        client->handshakeAnswer = std::move(handshakeAnswer);
        auto server = std::make_unique<Velmora::GameServer>(client);
        Velmora::GameServerConfig config;
        config.appId = "solitaire";
        config.stagingEnvironment.ServerUrl = "https://staging.example.com";
        server->Init(config);
        Velmora::SDK::SetGameServer(std::move(server));
        return client;
    }

private:
    Velmora::RawResponse Next(const std::string& path) {
        auto& answers = queued[path];
        if (answers.empty())
            return Response({404, R"({"code":404,"message":"no such path"})"});
        Answer next = answers.front();
        answers.pop_front();
        return Response(next);
    }

    // As the real client reads answers: a body below 400 as data, from 400 to 499 as the error, none from 500; a
    // blank body reads as an empty object.
    static Velmora::RawResponse Response(const Answer& answer) {
        Velmora::RawResponse response;
        response.HttpStatusCode = answer.Status;
        if (answer.Status == 0)
            return response;
        const bool blank = answer.Body.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
        const std::optional<Lib::Json> body = blank ? Lib::Json::object() : Lib::ParseJson(answer.Body);
        if (!body && answer.Status < 500)
            return response;
        response.StatusCode = Velmora::StatusCode::Completed;
        if (answer.Status < 400)
            response.Data = body;
        else if (answer.Status < 500)
            response.ErrorData = body;
        return response;
    }

    std::map<std::string, std::deque<Answer>> queued;
    std::map<std::string, std::vector<Engine::TaskCompletionSource<Velmora::RawResponse>>> held;
};
