/*
 * Checks the file-backed storage and the JSON helpers beneath it by comparing real files under the
 * persistent data path with what the API returns. Lifetime storage wraps a value with its save
 * time and stays silent on bad content, while session and daily storage hold bare values and log
 * failures. Other tests cover keys that must not leave the folder, the layout of encrypted files,
 * and the daily folder being emptied when the local date changes. The sources and the bundle id
 * that JSON uses are process-wide settings, so tests set them before touching a file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "lib/Aes256Cbc.h"
#include "lib/Sha256.h"
#include "platform/storage/JSON.h"
#include "platform/storage/Storage.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that encrypted bytes come back unchanged. A file that cannot be opened
// reads as an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Makes the parent folders first, as opening a stream does not create them. The temporary stream
// closes at the end of its statement, so the content is on file before the caller goes on.
void WriteAll(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

class StorageTest : public testing::Test {
protected:
    const fs::path data = Engine::Application::PersistentDataPath();

    // Both sources are static state of JSON. Clearing them keeps one test's secret or move switch
    // from reaching the next.
    void TearDown() override {
        JSON::SetKeySecretSource(nullptr);
        JSON::SetMoveSerializedFilesSource(nullptr);
    }
};

TEST_F(StorageTest, LifetimeValueIsWrappedWithItsSaveTimeAndKeepsItsTwin) {
    Storage::Lifetime().Save("a/b", 5);
    const fs::path file = data / "SimpleStorage" / "a" / "b.json";
    EXPECT_EQ(ReadAll(file), R"({"value":5,"savedAt":"2026-01-01T00:00:00Z"})");
    // With no move switch set, the ".temp" twin stays beside the target with the same bytes.
    EXPECT_EQ(ReadAll(file.string() + ".temp"), ReadAll(file));
    EXPECT_EQ(Storage::Lifetime().Load("a/b", 7), 5);
    Storage::Lifetime().Delete("a/b");
    EXPECT_EQ(Storage::Lifetime().Load("a/b", 7), 7);
}

TEST_F(StorageTest, WithTheRemoteMoveSwitchOnTheTwinReplacesTheTarget) {
    // With the switch on, the twin is moved over the target, so the second save must replace an
    // existing file and leave no twin behind.
    JSON::SetMoveSerializedFilesSource([] { return true; });
    const fs::path file = data / "moved.json";
    JSON::SerializeToFile(file, 1);
    JSON::SerializeToFile(file, 2);
    EXPECT_EQ(ReadAll(file), "2");
    EXPECT_FALSE(fs::exists(file.string() + ".temp"));
}

TEST_F(StorageTest, LifetimeLoadIsSilentAndAMissingValueGivesTheEmptyValue) {
    const fs::path file = data / "SimpleStorage" / "k.json";
    Engine::LogCapture capture;
    // These cover text that is no JSON, JSON that is no object, and a wrapper whose value has the
    // wrong type. All give the default of 7.
    for (const char* content : {"oops", "null", "[1]", R"({"value":"text"})"}) {
        WriteAll(file, content);
        EXPECT_EQ(Storage::Lifetime().Load("k", 7), 7) << content;
    }
    WriteAll(file, R"({"savedAt":"2026-01-01T00:00:00Z"})");
    // A valid wrapper without "value" is not treated as a failure: the result is the empty value
    // of the type, 0 for int, and not the default of 7.
    EXPECT_EQ(Storage::Lifetime().Load("k", 7), 0);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(StorageTest, ContainerStoresBareValuesAndLogsBadContent) {
    Storage::Session().Save("n", std::vector<int>{1, 2});
    EXPECT_EQ(ReadAll(data / "SessionStorage" / "n.json"), "[1,2]");
    EXPECT_EQ(Storage::Session().Load("n", std::vector<int>{}), (std::vector<int>{1, 2}));

    const fs::path file = data / "DailyStorage" / "bad.json";
    WriteAll(file, "oops");
    Engine::LogCapture capture;
    EXPECT_EQ(Storage::Daily().Load("bad", 3), 3);
    EXPECT_TRUE(capture.Contains("[VMRSDK] Failed to deserialize json file \"" + file.string() + "\""));
    EXPECT_EQ(Storage::Daily().Load("absent", 3), 3);
}

// 200 KB of brackets: without a depth bound, copying the parsed value recursed once per level.
std::string DeeplyNested() { return std::string(100 * 1024, '[') + std::string(100 * 1024, ']'); }

TEST_F(StorageTest, DeeplyNestedOrOutOfRangeContentGivesTheDefault) {
    const Lib::Json fallback = "default";
    WriteAll(data / "SimpleStorage" / "deep.json", R"({"value":)" + DeeplyNested() + "}");
    WriteAll(data / "SessionStorage" / "deep.json", DeeplyNested());
    EXPECT_EQ(Storage::Lifetime().Load("deep", fallback), fallback);
    EXPECT_EQ(Storage::Session().Load("deep", fallback), fallback);

    WriteAll(data / "SimpleStorage" / "huge.json", R"({"value":1e300})");
    WriteAll(data / "SessionStorage" / "huge.json", "-1e300");
    // 4294967296 is 2^32, too large for int32_t. One bad element rejects the whole list, so the
    // good 1 is not kept.
    WriteAll(data / "DailyStorage" / "wide.json", "[1, 4294967296]");
    EXPECT_EQ(Storage::Lifetime().Load("huge", 7), 7);
    EXPECT_EQ(Storage::Session().Load("huge", 7), 7);
    EXPECT_EQ(Storage::Daily().Load("wide", std::vector<int32_t>{7}), std::vector<int32_t>{7});
}

TEST_F(StorageTest, KeysThatCouldLeaveTheFolderAreRefused) {
    // Covers an empty key, an absolute path, climbing out directly or through a subfolder, a
    // backslash, a control character, and paths that end on a folder instead of a file.
    const char* keys[] = {"", "/etc/passwd", "../escape", "a/../../escape", "a\\b", "tab\tkey", "..", "a/.."};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        Engine::LogCapture capture;
        EXPECT_FALSE(Storage::Lifetime().Save(key, 1));
        EXPECT_FALSE(Storage::Session().Save(key, 1));
        EXPECT_EQ(Storage::Session().Load(key, 9), 9);
        EXPECT_EQ(Storage::Lifetime().Load(key, 9), 9);
        // Two saves and two loads are made for each key and every one must log an error, even the
        // lifetime load, which is silent about bad content.
        EXPECT_GE(capture.Count(Engine::LogLevel::Error), 4u);
    }
    // From inside a storage folder, "../escape" would land here in the data folder.
    EXPECT_FALSE(fs::exists(data / "escape.json"));
    EXPECT_FALSE(fs::exists(data.parent_path() / "escape.json"));
    EXPECT_FALSE(fs::exists(data / "SimpleStorage")) << "nothing was written";
    const Engine::LogCapture capture;
    // The explicit length of 7 keeps the zero byte inside the key. Without it the string would end
    // at "nul", which is an ordinary key.
    EXPECT_EQ(Storage::Session().FilePathForKey(std::string("nul\0key", 7)), fs::path());
}

TEST_F(StorageTest, ReadsInAFolderThatCannotBeSearchedGiveTheDefault) {
    // Root can read any folder, so the failing lookups are a name too long for the file system and a folder
    // that is a symbolic link to itself.
    const std::string tooLong(300, 'n');
    fs::create_directories(data / "DailyStorage");
    // The relative target names the link itself, so resolving "loop/k" never ends and the lookup
    // fails with an error instead of reporting an absent file.
    fs::create_directory_symlink("loop", data / "DailyStorage" / "loop");
    for (const std::string& key : {tooLong, tooLong + "/k", std::string("loop/k")}) {
        SCOPED_TRACE(key);
        Engine::LogCapture capture;
        EXPECT_EQ(Storage::Daily().Load(key, 3), 3);
        EXPECT_EQ(Storage::Lifetime().Load(key, 3), 3);
        EXPECT_EQ(JSON::DeserializeFromEncryptedFile(Storage::Daily().FilePathForKey(key), 3), 3);
        // Three reads are made but only two errors are demanded. The link exists only in the daily
        // folder, so for the lifetime store "loop/k" is simply absent.
        EXPECT_GE(capture.Count(Engine::LogLevel::Error), 2u);
    }
    EXPECT_TRUE(Storage::Lifetime().Save("k", 1));
}

TEST_F(StorageTest, EncryptedFileIsVersionByteThenZeroPaddedCipherUnderTheDerivedKey) {
    JSON::SetKeySecretSource([] { return std::string("secret"); });
    JSON::SetUnitTestBundleId("com.example.app");
    const fs::path file = data / "CloudSave" / "progress.json";
    JSON::SerializeToEncryptedFile(file, std::map<std::string, int>{{"level", 12}});

    // Rebuilds the key independently of the JSON class: the secret and the bundle id are joined
    // and hashed once, then the digest is hashed nine more times, ten rounds in all. Changing the
    // count or the order of the two parts would make existing files unreadable.
    Lib::Sha256Digest key = Lib::Sha256("secretcom.example.app");
    for (int i = 1; i < 10; ++i) {
        key = Lib::Sha256(Lib::DigestBytes(key));
    }
    const std::string content = ReadAll(file);
    ASSERT_EQ(content[0], '\x01');
    // The first byte is the version and is not encrypted, so decryption starts at offset 1. The
    // length of 16 for the second argument is the AES block size.
    const auto plain = Lib::Aes256CbcDecrypt(
        Lib::DigestBytes(key), std::string("\x9c\x4e\x2b\x6a\x58\xd4\xf2\xa6\xb8\xc9\x4e\x6d\x2a\x5f\x8b\x4c", 16),
        content.substr(1), Lib::Padding::Zeros);
    ASSERT_TRUE(plain);
    // The JSON text has 12 characters, so four zero bytes fill the 16-byte block. Zero padding
    // does not record its own length, so the text is cut at the first zero byte.
    EXPECT_EQ(plain->substr(0, plain->find('\0')), R"({"level":12})");
    EXPECT_EQ(JSON::ReadEncryptedFile(file), R"({"level":12})");
    EXPECT_EQ(JSON::DeserializeFromEncryptedFile(file, std::map<std::string, int>{}).at("level"), 12);
}

TEST_F(StorageTest, UnreadableEncryptedFileReadsAsNoneAndLogsOnDeserialize) {
    JSON::SetUnitTestBundleId("com.example.app");
    const fs::path file = data / "enc.json";
    // The partial block has the right version byte, but the five bytes after it are no multiple of
    // the 16-byte cipher block.
    const std::pair<const char*, std::string> cases[] = {
        {"zero version", std::string(1, '\0')}, {"empty", ""}, {"partial block", "\x01short"}};
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        WriteAll(file, content);
        EXPECT_FALSE(JSON::ReadEncryptedFile(file));
        // Capturing begins after the plain read, so the entry found below must come from the
        // deserializing call.
        Engine::LogCapture capture;
        EXPECT_EQ(JSON::DeserializeFromEncryptedFile(file, 4), 4);
        EXPECT_TRUE(capture.Contains("[VMRSDK] Failed to deserialize encrypted json file \"" + file.string() + "\""));
    }
    EXPECT_FALSE(JSON::ReadEncryptedFile(data / "missing.json"));
}

// Zero padding gives decryption nothing to verify, so a wrong key shows up as garbled text that
// fails to parse, and that must end in the default too.
TEST_F(StorageTest, WrongKeyGivesTheDefault) {
    JSON::SetUnitTestBundleId("first");
    const fs::path file = data / "enc.json";
    JSON::SerializeToEncryptedFile(file, 5);
    JSON::SetUnitTestBundleId("second");
    Engine::LogCapture capture;
    EXPECT_EQ(JSON::DeserializeFromEncryptedFile(file, 4), 4);
}

TEST_F(StorageTest, DeserializeWithDefaultLogsTheTextOfAFailure) {
    Engine::LogCapture capture;
    // Empty text counts as nothing stored: the default comes back without a log entry, unlike the
    // malformed text below.
    EXPECT_EQ(JSON::DeserializeWithExplicitDefaultValue("", 3), 3);
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(JSON::DeserializeWithExplicitDefaultValue("{x", 3), 3);
    EXPECT_TRUE(capture.Contains("[VMRSDK] Failed to deserialize json string {x"));
    EXPECT_EQ(JSON::DeserializeWithExplicitDefaultValue("8", 3), 8);
    EXPECT_THROW(JSON::Deserialize<int>("{x"), std::exception);
    EXPECT_EQ(JSON::Serialize(std::vector<int>{1}, true), "[\n  1\n]");
}

class DailyStorageTest : public StorageTest {
protected:
    const fs::path dailyFile = data / "DailyStorage" / "count.json";
    const fs::path lifetimeFile = data / "SimpleStorage" / "count.json";

    // Writes the same key to both stores. The lifetime file is the control, showing that a daily
    // reset leaves the other folder alone.
    void SaveBoth() {
        Storage::Daily().Save("count", 1);
        Storage::Lifetime().Save("count", 1);
    }
};

// With no earlier check time stored, the daily folder counts as outdated and is emptied even
// though its file was written just now.
TEST_F(DailyStorageTest, FirstCheckEverEmptiesTheDailyFolderAndStoresTheTime) {
    SaveBoth();
    Storage::Init();
    Storage::CheckDailyStorage();
    EXPECT_FALSE(fs::exists(dailyFile));
    EXPECT_TRUE(fs::exists(lifetimeFile));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("VMR_Storage_LastTimeChecked"), "2026-01-01T00:00:00.0000000Z");
}

TEST_F(DailyStorageTest, CrossingLocalMidnightEmptiesTheDailyFolderOnTheNextCheck) {
    // Local time is UTC+1: 23:00 local on the first day.
    Engine::Clock::UseManual(Engine::Clock::UtcTime{std::chrono::seconds{1767225600 + 22 * 3600}}, 60);
    Storage::Init();
    Storage::CheckDailyStorage();
    // Saved after the first check, because that check empties the folder in any case.
    SaveBoth();
    Engine::Clock::Advance(std::chrono::minutes(59));
    Storage::CheckDailyStorage();
    EXPECT_TRUE(fs::exists(dailyFile)) << "still the same local day";
    // The clock has gone from 23:00 to 23:59 local time. Another 61 seconds make it 00:00:01 on
    // the next local day, although in UTC the date has not changed yet.
    Engine::Clock::Advance(std::chrono::seconds(61));
    Storage::CheckDailyStorage();
    EXPECT_FALSE(fs::exists(dailyFile));
    EXPECT_TRUE(fs::exists(lifetimeFile));
}

TEST_F(DailyStorageTest, StoredCheckTimeFromAnEarlierRunIsUsed) {
    // Midnight and 05:00 fall on the same day, so the file survives the first check. The later
    // value lies only an hour before midnight but on the previous day, and that is enough to empty
    // the folder.
    Engine::PlayerPrefs::SetString("VMR_Storage_LastTimeChecked", "2026-01-01T00:00:00.0000000Z");
    Engine::Clock::Advance(std::chrono::hours(5));
    SaveBoth();
    Storage::Init();
    Storage::CheckDailyStorage();
    EXPECT_TRUE(fs::exists(dailyFile));
    Engine::PlayerPrefs::SetString("VMR_Storage_LastTimeChecked", "2025-12-31T23:00:00.0000000Z");
    // Init runs again after the pref is changed, as it would at the start of a new run.
    Storage::Init();
    Storage::CheckDailyStorage();
    EXPECT_FALSE(fs::exists(dailyFile));
}

} // namespace
} // namespace Velmora
