/*
 * Checks the display, file-size and support-mail helpers against an engine whose screen, process
 * launcher and Java classes are set by the test. The fixture replaces the launcher, so links that
 * would open outside the program land in a list and can be compared as text. Tests set the engine
 * values first and then call the static helpers, which read them. SDKCore and SupportConfig hold
 * state beyond a single test, so the fixture cleans both up after each one.
 */
#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "ScriptedPlugins.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/ProcessLauncher.h"
#include "engine/SystemInfo.h"
#include "platform/config/RemoteConfig.h"
#include "platform/core/SDKCore.h"
#include "platform/native/DeviceDisplay.h"
#include "platform/native/EmailHelper.h"
#include "platform/native/FileSystem.h"
#include "platform/native/IDFAHelper.h"
#include "platform/native/SupportConfig.h"
#include "platform/native/VMRScreen.h"

namespace Velmora {
namespace {

using Engine::SystemInfo;

class DisplayAndMailTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::ProcessLauncher::SetRunner([this](const std::vector<std::string>& arguments) {
            // The link is the second element of the launch command; at() throws if a command comes
            // with fewer than two.
            opened.push_back(arguments.at(1));
            return true;
        });
    }
    void TearDown() override {
        SDKCore::UnitTestCleanup();
        SupportConfig::UnitTestCleanup();
    }

    std::vector<std::string> opened;
};

// The engine's screen stays at 480 dpi throughout while the fetched configuration changes, so a
// different dpi() can only come from the override listed for this device model.
TEST_F(DisplayAndMailTest, DensityOverrideFollowsTheAppliedSettingsAndZeroCountsAsUnknown) {
    SDKCore::WireLowerServices();
    SystemInfo::SetScreen(1080, 2400, 480.0f);
    EXPECT_EQ(VMRScreen::dpi(), 480.0f);
    // 480 dpi over a base of 160 gives the factor 3.
    EXPECT_EQ(DeviceDisplay::scaleFactor(), 3.0f);
    EXPECT_EQ(DeviceDisplay::nativeScaleFactor(), 3.0f);

    RemoteConfig& config = SDKCore::RemoteConfig();
    config.NewValuesFetched(Lib::Json{{"ios_screen_dpi_overrides", {{SystemInfo::DeviceModel(), 420.0}}}});
    EXPECT_EQ(VMRScreen::dpi(), 420.0f);

    // The zero replaces the earlier 420 but is not used as a density, so dpi() falls back to the
    // screen's 480. Text in place of the object gives the same fallback and does not throw.
    config.NewValuesFetched(Lib::Json{{"ios_screen_dpi_overrides", {{SystemInfo::DeviceModel(), 0.0}}}});
    EXPECT_EQ(VMRScreen::dpi(), 480.0f);
    config.NewValuesFetched(Lib::Json{{"ios_screen_dpi_overrides", "broken"}});
    EXPECT_EQ(VMRScreen::dpi(), 480.0f);
}

TEST_F(DisplayAndMailTest, DisplayIsTheEnginesScreenWithoutAStatusBar) {
    SystemInfo::SetScreen(1920, 1080, 96.0f);
    EXPECT_EQ(DeviceDisplay::width(), 1920.0f);
    EXPECT_EQ(DeviceDisplay::height(), 1080.0f);
    EXPECT_EQ(DeviceDisplay::statusBarHeightInPixels(), 0);
}

TEST_F(DisplayAndMailTest, PrettySizesUseTwoDecimalsAndTheLargestUnitBelow1024) {
    EXPECT_EQ(FileSystem::Pretty(0), "0.00 b");
    // 1023 is one short of the next unit and stays in bytes, while 1536 / 1024 gives 1.50 Kb.
    EXPECT_EQ(FileSystem::Pretty(1023), "1023.00 b");
    EXPECT_EQ(FileSystem::Pretty(1536), "1.50 Kb");
    EXPECT_EQ(FileSystem::Pretty(1048576), "1.00 Mb");
    // The product needs more than 32 bits, hence the int64_t at its head. Gb is the last unit, so
    // the number itself grows past 1024: 5 * 1024 = 5120.
    EXPECT_EQ(FileSystem::Pretty(int64_t{5} * 1024 * 1024 * 1024 * 1024), "5120.00 Gb");
    EXPECT_EQ(FileSystem::GetFreeDiskSpacePretty(), "0.00 b");
}

// An empty part is left out together with its name: the question mark stands before the first part
// given, the ampersand only between two. Escaping turns the ampersand of the subject into %26 and
// the plus of the body into %2B, so neither reads as link syntax.
TEST_F(DisplayAndMailTest, MailLinksJoinTheSubjectAndBodyThatAreGiven) {
    EmailHelper::SendEmail("help@example.com", "", "a b");
    EmailHelper::SendEmail("help@example.com", "Hi & bye", "a+b");
    EmailHelper::SendEmail("help@example.com", "", "");
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:help@example.com?body=a%20b",
                                                "mailto:help@example.com?subject=Hi%20%26%20bye&body=a%2Bb",
                                                "mailto:help@example.com"}));
}

TEST_F(DisplayAndMailTest, SupportMailCarriesTheDiagnosticsAndThePagesOpenFromTheAsset) {
    const std::filesystem::path assets = std::filesystem::path(Engine::Application::PersistentDataPath()) / "assets";
    std::filesystem::create_directories(assets);
    std::ofstream(assets / "SupportConfig.json")
        << R"({"SupportEmail": "help@example.com", "DefaultEmailTitle": "Solitaire",
              "PrivacyPolicyUrl": "https://example.com/privacy", "TermsAndConditionsUrl": "http://example.com/terms"})";
    // Has to be in place before SupportConfig::Instance() is called below, which reads the asset
    // from this folder.
    const ScopedEnv assetsFolder("SOLITAIRE_ASSETS_DIR", assets.string());
    ScriptedClass idfa(IDFAPlugin::JavaClass);
    // Only the text before the semicolon reaches the mail: "abc;false" becomes "IDFA: abc".
    idfa.Returns("getCachedIDFA", "abc;false");
    IDFAHelper::GetAsync();
    auto activity = std::make_shared<Engine::JavaObject>("Activity");
    // The number in brackets after the version is reached through currentActivity,
    // getPackageManager, getPackageInfo and versionCode. A link missing from this chain would lose
    // the "(12)" expected below.
    activity->Method("getPackageManager", [](const Engine::JavaArgs&) {
        auto info = std::make_shared<Engine::JavaObject>("PackageInfo");
        info->Field("versionCode", 12);
        auto manager = std::make_shared<Engine::JavaObject>("PackageManager");
        manager->Method("getPackageInfo", [info](const Engine::JavaArgs&) { return Engine::JavaValue(info); });
        return Engine::JavaValue(manager);
    });
    auto player = std::make_shared<Engine::JavaObject>("Player");
    player->Field("currentActivity", activity);
    Engine::JavaBridge::RegisterClass(std::string(Engine::JavaBridge::PlayerClass), player);
    SupportConfig::ExternalIdSource = [] { return std::string("player-7"); };
    SystemInfo::SetScreen(1920, 1080, 96.0f);

    const SupportConfig& support = SupportConfig::Instance();
    const std::string body = support.SupportEmailBody();
    // The time zone depends on the machine running the test, so the body is compared up to that
    // line and again from the OS line on.
    EXPECT_TRUE(body.starts_with("\n\n\n____________________\nVersion: " + Engine::Application::Version() +
                                 " (12)\nIDFA: abc\nIDFV: " + SystemInfo::DeviceUniqueIdentifier() +
                                 "\nUser: player-7\nTimeZone: "))
        << body;
    EXPECT_TRUE(body.ends_with("\nOS: " + SystemInfo::OperatingSystem() + "\nScreen: 1920x1080 96 dpi\n")) << body;

    // Without a title the mail takes DefaultEmailTitle from the asset, here "Solitaire"; a title
    // passed in replaces it.
    support.SendEmailToSupport();
    support.SendEmailToSupport("Bug");
    support.OpenPrivacyPolicyUrl();
    support.OpenTermsAndConditionsUrl();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "mailto:help@example.com?subject=Solitaire&body=" + EmailHelper::EscapeURL(body));
    EXPECT_TRUE(opened[1].starts_with("mailto:help@example.com?subject=Bug&body="));
    // The terms page is plain http to another machine: refused.
    EXPECT_EQ(opened[2], "https://example.com/privacy");

    // The fixture's TearDown does not reset IDFAHelper, so the test that filled it does.
    IDFAHelper::UnitTestCleanup();
}

TEST_F(DisplayAndMailTest, AMissingSupportAssetFailsTheSupportOperations) {
    // Points at the data folder itself; the test above writes its SupportConfig.json one level
    // down, in assets.
    const ScopedEnv assetsFolder("SOLITAIRE_ASSETS_DIR", Engine::Application::PersistentDataPath());
    EXPECT_THROW(SupportConfig::Instance(), std::runtime_error);
}

} // namespace
} // namespace Velmora
