#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <string>
#include <vector>

#include "FakeGameServer.h"
#include "RecordsBenchSupport.h"
#include "engine/MainThread.h"
#include "engine/WebRequest.h"
#include "platform/network/EngineHttpClient.h"
#include "platform/network/GameServerMessages.h"

namespace {

using namespace Velmora;

// The init handshake as a device sends it.
InitCallRequest Handshake() {
    InitCallRequest request;
    request.Token = "5f0c3a1e9b2d4c7f8e6a0b1c2d3e4f50";
    request.OperatingSystem = "Android OS 14 / API-34";
    request.LanguageCode = "en-US";
    request.DeviceId = "3f2a9c4e-7b1d-4e8a-9c6f-2d5b8e1a4c7f";
    request.DeviceModel = "Pixel 8";
    request.AppVersion = "1.0.0";
    request.Screen = {1080, 2400, 420};
    request.UtcOffset = "02:00:00";
    request.SessionNumber = 12;
    request.InstalledApps = {"com.example.sudoku", "com.example.mahjong"};
    request.CustomAttributes = {{"cohort", "b"}};
    request.BuildVariant = "default";
    request.RamCapacity = 7812;
    return request;
}

// An answer with a token, a remote configuration of a few dozen settings, the configs and the cloud progress.
std::string HandshakeAnswer() {
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (int i = 0; i < 40; ++i)
        settings["setting_" + std::to_string(i)] =
            i % 2 == 0 ? nlohmann::ordered_json(i) : nlohmann::ordered_json("value " + std::to_string(i));
    const nlohmann::ordered_json answer{
        {"token", "5f0c3a1e9b2d4c7f8e6a0b1c2d3e4f50"},
        {"account", {{"public_id", "A1B2C3"}}},
        {"settings", settings},
        {"data_regulations", {{"gdpr", true}}},
        {"debug", {{"enabled", false}}},
        {"configs", {{"localization", {{"url", "https://cdn.example.com/localization.csv"}}}}},
        {"progress", {{"version", 42}}}};
    return answer.dump();
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Main-thread cost of one game-server round trip to a server on loopback: the body written from the request,
// the exchange run by the engine's web request from Pump, the answer read into its type. Counted on the main
// thread's own CPU clock, so neither the server's thread nor the time the main thread sleeps waiting for the
// answer's bytes (in curl's poll) counts: only what the game's thread spends, which is what a frame pays.
void BM_GameServerRoundTrip(benchmark::State& state) {
    FakeGameServer server;
    const std::string path = ServerPaths::Api(ServerPaths::Init);
    server.SetDefault(path, {200, HandshakeAnswer()});
    EngineHttpClient client(server.BaseUrl());
    const InitCallRequest request = Handshake();
    std::vector<double> samples;
    bool answered = true;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        const auto call = client.SendAsync<InitCallResponse, GameServerErrorResponse>(path, HttpMethod::Post, request);
        while (!call.IsCompleted()) {
            Engine::WebRequest::WaitForActivity(std::chrono::milliseconds(100));
            Engine::MainThread::Pump();
        }
        const double seconds = ThreadCpuSeconds() - start;
        answered = answered && call.Result().IsSuccessful();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e6);
    }
    if (!answered)
        state.SkipWithError("a round trip did not end in a read answer");
    state.counters["median_cpu_us"] = RecordsBench::Percentile(samples, 0.5);
    state.counters["p90_cpu_us"] = RecordsBench::Percentile(samples, 0.9);
}
BENCHMARK(BM_GameServerRoundTrip)->Iterations(2'000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
