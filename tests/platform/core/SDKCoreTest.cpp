/*
 * Checks the service locator behind the SDK facade: services are created on first read, can be
 * replaced, and are forgotten on cleanup, and the facade and the core work on the same fields.
 * Further tests follow what the core connects to lower layers, namely crash metadata, the JSON
 * file switch driven by remote configuration, and the file key taken from the settings. The last
 * group drives the retry wait with a manual clock, where time passes only when a test advances it
 * and pumps the main thread.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/CrashReporter.h"
#include "engine/MainThread.h"
#include "platform/core/SDK.h"
#include "platform/core/SDKCore.h"
#include "platform/storage/JSON.h"

namespace Velmora {
namespace {

class SDKCoreTest : public testing::Test {
protected:
    // The locator's services are static, so without this a service changed or installed by one
    // test would be met by the next.
    void TearDown() override { SDKCore::UnitTestCleanup(); }
};

TEST_F(SDKCoreTest, GetterCreatesOnceAndKeepsIt) {
    Analytics& first = SDKCore::Analytics();
    EXPECT_EQ(&SDKCore::Analytics(), &first);
    EXPECT_EQ(&SDK::Analytics(), &first);
}

TEST_F(SDKCoreTest, FacadeSetterWritesTheLocatorField) {
    auto installed = std::make_unique<Analytics>();
    // The raw pointer is taken before the move, since the local owner is null afterwards and the
    // address is what identifies the service.
    Analytics* const expected = installed.get();
    SDK::SetAnalytics(std::move(installed));
    EXPECT_EQ(&SDKCore::Analytics(), expected);
}

TEST_F(SDKCoreTest, InstallingNoneMakesTheNextReadCreateANewService) {
    SDKCore::Analytics().LastShownScreenName = "Game";
    // Null is a valid argument and means no service installed; the next getter call then builds
    // one with default values, which the restored screen name shows.
    SDKCore::SetAnalytics(nullptr);
    EXPECT_EQ(SDKCore::Analytics().LastShownScreenName, "App_Start");
}

TEST_F(SDKCoreTest, CleanupForgetsServicesAndTheInitializedFlag) {
    SDKCore::Analytics().LastShownScreenName = "Game";
    SDKCore::Settings().LocalFileEncryptionKey = "secret";
    SDKCore::SetInitialized(true);
    // Cleans up through the facade although the values were set through the core, which shows that
    // both reach the same state.
    SDK::UnitTestCleanup();
    EXPECT_FALSE(SDK::Initialized());
    EXPECT_EQ(SDKCore::Analytics().LastShownScreenName, "App_Start");
    EXPECT_EQ(SDK::Settings().LocalFileEncryptionKey, "");
}

TEST_F(SDKCoreTest, PlainAdServiceCountsARewardedVideoAsWatchedAtOnceUntilTheGameInstallsItsOwn) {
    Ads::AdManager& plain = SDK::Ads();
    EXPECT_EQ(&SDKCore::Ads(), &plain);
    std::vector<bool> rewards;
    plain.ShowRewardedVideo("post_shuffle", [&rewards](bool earned) { rewards.push_back(earned); });
    // Compared with no pumping in between, so the callback must have run inside the show call.
    EXPECT_EQ(rewards, std::vector<bool>{true});

    // The override is private here but still reached, because the call goes through the public
    // function of the base class.
    class Refusing : public Ads::AdManager {
        void ShowRewardedVideo(std::string_view, const std::function<void(bool)>& completed,
                               const StringPayload&) override {
            completed(false);
        }
    };
    SDK::SetAds(std::make_unique<Refusing>());
    SDK::Ads().ShowRewardedVideo("post_shuffle", [&rewards](bool earned) { rewards.push_back(earned); });
    // The first entry comes from the plain service and the second from the installed one, so a
    // single list shows both the order and the switch.
    EXPECT_EQ(rewards, (std::vector<bool>{true, false}));
}

TEST_F(SDKCoreTest, CrashMetadataIsSetOnTheEngineReporterAtOnce) {
    // The reporter is shared by the process; it is emptied before the test, so no older key can
    // satisfy the checks, and after it, so none is left behind.
    Engine::CrashReporter::Clear();
    SDK::SetCrashMetadata("ad_type", "interstitial");
    SDKCore::SetCrashMetadata("network", "max");
    // Writing the same key again replaces its value, and the key set in between keeps its own.
    SDK::SetCrashMetadata("ad_type", "rewarded");
    EXPECT_EQ(Engine::CrashReporter::CustomKey("ad_type"), "rewarded");
    EXPECT_EQ(Engine::CrashReporter::CustomKey("network"), "max");
    Engine::CrashReporter::Clear();
}

TEST_F(SDKCoreTest, JsonFilesFollowTheRemoteMoveSwitch) {
    // Connects the JSON layer to the core's services; the switch fetched below has to reach the
    // file code by this route.
    SDKCore::WireLowerServices();
    const std::filesystem::path file = std::filesystem::path(Engine::Application::PersistentDataPath()) / "a.json";
    JSON::SerializeToFile(file, 1);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".temp"));
    // The leftover from the first write must go, otherwise the last check would find it and say
    // nothing about the second write.
    std::filesystem::remove(file.string() + ".temp");
    SDKCore::RemoteConfig().NewValuesFetched(Lib::Json{{"json_move_serialized_files", true}});
    JSON::SerializeToFile(file, 2);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".temp"));
}

TEST_F(SDKCoreTest, JsonFileKeyIsDerivedFromTheSettingsSecret) {
    SDKCore::WireLowerServices();
    const std::filesystem::path file = std::filesystem::path(Engine::Application::PersistentDataPath()) / "e.json";
    SDKCore::Settings().LocalFileEncryptionKey = "secret";
    // The bundle id is set again after every change of the secret, though its text stays the same,
    // so that the next file call works with a key for the current secret.
    JSON::SetUnitTestBundleId("com.example.app");
    JSON::SerializeToEncryptedFile(file, 5);
    SDKCore::Settings().LocalFileEncryptionKey = "other";
    JSON::SetUnitTestBundleId("com.example.app");
    EXPECT_NE(JSON::ReadEncryptedFile(file), "5") << "a key from another secret does not read the file";
    SDKCore::Settings().LocalFileEncryptionKey = "secret";
    JSON::SetUnitTestBundleId("com.example.app");
    // The file was written once and is read here with the first secret restored, so the failed
    // read before it came from the key and not from a damaged file.
    EXPECT_EQ(JSON::ReadEncryptedFile(file), "5");
}

} // namespace
} // namespace Velmora

namespace Velmora {
namespace {

// Moves the manual real-time clock and runs what became due.
void Pass(double seconds) {
    // The clock moves first, since the pump runs only what is due at the time it is called.
    Engine::Clock::Advance(std::chrono::duration<double>(seconds));
    Engine::MainThread::Pump();
}

class RetryCooldownTest : public SDKCoreTest {};

// The scale starts at 1000 ms a second; every test's cleanup has already shortened it to a tenth.
TEST_F(RetryCooldownTest, WaitsTheSmallerOfSecondsAndCapAtATenthAfterCleanup) {
    // Run here as well, so the tenth scale holds even when this is the first test of the process.
    SDKCore::UnitTestCleanup();
    struct Case {
        float Seconds;
        float MaxCooldown;
        double Wait;
    };
    // At 100 ms a second, 30 capped to 20 gives 2.0 s and 3 under a cap of 20 gives 0.3 s. The
    // 0.01 case comes to about a millisecond, which the 2 ms step below covers.
    for (const auto& c : {Case{30, 20, 2.0}, Case{3, 20, 0.3}, Case{0.01f, 5, 0.0}}) {
        const Engine::Task<void> cooldown = SDK::RetryCooldown(c.Seconds, c.MaxCooldown);
        // A zero wait has no moment just before its end to look at, and subtracting the margin
        // would give a negative step.
        if (c.Wait > 0) {
            // Stops 2 ms short of the end; for the first case that is 1.998 s, still waiting, and
            // the next step brings it to 2.0 s.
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
    // The clock is not advanced in this test, so the wait cannot run out and only the cancellation
    // can end it.
    Engine::MainThread::Pump();
    source.Cancel();
    Engine::MainThread::Pump();
    // A cancelled wait counts as a success and does not throw, so a caller who needs to know must
    // look at the token.
    EXPECT_TRUE(cooldown.IsCompletedSuccessfully());
}

} // namespace
} // namespace Velmora
