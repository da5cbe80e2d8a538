#pragma once

#include <string_view>

#include "engine/CallbackList.h"

namespace Velmora {

// The player's stored GDPR consent. Written by the consent popups, read and followed by the ad manager.
class DataRegulationsManager {
public:
    static constexpr std::string_view GDPRConsentStatusPrefsKey = "VMR_AdManager_GDPRConsentStatus";

    Engine::CallbackList<bool> GDPRConsentStatusChanged;

    bool HasGDPRConsentStatus() const;
    // The stored integer equals 1.
    bool GDPRConsentStatus() const;
    // Stores 1 or 0, then raises GDPRConsentStatusChanged; the preference store saves it in its own time.
    void SetGDPRConsentStatus(bool consent);
};

} // namespace Velmora
