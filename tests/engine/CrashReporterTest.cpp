/*
 * Checks that CrashReporter keeps keys, a user id and log lines in memory and mirrors them to a
 * JSON file in the persistent data folder. Its state is static, so the first test needs to begin
 * with nothing stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Application.h"
#include "engine/CrashReporter.h"

using Engine::CrashReporter;

namespace {

// Reads the file anew at each call, so it shows what is on disk at that moment. A missing or
// broken file makes parse throw and fails the test.
nlohmann::json WrittenFile() {
    std::ifstream stream(std::filesystem::path(Engine::Application::PersistentDataPath()) / "crash_metadata.json");
    return nlohmann::json::parse(stream);
}

} // namespace

TEST(CrashReporterTest, KeysUserIdAndLinesAreKeptAndWritten) {
    EXPECT_EQ(CrashReporter::CustomKey("idfv"), std::nullopt);
    CrashReporter::SetCustomKey("idfv", "device");
    CrashReporter::SetCustomKey("ad_type", "banner");
    CrashReporter::SetCustomKey("ad_type", "interstitial");
    CrashReporter::SetUserId("user-7");
    CrashReporter::Log("first");
    CrashReporter::Log("second");

    EXPECT_EQ(CrashReporter::CustomKey("ad_type"), "interstitial");
    EXPECT_EQ(CrashReporter::CustomKeys().size(), 2u);
    EXPECT_EQ(CrashReporter::UserId(), "user-7");
    EXPECT_EQ(CrashReporter::LogLines(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(WrittenFile(), nlohmann::json::parse(R"({"user_id": "user-7",
        "keys": {"ad_type": "interstitial", "idfv": "device"}, "log": ["first", "second"]})"));
}

TEST(CrashReporterTest, OnlyTheLatestLinesAreKept) {
    for (size_t i = 0; i < CrashReporter::MaxLogLines + 2; ++i)
        CrashReporter::Log(std::to_string(i));

    const auto lines = CrashReporter::LogLines();
    ASSERT_EQ(lines.size(), CrashReporter::MaxLogLines);
    EXPECT_EQ(lines.front(), "2");
    EXPECT_EQ(lines.back(), std::to_string(CrashReporter::MaxLogLines + 1));
    EXPECT_EQ(WrittenFile()["log"].size(), CrashReporter::MaxLogLines);
}
