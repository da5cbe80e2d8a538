/*
 * Keeps logged events in memory and in a queue file, and uploads them to the game server in
 * batches. An event gets the next id, joins both queues and usually starts a task that waits for
 * the handshake and a batching delay, then runs the send loop. That loop removes a batch from both
 * queues only after the server accepted it. The log's own warnings join the memory queue alone, so
 * counts meant for the file leave them out. Init comes before any logging, as it restores the id
 * counter and the stored records.
 */
#include "platform/analytics/VelmoraAnalyticsTracker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/Delay.h"
#include "engine/FireAndForget.h"
#include "engine/PlayerPrefs.h"
#include "engine/WhenAny.h"
#include "lib/TextForms.h"
#include "platform/analytics/StatFileRecord.h"
#include "platform/base/Logger.h"
#include "platform/base/TypeName.h"

namespace Velmora {

namespace {

constexpr size_t RequestBuilderCapacity = 524288;
constexpr int64_t SlowSaveMilliseconds = 100;

std::string QueuePath() {
    return (std::filesystem::path(Engine::Application::PersistentDataPath()) /
            std::string(VelmoraAnalyticsTracker::QueueFileName))
        .string();
}

// The object payload wins when an event carries both kinds; with neither, the record's payload is
// written as null.
std::optional<Lib::Json> StatPayload(const Event& e) {
    if (e.PayloadObject)
        return Lib::Json(*e.PayloadObject);
    if (e.PayloadString)
        return Lib::Json(*e.PayloadString);
    return std::nullopt;
}

// The token between quotes, escaped so that no token can end the text early; plain tokens are unchanged.
std::string JsonStringContent(const std::string& text) {
    const std::string quoted = Lib::DumpCompact(Lib::Json(text));
    // Drops the quotes that the JSON writer put around the text, because Send writes its own.
    return quoted.substr(1, quoted.size() - 2);
}

} // namespace

VelmoraAnalyticsTracker::VelmoraAnalyticsTracker(Services services) : services(std::move(services)) {
    requestBuilder.reserve(RequestBuilderCapacity);
}

VelmoraAnalyticsTracker::~VelmoraAnalyticsTracker() {
    // Cancelled before the stop task completes: a coroutine woken by that task must already find
    // its token cancelled, or it would go on using the tracker.
    stopping.Cancel();
    stopped.TrySetResult();
}

void VelmoraAnalyticsTracker::Init() {
    if (!services.Server)
        throw std::invalid_argument("The event log has no game server to upload to");
    // The loop below only ever raises this: a stored counter of 10 and a record with id 12 give
    // 12, so the next event gets 13.
    eventCounter = Engine::PlayerPrefs::GetInt(EventCounterPrefsKey, 0);
    LoadQueue();
    // The preference file is written a moment after the queue file, so a killed process may leave stored
    // records with ids beyond the stored counter; no id is handed out twice.
    for (const Stat& stat : events)
        eventCounter = std::max(eventCounter, stat.Id);
    if (!QueueIsEmpty()) {
        // No handshake wait and no batching: what an earlier run left goes at once.
        sendLoopIsActive = true;
        Engine::FireAndForget(SendLoop());
    }
}

bool VelmoraAnalyticsTracker::QueueIsEmpty() const {
    // A lone warning counts as empty and is not uploaded by itself; it waits in memory until
    // another record joins it.
    return events.empty() || (events.size() == 1 && events.front().WarningEvent);
}

void VelmoraAnalyticsTracker::OpenQueue() {
    binaryQueue =
        std::make_unique<BinaryQueue>(services.GetBool("analytics_binary_queue_force_flush", true), QueuePath());
    Engine::PlayerPrefs::SetInt(BinaryQueueVersionPrefsKey, BinaryQueueVersion);
    binaryQueue->Initialize();
}

void VelmoraAnalyticsTracker::LoadQueue() {
    const double start = services.RealtimeSeconds();
    try {
        OpenQueue();
        binaryQueue->ForEach([this](BinaryReader& reader) { events.push_back(StatFileRecord::Decode(reader)); });
        QueueWarning("BinaryQueueLoaded", {{"time", std::to_string(MillisecondsSince(start))},
                                           {"count", std::to_string(events.size())},
                                           {"debug_data", binaryQueue->InitialDebugData}});
        Logger::LogVerbose(fmt::format("[VMRSDK][Analytics] Loaded {} events to queue", events.size()));
    } catch (const std::exception& error) {
        // One bad record makes the whole file untrustworthy: start again empty, with one report.
        events.clear();
        // Reported while the failed queue is still held, since the report takes its debug texts
        // from it; the reopened queue would describe itself instead.
        QueueExceptionWarning("Analytics_LoadQueue_Exception", error);
        try {
            if (binaryQueue)
                binaryQueue->Delete();
            OpenQueue();
        } catch (const std::exception& reopenError) {
            // A null queue is the memory-only state, in which GuardedSave does nothing.
            binaryQueue.reset();
            Logger::LogError(std::string("[VMRSDK][Analytics] Events are kept in memory only: ") + reopenError.what());
        }
    }
}

void VelmoraAnalyticsTracker::LogEventImplementation(const Event& e,
                                                     std::optional<Engine::Clock::UtcTime> customTimestamp) {
    const bool offline = services.Reachability() == Engine::NetworkReachability::NotReachable;
    std::optional<Lib::Json> payload = StatPayload(e);
    if (Logger::LogLevel() > LogLevel::Warning) {
        Logger::Log(fmt::format("[VMRSDK][Analytics] Event \"{}\" (\"{}\", \"{}\") offline: {}\n"
                                "[VMRSDK][Analytics] payload: {}",
                                e.Name, e.ArgumentType.value_or(""), e.ArgumentValue.value_or(""),
                                offline ? "True" : "False", payload ? Lib::DumpCompact(*payload) : "null"));
    }
    Stat stat;
    // Only a candidate until the record has proved writable; a dropped event returns before the
    // counter moves and so uses up no id.
    stat.Id = eventCounter + 1;
    stat.Name = e.Name;
    stat.GameType = e.GameType;
    stat.ScreenName = e.ScreenName;
    stat.ArgumentType = e.ArgumentType;
    stat.ArgumentValue = e.ArgumentValue;
    stat.Subgame = e.Subgame;
    stat.Payload = std::move(payload);
    stat.CreatedAt = Lib::FormatRoundTripDate(customTimestamp.value_or(Engine::Clock::UtcNow()));
    stat.AppVersion = Engine::Application::Version();
    stat.Offline = offline;
    stat.SessionNumber = services.SessionNumber();
    try {
        // Called for its check and its side effect: the text is kept in the record, so encoding
        // and uploading reuse it.
        stat.Json();
    } catch (const UnwritableStatError& error) {
        Logger::LogError(fmt::format("[VMRSDK][Analytics] Event dropped: {}", error.what()));
        return;
    }
    eventCounter = stat.Id;
    Engine::PlayerPrefs::SetInt(EventCounterPrefsKey, eventCounter);
    Enqueue(std::move(stat));
}

void VelmoraAnalyticsTracker::Enqueue(Stat stat) {
    const bool banner = stat.Name == BannerImpressionEvent;
    // Encoded before the move below empties the record.
    const std::string record = StatFileRecord::Encode(stat);
    // Added before the save, so that a failed save still leaves the event in memory, with the
    // warning about it queued behind.
    events.push_back(std::move(stat));
    GuardedSave([&record](BinaryQueue& queue) { queue.Add(record); });
    // A banner impression is stored but starts no upload; it leaves with the batch that a later
    // event or a running loop sends.
    if (banner || sendLoopIsActive)
        return;
    // Stays set through the handshake wait and the delay too, so events logged meanwhile join the
    // coming batch instead of starting a second loop over the same queue.
    sendLoopIsActive = true;
    Engine::FireAndForget(BatchThenSend());
}

bool VelmoraAnalyticsTracker::GuardedSave(const std::function<void(BinaryQueue&)>& change) {
    // Without a file there is nothing to fail, so this counts as saved and the send loop goes on
    // without a pause.
    if (!binaryQueue)
        return true;
    const double start = services.RealtimeSeconds();
    bool saved = true;
    try {
        change(*binaryQueue);
    } catch (const std::exception& error) {
        // From here on, until the next start, events live in memory only.
        QueueExceptionWarning("Analytics_SaveQueue_Exception", error);
        try {
            binaryQueue->Delete();
        } catch (const std::exception&) {
            // The file goes with the next start's failed load instead.
        }
        // Dropped after the report above has read its debug texts and after the file was deleted,
        // so later changes skip the file.
        binaryQueue.reset();
        saved = false;
    }
    const int64_t milliseconds = MillisecondsSince(start);
    if (Logger::LogLevel() >= LogLevel::Verbose)
        Logger::LogVerbose(
            fmt::format("[VMRSDK][Analytics] Saving {} event queue took {} ms", events.size(), milliseconds));
    // The time covers the failure handling as well as the change itself; exactly 100 ms is not
    // reported.
    if (milliseconds > SlowSaveMilliseconds) {
        QueueWarning("Analytics_SaveQueue_TooMuchTime",
                     {{"ms", std::to_string(milliseconds)}, {"event_count", std::to_string(events.size())}});
    }
    return saved;
}

void VelmoraAnalyticsTracker::QueueWarning(const std::string& name, const StringPayload& payload) {
    // The insertion fails for a name already reported, so a fault that repeats with every save
    // adds one warning and not thousands.
    if (!reportOncePerSession.insert(name).second)
        return;
    Stat warning;
    warning.Name = name;
    warning.Payload = Lib::Json(payload);
    warning.CreatedAt = Lib::FormatRoundTripDate(Engine::Clock::UtcNow());
    warning.AppVersion = Engine::Application::Version();
    // Marks the record as absent from the file; the send loop relies on it when it counts what to
    // dequeue.
    warning.WarningEvent = true;
    events.push_back(std::move(warning));
}

void VelmoraAnalyticsTracker::QueueExceptionWarning(const std::string& name, const std::exception& error) {
    QueueWarning(name, {{"exception", FullTypeName(typeid(error))},
                        {"exception_message", error.what()},
                        {"event_count", std::to_string(events.size())},
                        // The language keeps no stack trace with an exception.
                        {"stack_trace", ""},
                        {"debug_data", binaryQueue ? binaryQueue->GetDebugData() : ""},
                        {"debug_data_dequeue", binaryQueue ? binaryQueue->DequeueDebugData : ""},
                        {"debug_data_init", binaryQueue ? binaryQueue->InitialDebugData : ""},
                        {"bq_version", std::to_string(BinaryQueueVersion)}});
}

int VelmoraAnalyticsTracker::BatchingDelayMilliseconds() const {
    // Measured from zero, this is the whole clock reading. With the default settings an event at
    // 19.9 seconds waits 2000 ms, and one at 20 seconds waits 15000 ms.
    const int64_t sinceStart = MillisecondsSince(0);
    return sinceStart < services.GetInt("analytics_batching_startup_duration", 20000)
               ? services.GetInt("analytics_batching_delay_startup", 2000)
               : services.GetInt("analytics_batching_delay", 15000);
}

int64_t VelmoraAnalyticsTracker::MillisecondsSince(double startSeconds) const {
    // Rounds down, so 0.1009 seconds counts as 100 ms.
    return static_cast<int64_t>(std::floor((services.RealtimeSeconds() - startSeconds) * 1000));
}

// Returns for either reason without saying which, so callers check their token before they go on.
Engine::Task<void> VelmoraAnalyticsTracker::UntilDoneOrStopped(const Engine::Task<void>& task) const {
    return Engine::WhenAny(task, stopped.Task());
}

Engine::Task<void> VelmoraAnalyticsTracker::BatchThenSend() {
    // A copy in the coroutine's own frame, so it can be checked after a wait even when the tracker
    // is gone by then.
    const Engine::CancellationToken token = stopping.Token();
    const double waitStart = services.RealtimeSeconds();
    co_await UntilDoneOrStopped(services.Server->WaitForHandshake());
    if (token.IsCancellationRequested())
        co_return;
    const int64_t waited = MillisecondsSince(waitStart);
    // The handshake wait counts towards the batching delay: of 2000 ms, 500 already waited leave
    // 1500, and 3000 leave none.
    const int64_t delay = std::max<int64_t>(BatchingDelayMilliseconds() - waited, 0);
    co_await Engine::Delay(static_cast<int>(delay), token);
    co_await SendLoop();
}

Engine::Task<void> VelmoraAnalyticsTracker::SendLoop() {
    const Engine::CancellationToken token = stopping.Token();
    while (!QueueIsEmpty()) {
        // Fixed before the wait. Events logged during the upload are appended behind the batch, so
        // the first count records are still the ones sent.
        const size_t count = std::min(events.size(), MaxBatchSize);
        Logger::LogVerbose(fmt::format("[VMRSDK][Analytics] Sending {} events to server", count));
        bool sent = false;
        try {
            // The span is read only while Send builds the request, before any wait; a later append
            // may move the records in memory.
            co_await Send(std::span<const Stat>(events.data(), count));
            sent = true;
        } catch (const std::exception&) {
            // The records stay queued for the next try.
        }
        // Comes before any member is touched again, as the wait may have ended because the tracker
        // is being destroyed.
        if (token.IsCancellationRequested())
            co_return;
        if (sent) {
            const auto batchEnd = events.begin() + static_cast<std::ptrdiff_t>(count);
            // Warnings never reached the file.
            const auto stored = static_cast<int32_t>(
                std::count_if(events.begin(), batchEnd, [](const Stat& stat) { return !stat.WarningEvent; }));
            // Memory first, then the file, which holds the same records in the same order without
            // the warnings: a batch of five with one warning dequeues four.
            events.erase(events.begin(), batchEnd);
            // A failed save also leads to the pause below, although the batch was delivered and is
            // not sent again.
            sent = GuardedSave([stored](BinaryQueue& queue) { queue.Dequeue(stored); });
        }
        if (!sent)
            co_await Engine::Delay(FailurePauseMilliseconds, token);
    }
    // No wait lies between the empty check and this line, so an event logged during a wait is seen
    // by the loop, and one logged later starts a new task.
    sendLoopIsActive = false;
}

// Not a coroutine itself: the whole body is built during the call, and only the upload is waited
// for.
Engine::Task<void> VelmoraAnalyticsTracker::Send(std::span<const Stat> records) {
    const bool wifi = services.Reachability() != Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    // Emptied and refilled for each request, which is sound because a single loop sends one batch
    // at a time.
    requestBuilder.clear();
    requestBuilder += "{ \"wifi\" : ";
    requestBuilder += wifi ? "true" : "false";
    requestBuilder += ", \"token\" : \"";
    requestBuilder += JsonStringContent(services.Server->Token());
    requestBuilder += "\", \"events\" : [";
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0)
            requestBuilder += ", ";
        requestBuilder += records[i].Json();
    }
    requestBuilder += "] }";
    return Upload(requestBuilder);
}

Engine::Task<void> VelmoraAnalyticsTracker::Upload(std::string_view body) {
    const Engine::CancellationToken token = stopping.Token();
    const Engine::Task<bool> posted = services.Server->PostEvents(body);
    co_await UntilDoneOrStopped(posted);
    // Checked before the result is read, since after a stop the post may still be unfinished.
    if (token.IsCancellationRequested())
        co_return;
    // Turns a refusal into an exception, which the send loop catches to keep the batch and retry
    // after its pause.
    if (!posted.Result())
        throw std::runtime_error("Failed to send events to server");
}

} // namespace Velmora
