#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/GameServerConfig.h"

namespace Velmora {

// The game server as far as a build without the server client goes: it checks the configuration it is given,
// keeps the installation's ids and the force-update mark, and talks to no server.
class GameServer {
public:
    static constexpr std::string_view TokenPrefsKey = "VMR_GameServer_Token";
    static constexpr std::string_view InstallIdPrefsKey = "VMR_GameServer_InstallId";
    static constexpr std::string_view ExternalIdPrefsKey = "VMR_GameServer_ExternalId";
    static constexpr std::string_view ForceUpdatePrefsKey = "VMR_GameServer_ForceUpdate";

    virtual ~GameServer() = default;

    // Refuses, with an error line, a missing configuration, one without an app id and one whose active
    // environment has no absolute server address.
    virtual void Init(std::optional<GameServerConfig> config);
    const std::optional<GameServerConfig>& Config() const { return config; }
    // True once Init started the handshake loop, the only way remote settings arrive; this build starts none.
    virtual bool HandshakeStarted() const { return false; }

    // Empty until an install handshake stored one.
    std::string Token() const;
    // Each a new GUID, made and stored on first read.
    std::string InstallId() const;
    // Also the user id of the attribution, ad and crash services.
    std::string ExternalId() const;

    // True while the version the server declared unsupported is the running one.
    bool ShowForceUpdatePopup() const;
    // True marks the running version unsupported; false clears the mark.
    void SetShowForceUpdatePopup(bool show);

private:
    std::optional<GameServerConfig> config;
};

} // namespace Velmora
