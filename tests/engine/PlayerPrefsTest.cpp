/*
 * Exercises the preference store against a real prefs.json in the test's data folder. Setters
 * change memory only; the file is written by Save, by a later MainThread::Pump or when the
 * application pauses, and Reload drops the memory so that the next access reads the file again.
 * Tests therefore go through Reload, or read the file directly, before they claim that a value was
 * stored. Others damage the file, move the folder or block the write to check that neither old
 * data nor pending changes are lost.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"

using Engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

fs::path DataFolder() { return Engine::Application::PersistentDataPath(); }
fs::path PrefsFile() { return DataFolder() / "prefs.json"; }

// A missing file gives an empty string, the same as an empty file; binary mode keeps the bytes
// exact for comparison.
std::string ReadAll(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the
// caller goes on.
void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

} // namespace

TEST(PlayerPrefsTest, ValuesRoundTripThroughTheFile) {
    // The smallest positive float, lost if the text form has too few digits or the reader flushes
    // such values to zero.
    const float smallest = std::numeric_limits<float>::denorm_min();
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("tenth", 0.1f);
    PlayerPrefs::SetFloat("tiny", smallest);
    // JSON has no number for NaN or infinity, yet both must survive the file. NaN is unequal even
    // to itself, hence the isnan check below.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("-inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("Ключ 🂡", "värde \"quoted\"\n日本語");
    PlayerPrefs::Save();
    PlayerPrefs::Reload();

    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), smallest);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // A stored empty string counts as a value, so the default must not replace it.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("Ключ 🂡"), "värde \"quoted\"\n日本語");
}

TEST(PlayerPrefsTest, FileHasTheDocumentedForm) {
    PlayerPrefs::SetString("Name", "Ann");
    PlayerPrefs::SetInt("Runs", 3);
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::Save();

    // Compared byte for byte, so the indent of two spaces and the final newline are part of the
    // form.
    EXPECT_EQ(ReadAll(PrefsFile()), R"({
  "Name": {
    "type": "string",
    "value": "Ann"
  },
  "Runs": {
    "type": "int",
    "value": 3
  },
  "Volume": {
    "type": "float",
    "value": 0.5
  }
}
)");
    // Only the owner may read or write the file; the mask drops the bits beyond the ordinary
    // permissions.
    EXPECT_EQ(fs::status(PrefsFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(PlayerPrefsTest, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Save();

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(DataFolder()))
        names.push_back(entry.path().filename().string());
    // The whole folder listing is compared, so a leftover temporary file would fail here.
    EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST(PlayerPrefsTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 2.5f);
    PlayerPrefs::SetString("string", "7");

    // Nothing is converted: neither the int 5 to a float nor the text "7" to an int. HasKey looks
    // at the key alone, whatever its type.
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("string", -1.0f), -1.0f);
    EXPECT_TRUE(PlayerPrefs::HasKey("string"));

    // A key holds one value of one type, so setting it as text replaces the int.
    PlayerPrefs::SetString("int", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

TEST(PlayerPrefsTest, DeleteKeyAndDeleteAllLastAcrossAReload) {
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that was never set does nothing.
    PlayerPrefs::DeleteKey("missing");
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

// Reads the number from the file's text instead of through PlayerPrefs, whose getters would also
// show changes not yet written. It finds the quoted key, then the next "value": label, whose nine
// characters with the space are skipped; stoi stops at the first character after the digits. A
// missing file or key gives -1, so the tests store positive numbers.
int StoredInt(std::string_view key) {
    const std::string text = ReadAll(PrefsFile());
    const auto at = text.find("\"" + std::string(key) + "\"");
    if (at == std::string::npos)
        return -1;
    const auto value = text.find("\"value\": ", at);
    return std::stoi(text.substr(value + 9));
}

TEST(PlayerPrefsTest, TheFrameAfterAChangeWritesTheFile) {
    PlayerPrefs::SetInt("a", 1);
    // Setting a value does not touch the disk; both changes go out together at the pump.
    EXPECT_FALSE(fs::exists(PrefsFile()));
    PlayerPrefs::SetInt("b", 2);
    Engine::MainThread::Pump();
    // Without this the getters would answer from memory and prove nothing about the file.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // A change after the write posts the next one, a second after the write.
    PlayerPrefs::SetInt("a", 3);
    Engine::Clock::Advance(std::chrono::seconds(1));
    Engine::MainThread::Pump();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

TEST(PlayerPrefsTest, ChangesWithinASecondOfAWriteShareTheNextWrite) {
    PlayerPrefs::SetInt("a", 1);
    Engine::MainThread::Pump();
    ASSERT_EQ(StoredInt("a"), 1);
    // The 58 frames of 1/60 second add up to about 0.97 seconds, just short of the second that
    // must pass since the first write, so the file keeps 1 throughout.
    for (int frame = 2; frame <= 59; ++frame) {
        PlayerPrefs::SetInt("a", frame);
        Engine::Clock::Advance(std::chrono::duration<double>(1.0 / 60));
        Engine::MainThread::Pump();
        EXPECT_EQ(StoredInt("a"), 1) << "frame " << frame;
    }
    Engine::Clock::Advance(std::chrono::milliseconds(50)); // past the second since the write
    Engine::MainThread::Pump();
    // The single late write carries the latest value, not the one that first asked for it.
    EXPECT_EQ(StoredInt("a"), 59);
}

TEST(PlayerPrefsTest, SaveAndGoingToTheBackgroundWriteAtOnce) {
    PlayerPrefs::SetInt("a", 1);
    Engine::MainThread::Pump();
    // Less than a second after a write this change would have to wait, but Save goes ahead
    // regardless.
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Save();
    EXPECT_EQ(StoredInt("a"), 2);

    Engine::Scene scene;
    Engine::Loop loop(scene);
    PlayerPrefs::SetInt("a", 3);
    // No pump follows: a paused application may get no further frame, so the write has to happen
    // inside this call.
    loop.ApplicationPause(true);
    EXPECT_EQ(StoredInt("a"), 3);
}

TEST(PlayerPrefsTest, AFileBeyondSixteenMebibytesIsKeptAside) {
    // Valid JSON whose text value alone fills the sixteen mebibytes; the wrapping puts it over the
    // limit, so size is the only reason to refuse it.
    const std::string content =
        R"({"a": {"type": "string", "value": ")" + std::string(16 * 1024 * 1024, 'x') + R"("}})";
    WriteAll(PrefsFile(), content);
    PlayerPrefs::Reload();
    // Capturing starts after Reload and still sees the error, because the file is not read until
    // HasKey asks.
    Engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(fs::file_size(DataFolder() / "prefs.json.corrupt-20260101T000000Z"), content.size());
}

TEST(PlayerPrefsTest, ReloadDropsUnsavedChangesAndTheirPendingWrite) {
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("dropped", 2);
    PlayerPrefs::Reload();
    // If Reload left the pending write in place, it would run here.
    Engine::MainThread::Pump();

    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("dropped"));
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("dropped"));
}

TEST(PlayerPrefsTest, InvalidUtf8IsWrittenAsReplacementCharacters) {
    // The byte FF can't occur in UTF-8; it comes back as U+FFFD, which is EF BF BD, and the rest
    // of the string is kept.
    PlayerPrefs::SetString("bytes", "a\xff");
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("bytes"), "a\xEF\xBF\xBD");
}

TEST(PlayerPrefsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Broken syntax, a wrong outer shape, missing or mistyped values and an unknown type are all
    // refused. 4294967296 is 2 to the 32nd and would turn into 0 if cut to 32 bits. One bad entry
    // condemns the whole file, so the valid "ok" beside it must not be loaded either.
    const std::string cases[] = {
        "",
        "not json",
        R"({"a": {"type": "int", "value": 1})",
        "[1, 2]",
        R"({"a": 5})",
        R"({"a": {"type": "int"}})",
        R"({"a": {"type": "int", "value": "5"}})",
        R"({"a": {"type": "int", "value": 4294967296}})",
        R"({"a": {"type": "int", "value": 1.5}})",
        R"({"a": {"type": "float", "value": "fast"}})",
        R"({"a": {"type": "bool", "value": true}})",
        R"({"ok": {"type": "int", "value": 1}, "a": {"type": "string", "value": null}})",
        // Parsing recurses once per level: nesting this deep would overflow the stack.
        R"({"a": )" + std::string(100 * 1024, '[') + std::string(100 * 1024, ']') + "}",
    };
    const fs::path aside = DataFolder() / "prefs.json.corrupt-20260101T000000Z";
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        // Frees the name; otherwise the next bad file would be set aside under a numbered one.
        fs::remove(aside);
        WriteAll(PrefsFile(), content);
        PlayerPrefs::Reload();
        Engine::LogCapture log;

        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_FALSE(PlayerPrefs::HasKey("ok"));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("prefs.json.corrupt-20260101T000000Z"));
        EXPECT_EQ(ReadAll(aside), content);
        EXPECT_FALSE(fs::exists(PrefsFile()));
    }

    // A second bad file within the same second keeps the first one too.
    WriteAll(PrefsFile(), "again");
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Save();
    // The last case's file still holds the plain name, so the newcomer gets the suffix -1 and
    // neither overwrites the other.
    EXPECT_EQ(ReadAll(aside), cases[std::size(cases) - 1]);
    EXPECT_EQ(ReadAll(DataFolder() / "prefs.json.corrupt-20260101T000000Z-1"), "again");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST(PlayerPrefsTest, ReloadBindsToTheCurrentDataFolder) {
    PlayerPrefs::SetInt("first", 1);
    PlayerPrefs::Save();
    // Not created here, so Save has to make the folder itself.
    const fs::path other = DataFolder() / "other";
    setenv("SOLITAIRE_DATA_DIR", other.c_str(), 1);
    // The folder is looked up again at Reload; the new one has no file, so the store starts empty.
    PlayerPrefs::Reload();

    EXPECT_FALSE(PlayerPrefs::HasKey("first"));
    PlayerPrefs::SetInt("second", 2);
    PlayerPrefs::Save();
    EXPECT_TRUE(fs::exists(other / "prefs.json"));
}

TEST(PlayerPrefsTest, AFailedWriteIsLoggedAndRetriedByTheNextSave) {
    // A folder where the temporary file goes makes the write fail whatever the user's rights.
    const fs::path blocker = DataFolder() / "prefs.json.tmp";
    fs::create_directory(blocker);
    PlayerPrefs::SetInt("a", 1);
    {
        Engine::LogCapture log;
        PlayerPrefs::Save();
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    }
    EXPECT_FALSE(fs::exists(PrefsFile()));

    // Removing the empty folder clears the way for the temporary file.
    fs::remove(blocker);
    // Nothing was set in between: the failed write must have left the change marked as unsaved, or
    // this Save would have nothing to do.
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}
