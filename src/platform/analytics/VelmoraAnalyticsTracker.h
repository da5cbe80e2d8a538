#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CancellationToken.h"
#include "engine/Clock.h"
#include "engine/SystemInfo.h"
#include "engine/Task.h"
#include "engine/TaskCompletionSource.h"
#include "platform/analytics/AnalyticsTracker.h"
#include "platform/analytics/IEventLogServer.h"
#include "platform/analytics/Stat.h"
#include "platform/storage/BinaryQueue.h"

namespace Velmora {

// The maker's own event log: every event becomes a Stat, kept in memory and at once in the queue file, so it
// survives a restart until the game server took it. Uploads wait for the handshake, gather events behind a
// short delay, go in batches of at most 50 and pause 30 s after a failure. Main thread only.
class VelmoraAnalyticsTracker : public AnalyticsTracker {
public:
    static constexpr int32_t BinaryQueueVersion = 8;
    static constexpr std::string_view QueueFileName = "vmr_analytics_binary_queue";
    static constexpr std::string_view EventCounterPrefsKey = "VMR_Analytics_EventCounter";
    static constexpr std::string_view BinaryQueueVersionPrefsKey = "VMRAnalytics_BinaryQueueVersion";
    static constexpr size_t MaxBatchSize = 50;
    static constexpr int FailurePauseMilliseconds = 30000;
    // Stored and sent, but never the reason for an upload of its own.
    static constexpr std::string_view BannerImpressionEvent = "Ad_Impression_Banner";

    // What the log reads from services above it; the start-up wires them.
    struct Services {
        std::shared_ptr<IEventLogServer> Server;
        std::function<int32_t()> SessionNumber = [] { return 0; };
        // The remote settings, each with the caller's default.
        std::function<int32_t(std::string_view key, int32_t defaultValue)> GetInt =
            [](std::string_view, int32_t defaultValue) { return defaultValue; };
        std::function<bool(std::string_view key, bool defaultValue)> GetBool = [](std::string_view, bool defaultValue) {
            return defaultValue;
        };
        std::function<Engine::NetworkReachability()> Reachability = &Engine::SystemInfo::InternetReachability;
        // Seconds since the process started; also times the file work.
        std::function<double()> RealtimeSeconds = &Engine::Clock::RealtimeSinceStartup;
    };

    explicit VelmoraAnalyticsTracker(Services services);
    // Ends the loops at their next step.
    ~VelmoraAnalyticsTracker() override;

    // Loads what an earlier run left in the queue file and, when there is any, sends it at once. Throws
    // std::invalid_argument without a server.
    void Init() override;

    // True with nothing in memory, or only one record that is a warning.
    bool QueueIsEmpty() const;

protected:
    void LogEventImplementation(const Event& e, std::optional<Engine::Clock::UtcTime> customTimestamp) override;
    // One upload of the records; faults when the server did not take them. The records are read before the
    // first wait.
    virtual Engine::Task<void> Send(std::span<const Stat> records);

private:
    void LoadQueue();
    void OpenQueue();
    void Enqueue(Stat stat);
    // Runs a change of the queue file; a failure drops the file for the process. False on failure.
    bool GuardedSave(const std::function<void(BinaryQueue&)>& change);
    // Memory only, and only the first of each name in a process.
    void QueueWarning(const std::string& name, const StringPayload& payload);
    void QueueExceptionWarning(const std::string& name, const std::exception& error);

    Engine::Task<void> BatchThenSend();
    Engine::Task<void> SendLoop();
    Engine::Task<void> Upload(std::string_view body);
    int BatchingDelayMilliseconds() const;
    int64_t MillisecondsSince(double startSeconds) const;
    // Completes with the task or when the tracker goes, whichever comes first.
    Engine::Task<void> UntilDoneOrStopped(const Engine::Task<void>& task) const;

    Services services;
    std::vector<Stat> events;
    std::unique_ptr<BinaryQueue> binaryQueue;
    int32_t eventCounter = 0;
    bool sendLoopIsActive = false;
    std::string requestBuilder;
    std::set<std::string, std::less<>> reportOncePerSession;

    Engine::CancellationTokenSource stopping;
    Engine::TaskCompletionSource<> stopped;
};

} // namespace Velmora
