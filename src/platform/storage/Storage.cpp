#include "platform/storage/Storage.h"

#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {

StorageContainer& Storage::Session() {
    static StorageContainer session("SessionStorage");
    return session;
}

StorageContainer& Storage::Daily() {
    static StorageContainer daily("DailyStorage");
    return daily;
}

void Storage::Init() {
    // min() stands for "never checked": the earliest time the clock type holds.
    const auto never = Engine::Clock::UtcTime::min();
    const auto stored = PlayerPrefsEx::GetDateTime(LastTimeCheckedPrefsKey, never);
    lastCheckTime = stored == never ? std::nullopt : std::optional(Engine::Clock::ToLocal(stored));
}

void Storage::CheckDailyStorage() {
    const Engine::Clock::UtcTime utcNow = Engine::Clock::UtcNow();
    const Engine::LocalDateTime now = Engine::Clock::ToLocal(utcNow);
    const bool dateChanged = !lastCheckTime || lastCheckTime->Year != now.Year || lastCheckTime->Month != now.Month ||
                             lastCheckTime->Day != now.Day;
    lastCheckTime = now;
    if (!dateChanged)
        return;
    Daily().DeleteAll();
    // Only the date is ever read back, so the preference file is not rewritten every second.
    PlayerPrefsEx::SetDateTime(LastTimeCheckedPrefsKey, utcNow);
}

} // namespace Velmora
