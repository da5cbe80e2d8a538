/*
 * Drives the native bridges without a device by registering scripted Java classes that answer the
 * calls. Several bridges share one pattern: ask for a cached value first, then request a fresh one
 * that arrives later as a message, and give up after ten one-second waits. The tests cover each of
 * these outcomes, along with malformed answers and classes that are not registered. The remaining
 * ones check single conversions, such as locale names, memory figures, popup buttons and haptic
 * types.
 */
#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "ScriptedPlugins.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/HeadlessNativeDialogs.h"
#include "engine/Log.h"
#include "engine/NativeDialogs.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "platform/native/AndroidHapticFeedback.h"
#include "platform/native/BuildNumber.h"
#include "platform/native/HapticFeedback.h"
#include "platform/native/IDFAHelper.h"
#include "platform/native/LanguageCode.h"
#include "platform/native/MemoryPlugin.h"
#include "platform/native/NativePopups.h"
#include "platform/native/PushTokenUtils.h"
#include "platform/native/SetAppIdPlugin.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {
namespace {

using Engine::JavaBridge;
using Engine::JavaObject;
using Engine::JavaValue;

const std::string ZeroId(IDFAPlugin::ZeroIDFA);

class DeviceBridgesTest : public testing::Test {
protected:
    // The helper caches the id statically; left in place, it would answer the next test before the
    // scripted plugin was asked.
    void TearDown() override { IDFAHelper::UnitTestCleanup(); }

    Engine::Scene scene;
};

TEST_F(DeviceBridgesTest, CachedAdvertisingIdAnswersAtOnceAndALimitedOneGivesTheZeroId) {
    struct Case {
        const char* cached;
        std::string expected;
    };
    // The answer is the id and a limit flag split by a semicolon. The flag is read without regard
    // to case, and parts after it are ignored.
    for (const Case& c : {Case{"abc;false", "abc"}, Case{"abc;TRUE", ZeroId}, Case{"abc;False;extra", "abc"}}) {
        SCOPED_TRACE(c.cached);
        ScriptedClass plugin(IDFAPlugin::JavaClass);
        // The late request is scripted to give nothing, so a wrong turn into it would leave the
        // task open and fail the assertion below.
        plugin.Returns("getCachedIDFA", c.cached).Returns("getIDFA", JavaValue());
        const Engine::Task<std::string> id = IDFAHelper::GetAsync();
        ASSERT_TRUE(id.IsCompletedSuccessfully());
        EXPECT_EQ(id.Result(), c.expected);
        // The synchronous getter has no way to wait; it answers here because the asynchronous one
        // has just stored the id.
        EXPECT_EQ(IDFAHelper::Get(), c.expected);
        EXPECT_EQ(plugin.Calls("getIDFA"), 0);
        // Each case needs an empty cache, or the first id would be returned for all of them.
        IDFAHelper::UnitTestCleanup();
    }
}

TEST_F(DeviceBridgesTest, LateAdvertisingIdArrivesAsAMessageAndSilenceGivesTheZeroIdAfterTenWaits) {
    ScriptedClass plugin(IDFAPlugin::JavaClass);
    plugin.Returns("getCachedIDFA", JavaValue()).Does("getIDFA", [] {
        // Sent from inside the request, yet not handled there: the message waits for the main
        // thread, so the task is still open when the request returns.
        JavaBridge::SendMessage("IDFAPluginAndroidCallback", "OnSuccess", "late-id;false");
        return JavaValue();
    });
    const Engine::Task<std::string> late = IDFAHelper::GetAsync();
    EXPECT_FALSE(late.IsCompleted());
    WaitOneSecond();
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.Result(), "late-id");

    // Drops the cached late-id, so the second part really asks the plugin again.
    IDFAHelper::UnitTestCleanup();
    // Replaces the scripted action from above; the plugin now accepts the request and never sends
    // a message.
    plugin.Returns("getIDFA", JavaValue());
    const Engine::Task<std::string> silent = IDFAHelper::GetAsync();
    ExpectEndsAtTheTenthSecond(silent);
    EXPECT_EQ(silent.Result(), ZeroId);
}

TEST_F(DeviceBridgesTest, MalformedAdvertisingIdAnswers) {
    ScriptedClass plugin(IDFAPlugin::JavaClass);
    plugin.Returns("getCachedIDFA", "abc;maybe");
    // The flag is neither true nor false. With a cached answer this is parsed within the call
    // itself, so the error ends up in the returned task.
    EXPECT_TRUE(IDFAHelper::GetAsync().IsFaulted());

    // A late one fails in the message handler and leaves the id uncached.
    plugin.Returns("getCachedIDFA", JavaValue()).Does("getIDFA", [] {
        JavaBridge::SendMessage("IDFAPluginAndroidCallback", "OnSuccess", "no-flag");
        return JavaValue();
    });
    const Engine::LogCapture log;
    const Engine::Task<std::string> id = IDFAHelper::GetAsync();
    // Uses up all ten waits, since the failed message counts as no answer and the task ends with
    // the zero id instead of a fault.
    for (int second = 0; second < 10; ++second)
        WaitOneSecond();
    EXPECT_TRUE(log.Contains("no-flag"));
    EXPECT_EQ(id.Result(), ZeroId);
}

TEST_F(DeviceBridgesTest, ForceRefreshAsksThePluginAgainAndRaisesItsEventOnce) {
    ScriptedClass plugin(IDFAPlugin::JavaClass);
    // One answer for each expected call. A third call would read from an empty queue, so the call
    // count checked below matters.
    std::deque<std::string> answers{"first;false", "second;false"};
    plugin.Does("getCachedIDFA", [&answers] {
        const std::string answer = answers.front();
        answers.pop_front();
        return JavaValue(answer);
    });
    int raised = 0;
    // Counts refreshes only; the plain GetAsync that follows does not raise the event, which is
    // why the total stays at one.
    const Engine::Subscription subscription = IDFAHelper::ForceRefreshed.Add([&raised] { ++raised; });
    EXPECT_EQ(IDFAHelper::GetAsync().Result(), "first");
    // The first id is already cached here, so getting the second proves that a refresh passes over
    // the cache.
    const Engine::Task<std::string> refreshed = IDFAHelper::ForceRefresh();
    EXPECT_EQ(refreshed.Result(), "second");
    EXPECT_EQ(plugin.Calls("getCachedIDFA"), 2);
    EXPECT_EQ(raised, 1);
}

TEST_F(DeviceBridgesTest, AppSetIdIsCachedLateOrNoneAfterTenSeconds) {
    ScriptedClass plugin(SetAppIdPlugin::JavaClass);
    // The requests in this test follow one another without a cleanup and still give different
    // results, so the plugin is asked anew on each of them.
    plugin.Returns("getCachedSetAppId", "cached-id");
    EXPECT_EQ(SetAppIdPlugin::RequestSetAppId().Result(), "cached-id");

    plugin.Returns("getCachedSetAppId", "").Does("getSetAppId", [] {
        JavaBridge::SendMessage("SetAppIdPluginAndroidCallback", "OnCompleted", "late-id");
        return JavaValue();
    });
    const auto late = SetAppIdPlugin::RequestSetAppId();
    // The clock is not advanced; pumping alone delivers the message and lets the waiting task
    // continue.
    Engine::MainThread::Pump();
    Engine::MainThread::Pump();
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.Result(), "late-id");

    // Changes only the late request; the scripted answer of the cached one stays as set above.
    plugin.Returns("getSetAppId", JavaValue());
    const auto silent = SetAppIdPlugin::RequestSetAppId();
    ExpectEndsAtTheTenthSecond(silent);
    // Silence gives an empty optional here, unlike the advertising id, which falls back to the
    // zero id.
    EXPECT_EQ(silent.Result(), std::nullopt);

    plugin.Does("getSetAppId", []() -> JavaValue { throw Engine::JavaException("java.lang.IllegalStateException"); });
    // An exception thrown by the Java side is carried by the task and does not escape from the
    // request call.
    EXPECT_TRUE(SetAppIdPlugin::RequestSetAppId().IsFaulted());
}

TEST_F(DeviceBridgesTest, LocaleKeepsTwoPartsAndNamesTheChineseScriptOfTheSystem) {
    struct Case {
        const char* plugin;
        const char* system;
        const char* expected;
    };
    // The system locale decides the script only when both sides are Chinese: zh-CN with a zh_TW
    // system becomes zh-Hant, but stays zh-CN with de_DE, and en-GB ignores zh_TW. Otherwise the
    // first two parts are kept, so sr-Latn-RS becomes sr-Latn.
    const Case cases[] = {
        {"zh-CN", "zh_TW.UTF-8", "zh-Hant"}, {"zh-TW", "zh_CN.UTF-8", "zh-Hans"}, {"zh-CN", "de_DE", "zh-CN"},
        {"zh-Hans-CN", "zh_TW", "zh-Hans"},  {"en-GB", "zh_TW", "en-GB"},         {"sr-Latn-RS", "C", "sr-Latn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugin);
        const ScopedEnv all("LC_ALL", c.system);
        const std::string locale = c.plugin;
        // Registered with a factory and no static object, because the bridge creates an instance
        // and calls a method on it. The locale is captured by value, so the class stays valid
        // after the loop body ends.
        JavaBridge::RegisterClass(std::string(LanguageCode::JavaClass), nullptr, [locale](const Engine::JavaArgs&) {
            auto plugin = std::make_shared<JavaObject>("LanguageCode");
            plugin->Method("getDefaultLocale", [locale](const Engine::JavaArgs&) { return JavaValue(locale); });
            return plugin;
        });
        EXPECT_EQ(LanguageCode::Get(), c.expected);
    }
    // With no class registered the language falls back to en-US instead of throwing.
    JavaBridge::Reset();
    EXPECT_EQ(LanguageCode::Get(), "en-US");
}

TEST_F(DeviceBridgesTest, PushTokenIsReturnedAtTheCheckAfterItCameOrNoneAfterAllAttempts) {
    ScriptedClass plugin(PushTokenUtils::JavaClass);
    plugin.Returns("getPushToken", JavaValue());
    // Ten attempts, one a second, so silence takes the full ten seconds before the empty result.
    const auto silent = PushTokenUtils::GetAndroidPushToken(10);
    ExpectEndsAtTheTenthSecond(silent);
    EXPECT_EQ(silent.Result(), std::nullopt);

    const auto answered = PushTokenUtils::GetAndroidPushToken(10);
    WaitOneSecond();
    WaitOneSecond();
    // During the third wait.
    JavaBridge::SendMessage("PushTokenCallback", "OnPushTokenReceived", "token-3");
    // The message is delivered by this pump, but the task looks for a token only when a wait ends;
    // it therefore stays open until the third second is over.
    Engine::MainThread::Pump();
    EXPECT_FALSE(answered.IsCompleted());
    WaitOneSecond();
    ASSERT_TRUE(answered.IsCompleted());
    EXPECT_EQ(answered.Result(), "token-3");
}

TEST_F(DeviceBridgesTest, MemoryFiguresRoundDownToWholeMegabytes) {
    ScriptedClass plugin(MemoryPlugin::JavaClass);
    plugin.Does("getMemoryInfo", [] {
        auto info = std::make_shared<JavaObject>("MemoryInfo");
        // The total is 2097151 bytes, one short of 2 MB. Rounding to nearest would give 2, so the
        // expected 1 shows that the division cuts off. The available figure is exactly 1 MB.
        info->Field("totalMem", int64_t{2 * 1048576 - 1}).Field("availMem", int64_t{1048576}).Field("lowMemory", true);
        return JavaValue(info);
    });
    const MemoryInfo memory = MemoryPlugin::GetMemoryInfo();
    EXPECT_EQ(memory.TotalMemoryMb(), 1);
    EXPECT_EQ(memory.AvailableMemoryMb(), 1);
    EXPECT_TRUE(memory.IsLowMemory);

    JavaBridge::Reset();
    // Unlike the language lookup, this bridge has no fallback, and callers must expect the
    // exception.
    EXPECT_THROW(MemoryPlugin::GetMemoryInfo(), Engine::JavaException);
}

TEST_F(DeviceBridgesTest, NativePopupsAreTrueOnlyForTheFirstButtonOfTwo) {
    auto scripted = std::make_unique<Engine::HeadlessNativeDialogs>();
    // The answers are used up in the order of the calls: first button, second button, and two
    // dismissals, the last of them for the popup with one button.
    scripted->Script = {0, 1, Engine::NativeDialogs::Dismissed, Engine::NativeDialogs::Dismissed};
    Engine::NativeDialogs::Install(std::move(scripted));
    std::vector<bool> callbacks;
    const auto record = [&callbacks](bool result) { callbacks.push_back(result); };
    const auto yes = NativePopups::ShowPopup("Quit?", "Leave the game", "Yes", "No", record);
    const auto no = NativePopups::ShowPopup("Quit?", "Leave the game", "Yes", "No", record);
    const auto dismissed = NativePopups::ShowPopup("Quit?", "Leave the game", "Yes", "No", record);
    const auto oneButton = NativePopups::ShowPopup("Done", "Saved", "OK");
    // Showing a popup does not answer it, not even with a scripted reply; results come with the
    // next pump.
    EXPECT_FALSE(yes.IsCompleted());
    Engine::MainThread::Pump();
    EXPECT_TRUE(yes.Result());
    EXPECT_FALSE(no.Result());
    EXPECT_FALSE(dismissed.Result());
    // The same dismissal that counts as no for two buttons counts as yes for one, where there is
    // nothing to choose.
    EXPECT_TRUE(oneButton.Result());
    // Three entries for four popups, because the last one was given no callback.
    EXPECT_EQ(callbacks, (std::vector<bool>{true, false, false}));
}

// The player's activity and view as a phone's engine offers them, recording what the view plays.
void RegisterPlayer(std::vector<int>& played) {
    auto packageInfo = std::make_shared<JavaObject>("PackageInfo");
    packageInfo->Field("versionCode", 417);
    auto packageManager = std::make_shared<JavaObject>("PackageManager");
    packageManager->Method("getPackageInfo", [packageInfo](const Engine::JavaArgs& args) {
        // Checked inside the call, so asking for the package of another application fails the test
        // even if the version code matches.
        EXPECT_EQ(args.at(0).AsString(), Engine::Application::Identifier());
        return JavaValue(packageInfo);
    });
    auto activity = std::make_shared<JavaObject>("Activity");
    activity->Method("getPackageManager",
                     [packageManager](const Engine::JavaArgs&) { return JavaValue(packageManager); });
    auto view = std::make_shared<JavaObject>("View");
    // The list is captured by reference, so it has to outlive the registered view; callers must
    // not trigger haptics after it is gone.
    view->Method("performHapticFeedback", [&played](const Engine::JavaArgs& args) {
        played.push_back(args.at(0).AsInt());
        return JavaValue(true);
    });
    auto player = std::make_shared<JavaObject>("Player");
    player->Field("currentActivity", activity).Field("currentView", view);
    JavaBridge::RegisterClass(std::string(JavaBridge::PlayerClass), player);
    auto constants = std::make_shared<JavaObject>("HapticFeedbackConstants");
    // The three values differ, which lets a test tell from the recorded number which constant was
    // asked for.
    constants->Field("LONG_PRESS", 0).Field("VIRTUAL_KEY", 1).Field("KEYBOARD_TAP", 3);
    JavaBridge::RegisterClass(std::string(AndroidHapticFeedback::ConstantsClass), constants);
}

TEST_F(DeviceBridgesTest, BuildNumberIsThePackagesVersionCode) {
    std::vector<int> played;
    RegisterPlayer(played);
    EXPECT_EQ(BuildNumber::GetBuildNumber(), "417");
}

TEST_F(DeviceBridgesTest, HapticsPlayOnlyWhileSwitchedOnAndMapTheImpacts) {
    std::vector<int> played;
    RegisterPlayer(played);
    Engine::GameObject& object = Engine::GameObject::Create("Haptics");
    auto& haptics = object.AddComponent<HapticFeedback>();
    // The Android part is a separate component that has to be assigned by hand here before the
    // first trigger.
    haptics.androidHaptic = object.AddComponent<AndroidHapticFeedback>();
    EXPECT_EQ(HapticFeedback::Instance(), &haptics);
    ASSERT_TRUE(haptics.HapticFeedbackEnabled());

    haptics.Trigger(HapticFeedbackType::ImpactHeavy);
    haptics.Trigger(HapticFeedbackType::ImpactMedium);
    haptics.Trigger(HapticFeedbackType::Success);
    // Heavy plays KEYBOARD_TAP, which is 3, medium plays LONG_PRESS, which is 0, and success plays
    // VIRTUAL_KEY, which is 1.
    EXPECT_EQ(played, (std::vector<int>{3, 0, 1}));

    haptics.SetHapticFeedbackEnabled(false);
    haptics.Trigger(HapticFeedbackType::ImpactHeavy);
    // Still the three entries from before, so the trigger after switching off never reached the
    // view.
    EXPECT_EQ(played.size(), 3u);
    // Reads the preferences again from storage, so the check sees what was saved and not a value
    // held in memory. The default of true below cannot pass for the stored false.
    Engine::PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefsEx::GetBool(HapticFeedback::HapticFeedbackEnabledPrefsKey, true));
}

TEST_F(DeviceBridgesTest, StoredHapticsChoiceWinsOverTheScenesValue) {
    // Stored before the component is added, because the choice is picked up when it is created.
    PlayerPrefsEx::SetBool(HapticFeedback::HapticFeedbackEnabledPrefsKey, false);
    auto& haptics = Engine::GameObject::Create("Haptics").AddComponent<HapticFeedback>();
    EXPECT_FALSE(haptics.HapticFeedbackEnabled());
}

} // namespace
} // namespace Velmora
