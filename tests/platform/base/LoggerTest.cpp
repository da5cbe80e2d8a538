/*
 * Checks which messages reach the engine log at each level, and how the debug switch in the
 * settings maps to those levels. The level is shared by the whole process, so the tests set it
 * through Logger and the fixture puts it back.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/base/Logger.h"
#include "platform/base/SDKSettings.h"

namespace Velmora {
namespace {

class LoggerTest : public testing::Test {
protected:
    // StartsAtErrorLevel would fail after a test that left another level behind.
    void TearDown() override { Logger::SetLogLevel(LogLevel::Error); }
};

struct LevelCase {
    LogLevel Level;
    size_t Errors;
    size_t Warnings;
    size_t Infos; // Log and LogVerbose both write at information severity
};

TEST_F(LoggerTest, WritesOnlyWhatTheLevelAllowsUnchanged) {
    const LevelCase cases[] = {
        {LogLevel::None, 0, 0, 0}, {LogLevel::Error, 1, 0, 0},   {LogLevel::Warning, 1, 1, 0},
        {LogLevel::Info, 1, 1, 1}, {LogLevel::Verbose, 1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Level));
        Logger::SetLogLevel(c.Level);
        // A new capture for each case starts the counts at zero.
        Engine::LogCapture capture;
        Logger::LogError("e");
        Logger::LogWarning("w");
        Logger::Log("i");
        // At Verbose both "i" and "v" are written, which makes the two Info entries of the last
        // case.
        Logger::LogVerbose("v");
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), c.Errors);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), c.Warnings);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Info), c.Infos);
        for (const auto& entry : capture.Entries()) {
            EXPECT_EQ(entry.Message.size(), 1u) << "no prefix or time stamp: " << entry.Message;
        }
    }
}

TEST_F(LoggerTest, StartsAtErrorLevel) { EXPECT_EQ(Logger::LogLevel(), LogLevel::Error); }

TEST_F(LoggerTest, DebugSwitchReadsAboveErrorAndWritesInfoOrError) {
    SDKSettings settings;
    // Warning reads as enabled although the switch itself never sets it: turning it on gives Info.
    Logger::SetLogLevel(LogLevel::Warning);
    EXPECT_TRUE(settings.DebugLogsEnabled());
    settings.SetDebugLogsEnabled(false);
    EXPECT_EQ(Logger::LogLevel(), LogLevel::Error);
    EXPECT_FALSE(settings.DebugLogsEnabled());
    settings.SetDebugLogsEnabled(true);
    EXPECT_EQ(Logger::LogLevel(), LogLevel::Info);
}

} // namespace
} // namespace Velmora
