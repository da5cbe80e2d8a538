#pragma once

#include <string>

#include "platform/base/Payload.h"

namespace Velmora {

// The attribution manager as its analytics tracker sees it.
class IAppsFlyerManager {
public:
    virtual ~IAppsFlyerManager() = default;
    // Starts the attribution SDK; called once, while the analytics facade starts.
    virtual void Init() = 0;
    virtual void SendEvent(const std::string& name, const StringPayload& values) = 0;
};

} // namespace Velmora
