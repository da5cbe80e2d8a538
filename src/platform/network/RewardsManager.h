#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/CancellationToken.h"
#include "engine/Task.h"
#include "platform/network/GameServerMessages.h"

namespace Velmora {

class GameServer;

// The reward inbox: after every successful handshake it fetches the rewards the server holds for the player and
// hands each new one to the game; the rewards the game granted are acknowledged to the server, retried until it
// takes them. The granted ids survive restarts. Main thread only.
class RewardsManager {
public:
    static constexpr std::string_view ConsumedIdsPrefsKey = "VMR_RewadsManager_ConsumedIds";

    // Waits min(seconds, maxSeconds) seconds or until cancelled; never faults.
    using RetryCooldown =
        std::function<Engine::Task<void>(float seconds, float maxSeconds, Engine::CancellationToken cancellation)>;

    RewardsManager(std::function<GameServer&()> gameServer, RetryCooldown retryCooldown);
    virtual ~RewardsManager();
    RewardsManager(const RewardsManager&) = delete;
    RewardsManager& operator=(const RewardsManager&) = delete;

    // Reads the ids still to acknowledge and listens to the handshakes, the one already done included.
    virtual void Init();

    // The game granted these rewards: they are acknowledged to the server.
    void ConsumeRewards(const UserReward& reward);
    void ConsumeRewards(const std::vector<int64_t>& ids);

    // A new reward for the game to grant; none is installed unless the game sets it.
    std::function<void(const UserReward&)> RewardReceived;

    // Fetches the unconsumed rewards, offers the new ones and acknowledges what waits.
    void HandleInitCall(const InitCallResponse& answer);
    // Offers the reward unless it is not new (status 0) or waits to be acknowledged already.
    void AddReward(const UserReward& reward);
    // Starts sending the waiting ids unless a loop already runs; ids added meanwhile go with its next pass.
    void ConsumeLoop();

private:
    Engine::Task<void> FetchRewards();
    Engine::Task<void> RunConsumeLoop();
    Engine::Task<void> SendUnreportedIds(Engine::CancellationToken alive);
    void StoreUnreportedIds() const;

    std::function<GameServer&()> gameServer;
    RetryCooldown retryCooldown;
    std::vector<int64_t> unreportedIds;
    bool consumeLoopActive = false;
    Engine::Subscription initCallHandler;
    // Cancelled on destruction: routines still running see it after every wait and stop.
    Engine::CancellationTokenSource lifetime;
};

} // namespace Velmora
