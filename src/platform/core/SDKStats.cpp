/*
 * Does the bookkeeping of one start in the preference store: install date, start count, then
 * version. Init must run once per start, as each call adds one to the count.
 */
#include "platform/core/SDKStats.h"

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "platform/analytics/AnalyticsSessionHelper.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {

namespace {

// Where versions before the platform's own key kept the version.
constexpr std::string_view LegacyAppVersionPrefsKey = "AppVersion";

} // namespace

void SDKStats::Init() {
    if (!Engine::PlayerPrefs::HasKey(InstallDatePrefsKey))
        PlayerPrefsEx::SetDateTime(InstallDatePrefsKey, Engine::Clock::UtcNow());
    installDate = PlayerPrefsEx::GetDateTime(InstallDatePrefsKey, Engine::Clock::UtcTime::min());
    // An install from before the start count existed starts counting from its sessions.
    if (!Engine::PlayerPrefs::HasKey(AppStartCountPrefsKey))
        SetAppStartCount(SessionCount());
    // With no stored count and 7 sessions, the count is seeded with 7 and becomes 8; with 0
    // sessions it becomes 1, which FirstStartup() looks for.
    SetAppStartCount(AppStartCount() + 1);
    // Has to precede the read, or a version kept under the old key would be missed.
    PlayerPrefsEx::RenameStringKey(LegacyAppVersionPrefsKey, AppVersionPrefsKey);
    // Read before the next line overwrites it.
    prevAppVersion = Engine::PlayerPrefs::GetString(AppVersionPrefsKey, AppVersion());
    Engine::PlayerPrefs::SetString(AppVersionPrefsKey, AppVersion());
}

int SDKStats::AppStartCount() const { return Engine::PlayerPrefs::GetInt(AppStartCountPrefsKey, 0); }

void SDKStats::SetAppStartCount(int count) { Engine::PlayerPrefs::SetInt(AppStartCountPrefsKey, count); }

int SDKStats::SessionCount() const { return AnalyticsSessionHelper::SessionNumber(); }

std::string SDKStats::AppVersion() const { return Engine::Application::Version(); }

} // namespace Velmora
