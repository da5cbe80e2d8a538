/*
 * Checks the screen, device, language and identifier values that SystemInfo hands out through
 * static calls. The screen values outlast the call that set them, so the defaults must be read
 * before the first SetScreen in the process. The two locale tests drive the answer through
 * environment variables, and the identifier test works on a real file in the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ScopedEnv.h"
#include "engine/Application.h"
#include "engine/SystemInfo.h"

using Engine::SystemInfo;
namespace fs = std::filesystem;

TEST(SystemInfoTest, ScreenIsNeverZero) {
    EXPECT_EQ(SystemInfo::ScreenWidth(), 1280);
    EXPECT_EQ(SystemInfo::ScreenHeight(), 720);
    EXPECT_EQ(SystemInfo::Dpi(), 96.0f);

    SystemInfo::SetScreen(0, -5, 0.0f);
    // A NaN density is dropped while the size in the same call is taken, so one bad value does not
    // reject the others.
    SystemInfo::SetScreen(1920, 1080, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(SystemInfo::ScreenWidth(), 1920);
    EXPECT_EQ(SystemInfo::ScreenHeight(), 1080);
    EXPECT_EQ(SystemInfo::Dpi(), 96.0f);
    SystemInfo::SetScreen(1920, 1080, 480.0f);
    EXPECT_EQ(SystemInfo::Dpi(), 480.0f);
}

TEST(SystemInfoTest, DeviceTextsAreNeverEmpty) {
    EXPECT_FALSE(SystemInfo::DeviceModel().empty());
    EXPECT_FALSE(SystemInfo::OperatingSystem().empty());
}

TEST(SystemInfoTest, LanguageComesFromTheLocaleVariables) {
    struct Case {
        std::optional<std::string> all, messages, lang;
        std::string expected;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty variable counts as unset.
    // C, POSIX and no locale fall back to en.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "de_DE.UTF-8", "de"}, {"fr_FR", std::nullopt, "de_DE.UTF-8", "fr"},
        {std::nullopt, "pt_BR.UTF-8", "de_DE", "pt"},      {"", "", "EN_us", "en"},
        {std::nullopt, std::nullopt, "fil_PH", "fil"},     {std::nullopt, std::nullopt, "C.UTF-8", "en"},
        {std::nullopt, std::nullopt, "POSIX", "en"},       {std::nullopt, std::nullopt, std::nullopt, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang.value_or("(unset)"));
        const ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(SystemInfo::SystemLanguage(), c.expected);
    }
}

TEST(SystemInfoTest, LocaleIsTheLanguageTagOfTheLocaleVariables) {
    struct Case {
        std::optional<std::string> lang;
        std::string expected;
    };
    // Encoding and @ suffix are cut off and the case is normalised. A three-letter region such as
    // DEU makes the whole tag fall back to en-US.
    const Case cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"EN_us", "en-US"},      {"zh_TW.UTF-8", "zh-TW"}, {"sr_RS@latin", "sr-RS"},
        {"fil", "fil"},           {"C", "en-US"},          {"C.UTF-8", "en-US"},     {"POSIX", "en-US"},
        {"de_DEU", "en-US"},      {std::nullopt, "en-US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang.value_or("(unset)"));
        const ScopedEnv all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt), lang("LANG", c.lang);
        EXPECT_EQ(SystemInfo::SystemLocale(), c.expected);
    }
}

TEST(SystemInfoTest, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    const std::string id = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);

    const fs::path file = fs::path(Engine::Application::PersistentDataPath()) / "device_id";
    std::ifstream stream(file);
    std::string stored;
    std::getline(stream, stored);
    EXPECT_EQ(stored, id);

    // The temporary stream closes at the end of the statement, so the next call finds the complete
    // damaged text.
    std::ofstream(file) << "damaged";
    const std::string fresh = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    // A new value shows that the identifier is read from the file again, not remembered from the
    // first call.
    EXPECT_NE(fresh, id);
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), fresh);
}
