#pragma once

namespace Velmora {

// The reward inbox. Rewards arrive only with a server handshake, and this build has no server client, so there
// is nothing to fetch or acknowledge yet.
class RewardsManager {
public:
    virtual ~RewardsManager() = default;

    virtual void Init() {}
};

} // namespace Velmora
