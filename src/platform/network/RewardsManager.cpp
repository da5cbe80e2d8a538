/*
 * Moves rewards between server and game in two flows that share unreportedIds. A handshake
 * triggers a fetch, whose items go through AddReward to the game's callback; ConsumeRewards stores
 * the granted ids and starts a single sending loop that drops them once the server accepts. Init
 * must run before ConsumeRewards, which would otherwise overwrite the stored ids with only the new
 * ones.
 */
#include "platform/network/RewardsManager.h"

#include <algorithm>

#include "engine/FireAndForget.h"
#include "engine/PlayerPrefs.h"
#include "platform/network/GameServer.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {

namespace {

bool Contains(const std::vector<int64_t>& ids, int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

RewardsManager::RewardsManager(std::function<GameServer&()> gameServer, RetryCooldown retryCooldown)
    : gameServer(std::move(gameServer)), retryCooldown(std::move(retryCooldown)) {}

RewardsManager::~RewardsManager() { lifetime.Cancel(); }

void RewardsManager::Init() {
    // Loaded before registering, since a handshake already done may lead straight to AddReward,
    // which compares against these ids.
    unreportedIds = PlayerPrefsEx::GetObject(ConsumedIdsPrefsKey, std::vector<int64_t>());
    initCallHandler =
        gameServer().RegisterInitCallHandler([this](const InitCallResponse& answer) { HandleInitCall(answer); });
}

void RewardsManager::ConsumeRewards(const UserReward& reward) { ConsumeRewards(std::vector<int64_t>{reward.Id}); }

void RewardsManager::ConsumeRewards(const std::vector<int64_t>& ids) {
    unreportedIds.insert(unreportedIds.end(), ids.begin(), ids.end());
    // Stored before sending, so a restart during the call still knows what was granted.
    StoreUnreportedIds();
    ConsumeLoop();
}

void RewardsManager::HandleInitCall(const InitCallResponse&) { Engine::FireAndForget(FetchRewards()); }

Engine::Task<void> RewardsManager::FetchRewards() {
    const Engine::CancellationToken alive = lifetime.Token();
    const auto response = co_await gameServer().Call<UnconsumedResponse>(std::string(ServerPaths::RewardsUnconsumed),
                                                                         UnconsumedRequest{});
    if (alive.IsCancellationRequested() || !response.IsSuccessful() || response.Data->items.empty())
        co_return;
    for (const UserReward& item : response.Data->items)
        AddReward(item);
    // Runs even if no item was offered: one skipped because its id waits here still has to be
    // acknowledged.
    ConsumeLoop();
}

// While id 7 waits to be acknowledged the server may still list it with status 0; skipping it
// keeps the game from granting it twice.
void RewardsManager::AddReward(const UserReward& reward) {
    if (reward.status != 0 || Contains(unreportedIds, reward.Id))
        return;
    if (RewardReceived)
        RewardReceived(reward);
}

void RewardsManager::ConsumeLoop() {
    if (consumeLoopActive)
        return;
    // Set before the start: with nothing to send the routine may finish at once, and its reset
    // must come last.
    consumeLoopActive = true;
    Engine::FireAndForget(RunConsumeLoop());
}

Engine::Task<void> RewardsManager::RunConsumeLoop() {
    const Engine::CancellationToken alive = lifetime.Token();
    try {
        co_await SendUnreportedIds(alive);
    } catch (...) {
        // A game server that went away cancels its calls; the next grant or handshake starts a new loop.
        if (!alive.IsCancellationRequested())
            consumeLoopActive = false;
        throw;
    }
    // After cancellation the manager may be destroyed, so only the local token is touched.
    if (!alive.IsCancellationRequested())
        consumeLoopActive = false;
}

Engine::Task<void> RewardsManager::SendUnreportedIds(Engine::CancellationToken alive) {
    int failures = 0;
    while (!unreportedIds.empty()) {
        // A copy, because the list can grow during the call. With 4 and 9 sent and 12 granted
        // meanwhile, only 12 remains.
        const std::vector<int64_t> sent = unreportedIds;
        ConsumeCallRequest request;
        request.UserRewardIds = sent;
        const auto response = co_await gameServer().LoggedCall<GameServerEmptyResponse>(
            std::string(ServerPaths::RewardsConsume), std::move(request));
        if (alive.IsCancellationRequested())
            co_return;
        if (response.IsSuccessful()) {
            failures = 0;
            // Ids granted while the call was under way go with the next pass.
            std::erase_if(unreportedIds, [&](int64_t id) { return Contains(sent, id); });
            StoreUnreportedIds();
            continue;
        }
        // Waits 10 seconds after the first failure, 20 after the second, up to 180 from the
        // eighteenth on; a success starts again at 10.
        co_await retryCooldown(10.0f * static_cast<float>(failures) + 10.0f, 180.0f, alive);
        if (alive.IsCancellationRequested())
            co_return;
        ++failures;
    }
}

void RewardsManager::StoreUnreportedIds() const {
    PlayerPrefsEx::SetObject(ConsumedIdsPrefsKey, unreportedIds);
    Engine::PlayerPrefs::Save();
}

} // namespace Velmora
