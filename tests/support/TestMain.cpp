#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/CrashReporter.h"
#include "engine/JavaBridge.h"
#include "engine/Localization.h"
#include "engine/NativeDialogs.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessLauncher.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"

namespace {

// Each test starts with an empty data folder of its own, an empty preference store bound to it, no command
// line options, no crash metadata, the default screen (no safe area, no reported orientation), no Java classes,
// headless dialogs without a script, the shipped terms in English whatever the system's language, no programs started
// (a test that looks at them records them) and a manual clock standing at a fixed moment.
class FreshState : public testing::EmptyTestEventListener {
    std::filesystem::path folder;

    void OnTestStart(const testing::TestInfo&) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-test-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        setenv("SOLITAIRE_DATA_DIR", folder.c_str(), 1);
        Engine::Clock::UseManual(Engine::Clock::UtcTime{std::chrono::seconds{1767225600}}); // 2026-01-01T00:00Z
        Engine::Clock::Reset();
        const char* const commandLine[] = {"test"};
        Engine::Application::Init(1, commandLine);
        Engine::PlayerPrefs::Reload();
        for (const char* variable : {"SOLITAIRE_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            unsetenv(variable);
        Engine::LocalizationManager::Reload();
        Engine::CrashReporter::Clear();
        using Engine::SystemInfo;
        SystemInfo::SetScreen(SystemInfo::DefaultScreenWidth, SystemInfo::DefaultScreenHeight, SystemInfo::DefaultDpi);
        Engine::Screen::Reset();
        Engine::JavaBridge::Reset();
        Engine::NativeDialogs::Install(nullptr);
        Engine::ProcessLauncher::SetRunner([](const std::vector<std::string>&) { return true; });
    }

    void OnTestEnd(const testing::TestInfo&) override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return RUN_ALL_TESTS();
}
