/*
 * Keeps the consent as an integer preference, where a missing key means never answered.
 */
#include "platform/core/DataRegulationsManager.h"

#include "engine/PlayerPrefs.h"

namespace Velmora {

bool DataRegulationsManager::HasGDPRConsentStatus() const {
    return Engine::PlayerPrefs::HasKey(GDPRConsentStatusPrefsKey);
}

bool DataRegulationsManager::GDPRConsentStatus() const {
    // Gives false both for a refusal and for no answer; HasGDPRConsentStatus tells them apart.
    return Engine::PlayerPrefs::GetInt(GDPRConsentStatusPrefsKey, 0) == 1;
}

void DataRegulationsManager::SetGDPRConsentStatus(bool consent) {
    Engine::PlayerPrefs::SetInt(GDPRConsentStatusPrefsKey, consent ? 1 : 0);
    GDPRConsentStatusChanged.Raise(consent);
}

} // namespace Velmora
