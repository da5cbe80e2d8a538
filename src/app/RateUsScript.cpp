/*
 * Decides from one stored count whether to ask for a rating: zero and up is still counting,
 * negative means the prompt has been shown.
 */
#include "app/RateUsScript.h"

#include <string>

#include "app/SettingsLinks.h"
#include "engine/Localization.h"
#include "gamedata/Preferences.h"
#include "platform/native/NativeReviewRequest.h"

namespace {

// The count at which an unforced call shows the prompt; below it calls only count.
constexpr int32_t ShowAfterCount = 2;

} // namespace

bool RateUsScript::ShowIfNeeded(std::function<void()> completed, bool forced) {
    auto& preferences = Solitaire::Persistence::Preferences::Instance();
    const int32_t count = preferences.WinsSinceRateUsRequest();
    if (!forced && count < 0)
        return false;
    // Starting from 0, three unforced calls store 1, 2 and 3; the fourth reads 3 and goes on to
    // the prompt.
    if (!forced && count <= ShowAfterCount) {
        preferences.SetWinsSinceRateUsRequest(count + 1);
        return false;
    }
    using Engine::LocalizationManager;
    Velmora::NativeReviewRequest::RequestAndroidReview(
        LocalizationManager::GetTranslation("main_rate_title"), LocalizationManager::GetTranslation("main_rate_text"),
        LocalizationManager::GetTranslation("main_rate_yes"), LocalizationManager::GetTranslation("main_rate_later"),
        LocalizationManager::GetTranslation("main_rate_no"), std::string(SettingsLinks::StorePage));
    if (completed)
        completed();
    // A forced prompt stores this too, so it also ends the unforced ones. It is written after
    // completed, overriding any count set there.
    preferences.SetWinsSinceRateUsRequest(-1);
    return true;
}
