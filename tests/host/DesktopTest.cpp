/*
 * Drives the desktop versions of the platform plugins through the same Velmora classes the game
 * uses, and checks what comes back. The fixture registers the plugins and the Java classes before
 * a test body runs; the body then sets up engine state through static calls (screen, clock,
 * process runner, log level) and reads the outcome. That state is shared between tests, so a test
 * that changes it sets what it depends on first. The memory text parser is tested apart, without
 * the fixture.
 */
#include <gtest/gtest.h>

#include "ScopedEnv.h"

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/JavaBridge.h"
#include "engine/ProcessLauncher.h"
#include "engine/Screen.h"
#include "engine/Scene.h"
#include "engine/SystemInfo.h"
#include "host/DesktopAndroid.h"
#include "host/DesktopPlugins.h"
#include "host/MemInfo.h"
#include "platform/base/Logger.h"
#include "platform/native/AndroidHapticFeedback.h"
#include "platform/native/BuildNumber.h"
#include "platform/native/CrossPromoAppCheck.h"
#include "platform/native/IDFAHelper.h"
#include "platform/native/LanguageCode.h"
#include "platform/native/MemoryPlugin.h"
#include "platform/native/OpenNativeSettings.h"
#include "platform/native/SetAppIdPlugin.h"
#include "platform/native/StartupTime.h"

namespace Host {
namespace {

class DesktopTest : public testing::Test {
protected:
    void SetUp() override {
        // gtest builds a new fixture for each test, so both registrations must bear being repeated
        // within one process.
        RegisterDesktopPlugins();
        RegisterDesktopAndroid();
    }
    void TearDown() override { Velmora::IDFAHelper::UnitTestCleanup(); }

    // As a member it exists before SetUp and outlives the test body, so objects created in a test,
    // such as the haptics one, have a scene throughout.
    Engine::Scene scene;
};

TEST(MemInfoTest, ReadsTotalAndAvailableAndIsLowBelowATenth) {
    const MemInfo plenty = ParseMemInfo("MemTotal:       16384000 kB\n"
                                        "MemFree:          100000 kB\n"
                                        "MemAvailable:    8192000 kB\n"
                                        "Buffers:          200000 kB\n");
    EXPECT_EQ(plenty.TotalBytes, int64_t{16384000} * 1024);
    EXPECT_EQ(plenty.AvailableBytes, int64_t{8192000} * 1024);
    EXPECT_FALSE(plenty.IsLow);

    // The limit is strict: a tenth of 1000 kB is 100 kB, so 99 is low and exactly 100 is not. The
    // last line also counts without a line break.
    EXPECT_TRUE(ParseMemInfo("MemTotal: 1000 kB\nMemAvailable: 99 kB").IsLow);
    EXPECT_FALSE(ParseMemInfo("MemTotal: 1000 kB\nMemAvailable: 100 kB").IsLow);
    // A key has to match whole, so MemTotalX is not MemTotal, and a value that is no number reads
    // as 0. With both at 0 the memory must not count as low.
    const MemInfo broken = ParseMemInfo("MemTotalX: 5 kB\nMemAvailable: lots\n");
    EXPECT_EQ(broken.TotalBytes, 0);
    EXPECT_EQ(broken.AvailableBytes, 0);
    EXPECT_FALSE(broken.IsLow);
    // Reads the machine running the test, so no exact figure can be expected.
    EXPECT_GT(ReadMemInfo().TotalBytes, 0);
}

TEST_F(DesktopTest, AdvertisingIdIsZeroWithTrackingLimited) {
    const Engine::Task<std::string> id = Velmora::IDFAHelper::GetAsync();
    // The task must be complete on return, as nothing here waits for it before reading the result.
    ASSERT_TRUE(id.IsCompleted());
    EXPECT_EQ(id.Result(), Velmora::IDFAHelper::ZeroIDFA);
}

TEST_F(DesktopTest, AppSetIdIsStableForTheInstallAndApartFromTheDeviceId) {
    const auto first = Velmora::SetAppIdPlugin::RequestSetAppId();
    ASSERT_TRUE(first.IsCompleted());
    const std::string id = first.Result().value();
    // 36 characters with a hyphen at index 8 is the usual UUID text form, 8-4-4-4-12.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(Velmora::SetAppIdPlugin::RequestSetAppId().Result(), id);
    EXPECT_EQ(id.find(Engine::SystemInfo::DeviceUniqueIdentifier().substr(0, 8)), std::string::npos);
}

TEST_F(DesktopTest, LocaleComesFromTheEnvironment) {
    // LC_ALL outranks LC_MESSAGES, so it is removed first or the caller's own shell could decide
    // the result. The encoding is dropped and the underscore becomes a hyphen.
    const ScopedEnv all("LC_ALL", std::nullopt), messages("LC_MESSAGES", "de_DE.UTF-8");
    EXPECT_EQ(Velmora::LanguageCode::Get(), "de-DE");
    // POSIX names no language, so the default applies, even though LC_MESSAGES still says German.
    const ScopedEnv posix("LC_ALL", "POSIX");
    EXPECT_EQ(Velmora::LanguageCode::Get(), "en-US");
}

TEST_F(DesktopTest, DeviceFactsComeFromTheMachine) {
    const Velmora::MemoryInfo memory = Velmora::MemoryPlugin::GetMemoryInfo();
    EXPECT_GT(memory.TotalMemoryMb(), 0);
    EXPECT_LE(memory.AvailableMemory, memory.TotalMemory);
    EXPECT_EQ(Velmora::BuildNumber::GetBuildNumber(), std::to_string(Engine::Application::VersionCode()));
    // The exact 2500 below needs a clock that moves by Advance and not by the real time the test
    // takes.
    Engine::Clock::Advance(std::chrono::milliseconds(2500));
    EXPECT_EQ(Velmora::StartupTime::GetTimeFromStartup(), 2500);
    EXPECT_FALSE(Velmora::CrossPromoAppCheck::CheckIfInstalled("com.velmora.other", "other://"));
}

TEST_F(DesktopTest, SettingsPageStartsWithoutAShellAndAFailureIsLogged) {
    std::vector<std::vector<std::string>> started;
    bool startable = true;
    // The runner refers to the two locals above, so changing startable later changes its answer
    // without setting it again.
    Engine::ProcessLauncher::SetRunner([&](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return startable;
    });
    // Info is let through before capturing, so that the empty log below also rules out messages
    // milder than an error.
    Velmora::Logger::SetLogLevel(Velmora::LogLevel::Info);
    const Engine::LogCapture log;
    Velmora::OpenNativeSettings::Open();
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"gnome-control-center", "applications"}}));
    EXPECT_EQ(log.Entries().size(), 0u);

    // A runner that returns false stands for a program that could not be started.
    startable = false;
    Velmora::OpenNativeSettings::Open();
    EXPECT_TRUE(log.Contains("ActivityNotFoundException"));
    // The level is static, so it is put back for the tests that follow. The checks above are
    // EXPECTs, which do not return early.
    Velmora::Logger::SetLogLevel(Velmora::LogLevel::Error);
}

TEST_F(DesktopTest, HapticsAreRecordedWithAndroidsConstants) {
    auto& haptics = Engine::GameObject::Create("Haptics").AddComponent<Velmora::AndroidHapticFeedback>();
    using Type = Velmora::AndroidHapticFeedback::AndroidFeedbackType;
    haptics.Trigger(Type::LongPress);
    haptics.Trigger(Type::KeyboardTap);
    haptics.Trigger(Type::VirtualKey);
    // Android's values are LONG_PRESS 0, KEYBOARD_TAP 3 and VIRTUAL_KEY 1, listed here in call
    // order.
    EXPECT_EQ(PerformedHapticFeedback(), (std::vector<int>{0, 3, 1}));
}

TEST_F(DesktopTest, SafeAreaReportsTheScreenWithTheEnginesInsets) {
    Engine::Screen::SetSize(800, 600, 96);
    const auto read = [](const char* method) {
        const Engine::JavaObjectPtr safeArea =
            Engine::JavaBridge::CallStatic("com.AndroidSafeArea", "getInstance").AsObject();
        return safeArea->Call(method).AsInt();
    };
    const char* const methods[] = {"getTopOffset",  "getRightOffset", "getBottomOffset",
                                   "getLeftOffset", "getWidth",       "getHeight"};
    std::vector<int> whole;
    for (const char* method : methods)
        whole.push_back(read(method));
    EXPECT_EQ(whole, (std::vector<int>{0, 0, 0, 0, 800, 600}));

    // The rectangle is x, y, width, height with y counted from the bottom: left 10, bottom 20,
    // right 800 - 10 - 770 = 20, top 600 - 20 - 550 = 30. Width and height still report the whole
    // screen.
    Engine::Screen::SetSafeArea({10, 20, 770, 550});
    std::vector<int> inset;
    for (const char* method : methods)
        inset.push_back(read(method));
    EXPECT_EQ(inset, (std::vector<int>{30, 20, 20, 10, 800, 600}));
}

} // namespace
} // namespace Host
