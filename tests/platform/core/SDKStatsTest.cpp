/*
 * Checks what the start statistics read from the preferences and write back on Init: the start
 * count, the install date and the previous and current version. A second object stands for the
 * next launch of the app, since the preferences are what links the two.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "platform/core/SDKStats.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {
namespace {

using Engine::PlayerPrefs;

TEST(SDKStatsTest, TheFirstStartStampsTheInstallAndTheSecondCountsOnWithTheSameDate) {
    const Engine::Clock::UtcTime firstStart = Engine::Clock::UtcNow();
    SDKStats first;
    first.Init();
    EXPECT_EQ(PlayerPrefs::GetInt(SDKStats::AppStartCountPrefsKey), 1);
    EXPECT_TRUE(first.FirstStartup());
    // Exact equality works because the test clock stands still until it is advanced.
    EXPECT_EQ(first.InstallDate(), firstStart);
    EXPECT_EQ(PlayerPrefs::GetString(SDKStats::AppVersionPrefsKey), Engine::Application::Version());
    EXPECT_EQ(first.PrevAppVersion(), first.AppVersion());

    // Moves well past the first start, so the unchanged install date must have been read from the
    // preferences and not taken from the clock.
    Engine::Clock::Advance(std::chrono::hours(30));
    SDKStats second;
    second.Init();
    EXPECT_EQ(second.AppStartCount(), 2);
    EXPECT_FALSE(second.FirstStartup());
    EXPECT_EQ(second.InstallDate(), firstStart);
    EXPECT_EQ(PlayerPrefsEx::GetDateTime(SDKStats::InstallDatePrefsKey, {}), firstStart);
}

TEST(SDKStatsTest, AnInstallFromBeforeTheStartCountCountsOnFromItsSessions) {
    // Four stored sessions and no start count: the sessions serve as the count so far, giving 4 +
    // 1 = 5, and the start is not taken for a first one.
    PlayerPrefs::SetInt("VMR_SessionNumber", 4);
    SDKStats stats;
    stats.Init();
    EXPECT_EQ(stats.AppStartCount(), 5);
    EXPECT_FALSE(stats.FirstStartup());
}

TEST(SDKStatsTest, TheOlderVersionKeyMovesToThePlatformsOwn) {
    const std::string running = Engine::Application::Version();
    struct Case {
        const char* Legacy;
        const char* Stored;
        std::string ExpectedPrevious;
    };
    const Case cases[] = {
        {"0.8", nullptr, "0.8"},
        {"0.8", "0.9", "0.9"}, // the platform's key wins; the older one goes anyway
        {nullptr, "0.9", "0.9"},
        {nullptr, nullptr, running},
    };
    for (const Case& c : cases) {
        // Init writes the running version every time, so without this the next case would find it
        // stored.
        PlayerPrefs::DeleteAll();
        if (c.Legacy)
            PlayerPrefs::SetString("AppVersion", c.Legacy);
        if (c.Stored)
            PlayerPrefs::SetString(SDKStats::AppVersionPrefsKey, c.Stored);
        SDKStats stats;
        stats.Init();
        EXPECT_EQ(stats.PrevAppVersion(), c.ExpectedPrevious);
        EXPECT_FALSE(PlayerPrefs::HasKey("AppVersion"));
        // The stored value is already overwritten here, so after Init the previous version is
        // available only from the object.
        EXPECT_EQ(PlayerPrefs::GetString(SDKStats::AppVersionPrefsKey), running);
    }
}

} // namespace
} // namespace Velmora
