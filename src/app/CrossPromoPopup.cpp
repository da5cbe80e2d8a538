/*
 * Handles the two answers to the invitation and fits the panel to the screen's orientation. Both
 * answers end in Close, which lets only the first call through, closes the screen and then runs
 * the intent's callback.
 */
#include "app/CrossPromoPopup.h"

#include <exception>
#include <string>

#include "app/common/SolitaireAnalytics.h"
#include "app/common/SolitaireAnalyticsEvents.h"
#include "engine/Log.h"
#include "engine/OpenURL.h"
#include "engine/PlayerPrefs.h"
#include "ui/ScreenManager.h"

int CrossPromoPopup::ClicksCount() { return Engine::PlayerPrefs::GetInt(clicksCountPrefsKey); }

void CrossPromoPopup::OnAcceptClick() {
    // A second tap while the popup animates out would open the page twice.
    if (isClosing)
        return;
    try {
        const int clicks = ClicksCount() + 1;
        Engine::PlayerPrefs::SetInt(clicksCountPrefsKey, clicks);
        SolitaireAnalytics::TrackEvent(SolitaireAnalyticsEvents::CrossPromoClick, "count", std::to_string(clicks));
        // The address comes from the server.
        Engine::OpenOutsideURL(Intent() ? Intent()->Url : std::string());
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
    Close();
}

void CrossPromoPopup::Close() {
    if (isClosing)
        return;
    // Set before the base class closes, so that a call arriving during the closing returns at the
    // check above.
    isClosing = true;
    UIScreen::Close();
    if (Intent() && Intent()->Callback)
        Intent()->Callback();
}

void CrossPromoPopup::Start() {
    // Read before following the screen, because ApplyOrientation restores this scale whenever the
    // screen is not landscape.
    if (mainContainer)
        originalScale = mainContainer->LocalScale;
    screenChanged = Velmora::ScreenManager::Follow("CrossPromoPopup", [this] { ApplyOrientation(); });
}

void CrossPromoPopup::ApplyOrientation() {
    const auto* screens = Velmora::ScreenManager::Instance();
    if (mainContainer)
        mainContainer->LocalScale = screens && screens->IsLandscapeOrientation() ? scaleInLandscapeMode : originalScale;
}
