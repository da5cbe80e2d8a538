/*
 * Checks how creating the application component starts the platform and how the debug-log choice
 * is kept. A test subclass notes what it saw: its Awake runs the base start-up first and then
 * reads the SDK flag, while AppStart only sets a flag of its own. Adding the component triggers
 * the first, and running the scene's starts triggers the second. The logger level and the SDK are
 * shared by the process, so every test ends by resetting them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "host/DesktopPlugins.h"
#include "platform/base/Logger.h"
#include "platform/core/BaseApplication.h"
#include "platform/core/SDK.h"
#include "platform/native/IDFAHelper.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {
namespace {

class RecordingApplication : public BaseApplication {
public:
    bool InitializedWhenCreated = false;
    bool Started = false;

protected:
    void Awake() override {
        BaseApplication::Awake();
        // Read straight after the base Awake, so true means that the SDK was already up before
        // game code in a subclass's Awake goes on.
        InitializedWhenCreated = SDK::Initialized();
    }
    Engine::Task<void> AppStart() override {
        Started = true;
        co_return;
    }
};

class BaseApplicationTest : public testing::Test {
protected:
    void SetUp() override { Host::RegisterDesktopPlugins(); }
    void TearDown() override {
        SDK::UnitTestCleanup();
        IDFAHelper::UnitTestCleanup();
        // The level is process-wide; a test that left it at Info would break the check that logs
        // are off by default.
        Logger::SetLogLevel(LogLevel::Error);
    }

    RecordingApplication& CreateApplication() {
        return Engine::GameObject::Create("Application").AddComponent<RecordingApplication>();
    }

    Engine::Scene scene;
};

TEST_F(BaseApplicationTest, CreationRunsThePlatformStartUpAndTheFirstFrameTheGamesOwn) {
    RecordingApplication& application = CreateApplication();
    EXPECT_EQ(BaseApplication::Instance(), &application);
    EXPECT_TRUE(application.InitializedWhenCreated);
    EXPECT_FALSE(application.Started);
    scene.RunStarts();
    EXPECT_TRUE(application.Started);
}

TEST_F(BaseApplicationTest, TheStoredDebugChoiceIsAppliedBeforeTheStartUpLogs) {
    PlayerPrefsEx::SetBool(BaseApplication::EnableLogsPrefsKey, true);
    // The capture has to exist before the application does, because the line it counts is written
    // while the component is being created.
    Engine::LogCapture capture;
    CreateApplication();
    EXPECT_EQ(Logger::LogLevel(), LogLevel::Info);
    EXPECT_EQ(capture.Count("[VMRSDK] Init"), 1u);
}

TEST_F(BaseApplicationTest, TogglingDebugLogsStoresSavesAndSwitchesTheLoggerAtOnce) {
    EXPECT_FALSE(BaseApplication::EnableDebugLogs()) << "the logger's error level until a choice is stored";
    const std::filesystem::path prefsFile =
        std::filesystem::path(Engine::Application::PersistentDataPath()) / "prefs.json";
    // With nothing stored the choice reads as off, so the first toggle turns logs on and the
    // second turns them off again.
    BaseApplication::ToggleDebugLogs();
    EXPECT_EQ(Logger::LogLevel(), LogLevel::Info);
    EXPECT_TRUE(PlayerPrefsEx::GetBool(BaseApplication::EnableLogsPrefsKey, false));
    std::stringstream saved;
    // Reads the file itself rather than the preferences in memory, which would show the key even
    // if it had not been saved.
    saved << std::ifstream(prefsFile).rdbuf();
    EXPECT_NE(saved.str().find("VMR_SDK_EnableDebugLogs"), std::string::npos) << "saved at once";

    BaseApplication::ToggleDebugLogs();
    EXPECT_EQ(Logger::LogLevel(), LogLevel::Error);
    EXPECT_FALSE(BaseApplication::EnableDebugLogs());
}

} // namespace
} // namespace Velmora
