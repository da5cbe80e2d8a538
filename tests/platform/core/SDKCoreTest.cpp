#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Clock.h"
#include "engine/CrashReporter.h"
#include "engine/MainThread.h"
#include "platform/core/SDK.h"
#include "platform/core/SDKCore.h"

namespace Velmora {
namespace {

class SDKCoreTest : public testing::Test {
protected:
    void TearDown() override { SDKCore::UnitTestCleanup(); }
};

TEST_F(SDKCoreTest, GetterCreatesOnceAndKeepsIt) {
    Analytics& first = SDKCore::Analytics();
    EXPECT_EQ(&SDKCore::Analytics(), &first);
    EXPECT_EQ(&SDK::Analytics(), &first);
}

TEST_F(SDKCoreTest, FacadeSetterWritesTheLocatorField) {
    auto installed = std::make_unique<Analytics>();
    Analytics* const expected = installed.get();
    SDK::SetAnalytics(std::move(installed));
    EXPECT_EQ(&SDKCore::Analytics(), expected);
}

TEST_F(SDKCoreTest, InstallingNoneMakesTheNextReadCreateANewService) {
    SDKCore::Analytics().LastShownScreenName = "Game";
    SDKCore::SetAnalytics(nullptr);
    EXPECT_EQ(SDKCore::Analytics().LastShownScreenName, "App_Start");
}

TEST_F(SDKCoreTest, CleanupForgetsServicesAndTheInitializedFlag) {
    SDKCore::Analytics().LastShownScreenName = "Game";
    SDKCore::Settings().LocalFileEncryptionKey = "secret";
    SDKCore::SetInitialized(true);
    SDK::UnitTestCleanup();
    EXPECT_FALSE(SDK::Initialized());
    EXPECT_EQ(SDKCore::Analytics().LastShownScreenName, "App_Start");
    EXPECT_EQ(SDK::Settings().LocalFileEncryptionKey, "");
}

TEST_F(SDKCoreTest, CrashMetadataIsSetOnTheEngineReporterAtOnce) {
    Engine::CrashReporter::Clear();
    SDK::SetCrashMetadata("ad_type", "interstitial");
    SDKCore::SetCrashMetadata("network", "max");
    SDK::SetCrashMetadata("ad_type", "rewarded");
    EXPECT_EQ(Engine::CrashReporter::CustomKey("ad_type"), "rewarded");
    EXPECT_EQ(Engine::CrashReporter::CustomKey("network"), "max");
    Engine::CrashReporter::Clear();
}

} // namespace
} // namespace Velmora

namespace Velmora {
namespace {

// Moves the manual real-time clock and runs what became due.
void Pass(double seconds) {
    Engine::Clock::Advance(std::chrono::duration<double>(seconds));
    Engine::MainThread::Pump();
}

class RetryCooldownTest : public SDKCoreTest {};

// The scale starts at 1000 ms a second; every test's cleanup has already shortened it to a tenth.
TEST_F(RetryCooldownTest, WaitsTheSmallerOfSecondsAndCapAtATenthAfterCleanup) {
    SDKCore::UnitTestCleanup();
    struct Case {
        float Seconds;
        float MaxCooldown;
        double Wait;
    };
    for (const auto& c : {Case{30, 20, 2.0}, Case{3, 20, 0.3}, Case{0.01f, 5, 0.0}}) {
        const Engine::Task<void> cooldown = SDK::RetryCooldown(c.Seconds, c.MaxCooldown);
        if (c.Wait > 0) {
            Pass(c.Wait - 0.002);
            EXPECT_FALSE(cooldown.IsCompleted()) << c.Seconds;
        }
        Pass(0.002);
        EXPECT_TRUE(cooldown.IsCompletedSuccessfully()) << c.Seconds;
    }
}

TEST_F(RetryCooldownTest, CancellingEndsItNormallyAtOnce) {
    const Engine::CancellationTokenSource source;
    const Engine::Task<void> cooldown = SDKCore::RetryCooldown(5, 10, source.Token());
    Engine::MainThread::Pump();
    source.Cancel();
    Engine::MainThread::Pump();
    EXPECT_TRUE(cooldown.IsCompletedSuccessfully());
}

} // namespace
} // namespace Velmora
