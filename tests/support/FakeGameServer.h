#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LoopbackListener.h"

#include "lib/Sha256.h"

// A loopback stand-in for the game server on a kernel-chosen port. Each path answers from its queue of scripted
// answers, then with its default (404 for a path never scripted). Every request is recorded. A held path accepts
// the request and answers only once released (or when the server stops). With a signature key set, "/api/v4/save"
// checks the save signature the way the real server does and refuses a wrong one with 403.
class FakeGameServer : public LoopbackListener {
public:
    struct Answer {
        int status = 200;
        std::string body = "{}";
    };

    struct Received {
        std::string method;
        std::string path;
        std::string query;
        httplib::Headers headers;
        std::string body;

        std::string Header(const std::string& name) const {
            const auto found = headers.find(name);
            return found == headers.end() ? std::string() : found->second;
        }
        nlohmann::ordered_json Json() const { return nlohmann::ordered_json::parse(body, nullptr, false); }
    };

    static constexpr const char* SavePath = "/api/v4/save";

    FakeGameServer() {
        Listen([this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
    }

    ~FakeGameServer() { StopListening(); }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port()); }

    // Answers used once each, in order, before the default.
    void Enqueue(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex);
        queued[path].push_back(std::move(answer));
    }
    void SetDefault(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex);
        defaults[path] = std::move(answer);
    }
    void SetSignatureKey(std::string key) {
        std::lock_guard lock(mutex);
        signatureKey = std::move(key);
    }

    std::vector<Received> Requests() const {
        std::lock_guard lock(mutex);
        return received;
    }
    std::vector<Received> Requests(const std::string& path) const {
        std::lock_guard lock(mutex);
        std::vector<Received> matching;
        std::copy_if(received.begin(), received.end(), std::back_inserter(matching),
                     [&](const Received& request) { return request.path == path; });
        return matching;
    }
    size_t Count(const std::string& path) const { return Requests(path).size(); }
    // Requests that arrived, including those still held.
    size_t Count() const {
        std::lock_guard lock(mutex);
        return received.size();
    }

    // The signature the server expects over the save of a body with these members.
    static std::string ExpectedSaveSignature(const std::string& key, const std::string& save,
                                             const std::string& token) {
        return Lib::ToHex(Lib::HmacSha256(key, "save=" + save + "&synchronize=false&token=" + token));
    }

private:
    void Serve(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        Received entry{request.method, request.path, {}, request.headers, request.body};
        for (const auto& [name, value] : request.params)
            entry.query += (entry.query.empty() ? "" : "&") + name + "=" + value;
        received.push_back(std::move(entry));
        WaitWhileHeld(lock, request.path);
        if (stopping)
            return;
        if (request.path == SavePath && !signatureKey.empty() && !SignatureMatches(request.body)) {
            Reply(response, {403, R"({"code":4030,"message":"signature mismatch"})"});
            return;
        }
        if (auto found = queued.find(request.path); found != queued.end() && !found->second.empty()) {
            const Answer answer = found->second.front();
            found->second.pop_front();
            Reply(response, answer);
            return;
        }
        const auto found = defaults.find(request.path);
        Reply(response,
              found == defaults.end() ? Answer{404, R"({"code":404,"message":"no such path"})"} : found->second);
    }

    bool SignatureMatches(const std::string& body) const {
        const auto json = nlohmann::json::parse(body, nullptr, false);
        if (!json.is_object() || !json.contains("save") || !json.contains("signature") || !json.contains("token") ||
            !json["save"].is_string() || !json["signature"].is_string() || !json["token"].is_string())
            return false;
        return json["signature"].get<std::string>() ==
               ExpectedSaveSignature(signatureKey, json["save"].get<std::string>(), json["token"].get<std::string>());
    }

    static void Reply(httplib::Response& response, const Answer& answer) {
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    }

    std::map<std::string, std::deque<Answer>> queued;
    std::map<std::string, Answer> defaults;
    std::string signatureKey;
    std::vector<Received> received;
};
