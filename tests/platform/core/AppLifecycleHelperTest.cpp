/*
 * Sends pause and focus changes through a scene and checks the times that AppLifecycleHelper and
 * DateTimeWithPause report for them. Time is moved by hand through the engine clock or by running
 * a loop. The fixture records what the helper's two events deliver, so a test can compare those
 * records with the helper's own totals. Two plain tests do without the fixture: one takes a time
 * stamp with no host object, the other covers the stored consent flag.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "platform/core/AppLifecycleHelper.h"
#include "platform/core/DataRegulationsManager.h"
#include "platform/core/DateTimeWithPause.h"
#include "platform/core/SDK.h"
#include "platform/core/SDKCore.h"

namespace Velmora {
namespace {

void Pass(double seconds) { Engine::Clock::Advance(std::chrono::duration<double>(seconds)); }

class AppLifecycleHelperTest : public testing::Test {
protected:
    void SetUp() override {
        // The helper is fetched after the host object has been set up, and the scene, being a
        // member, exists before both.
        SDKCore::InitHostObject();
        helper = SDK::LifecycleHelper();
        pauseEvent = helper->OnApplicationPauseEvent.Add(
            [this](bool paused, float seconds) { pauses.emplace_back(paused, seconds); });
        focusEvent = helper->OnApplicationFocusEvent.Add([this](bool hasFocus) { focus.push_back(hasFocus); });
    }
    void TearDown() override { SDKCore::UnitTestCleanup(); }

    void ExpectPauses(const std::vector<std::pair<bool, float>>& expected) const {
        // ASSERT_EQ leaves this function when the counts differ, so the loop does not index past
        // the recorded pauses.
        ASSERT_EQ(pauses.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(pauses[i].first, expected[i].first) << i;
            EXPECT_NEAR(pauses[i].second, expected[i].second, 1e-4) << i;
        }
    }

    Engine::Scene scene;
    AppLifecycleHelper* helper = nullptr;
    std::vector<std::pair<bool, float>> pauses;
    std::vector<bool> focus;
    Engine::Subscription pauseEvent;
    Engine::Subscription focusEvent;
};

TEST_F(AppLifecycleHelperTest, APauseCountsOnlyWhenMeasuredWithPauses) {
    Pass(5);
    const DateTimeWithPause stamp = DateTimeWithPause::UtcNow();
    scene.SendApplicationPause(true);
    Pass(30);
    EXPECT_NEAR(helper->TimeFromLastPause(), 30, 1e-4);
    scene.SendApplicationPause(false);
    ExpectPauses({{true, 0}, {false, 30}});
    EXPECT_NEAR(helper->TotalPauseTime(), 30, 1e-4);
    EXPECT_NEAR(helper->TimeFromLastPause(), 0, 1e-4);
    Pass(2);
    // Since the stamp was taken, 30 s of pause and 2 s of running have passed, so counting pauses
    // gives 32 and leaving them out gives 2.
    EXPECT_NEAR(stamp.SecondsPassed(true), 32, 1e-4);
    EXPECT_NEAR(stamp.SecondsPassed(false), 2, 1e-4);
}

TEST_F(AppLifecycleHelperTest, ASecondPauseWithoutAResumeRestartsThePause) {
    scene.SendApplicationPause(true);
    Pass(10);
    // The second pause reports the 10 s since the first and starts a new measurement, so the
    // resume reports 5 and the total is 5, not 15.
    scene.SendApplicationPause(true);
    Pass(5);
    scene.SendApplicationPause(false);
    ExpectPauses({{true, 0}, {true, 10}, {false, 5}});
    EXPECT_NEAR(helper->TotalPauseTime(), 5, 1e-4) << "the first pause's time is not added";
}

TEST_F(AppLifecycleHelperTest, FocusLossIsTimedFromTheLastLoss) {
    EXPECT_NEAR(helper->TimeFromLastUnfocus(), 0, 1e-4) << "focus never lost";
    scene.SendApplicationFocus(false);
    Pass(3);
    scene.SendApplicationFocus(true);
    Pass(4);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_NEAR(helper->TimeFromLastUnfocus(), 7, 1e-4) << "gaining focus does not clear the loss";
}

TEST_F(AppLifecycleHelperTest, AnInstructionIsAwaitedOnTheHostObject) {
    const Engine::Task<bool> waited = helper->AsyncYieldInstruction(Engine::WaitForSeconds(2));
    Engine::Loop loop(scene);
    // 1.9 s is short of the 2 s wait; the next 0.2 s brings the loop to 2.1 s.
    loop.RunFor(1.9);
    EXPECT_FALSE(waited.IsCompleted());
    loop.RunFor(0.2);
    ASSERT_TRUE(waited.IsCompletedSuccessfully());
    EXPECT_TRUE(waited.Result());
}

// A plain TEST does not run the fixture's SetUp, so no host object is created here.
TEST(DateTimeWithPauseTest, BeforeTheHostObjectExistsThereIsNoPauseTime) {
    const DateTimeWithPause stamp = DateTimeWithPause::UtcNow();
    EXPECT_EQ(stamp.Pause, 0);
    Pass(3);
    EXPECT_NEAR(stamp.SecondsPassed(false), 3, 1e-4);
}

TEST(DataRegulationsManagerTest, ConsentIsStoredAsOneOrZeroAndEachWriteIsAnnounced) {
    DataRegulationsManager regulations;
    std::vector<bool> announced;
    const Engine::Subscription changed =
        regulations.GDPRConsentStatusChanged.Add([&announced](bool consent) { announced.push_back(consent); });
    // A player who was never asked and one who refused both read as no consent, and
    // HasGDPRConsentStatus tells them apart. The key must therefore be unset at this point.
    EXPECT_FALSE(regulations.HasGDPRConsentStatus());
    EXPECT_FALSE(regulations.GDPRConsentStatus());

    regulations.SetGDPRConsentStatus(true);
    EXPECT_TRUE(regulations.HasGDPRConsentStatus());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(DataRegulationsManager::GDPRConsentStatusPrefsKey), 1);
    EXPECT_TRUE(regulations.GDPRConsentStatus());

    regulations.SetGDPRConsentStatus(false);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(DataRegulationsManager::GDPRConsentStatusPrefsKey), 0);
    EXPECT_FALSE(regulations.GDPRConsentStatus());
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));

    // Writes the stored number directly, past the setter, so a value other than the setter's 0 and
    // 1 reaches the getter.
    Engine::PlayerPrefs::SetInt(DataRegulationsManager::GDPRConsentStatusPrefsKey, 2);
    EXPECT_FALSE(regulations.GDPRConsentStatus()) << "only 1 is consent";
}

} // namespace
} // namespace Velmora
