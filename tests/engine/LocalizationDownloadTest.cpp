/*
 * Runs the download of a terms table against an HTTP server on this machine and checks what is
 * imported, cached, stored and retried. A test prepares the server's answer, hands the address to
 * SetLocalizationUrl, then uses PumpUntil to wait for the network and Advance to move the game
 * clock through the retry waits. A stored address is the sign that an import went through, and
 * logged messages are the sign that an attempt failed or was dropped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LoopbackServer.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "engine/TermsDownload.h"

namespace {

using Engine::LocalizationManager;
using Engine::TermsDownload;
using testing::ElementsAre;

// The texts differ from the shipped "Yes", so reading "Sure" or "Jawohl" proves that this table
// was imported.
constexpr const char* Table = "Key,Type,Desc,en,de\n"
                              "main_popup_yes,Text,,Sure,Jawohl\n";
// Reload logs the same message for a cache file that does not read, so a count of it covers both
// sources.
constexpr const char* ImportFailed = "Could not import localization from gameserver!";

std::string Yes(const char* code = "en") { return LocalizationManager::GetTranslation("main_popup_yes", code); }
// Stays empty when a table is refused, which is why the tests wait on it to know that an import
// has succeeded.
std::string StoredUrl() { return Engine::PlayerPrefs::GetString(TermsDownload::LastUrlPrefsKey); }
std::filesystem::path CacheFile() {
    return std::filesystem::path(Engine::Application::PersistentDataPath()) / "GameServerTerms.csv";
}

// Pumps once after moving the clock, so that work now due can start. An answer from the server
// takes longer, so tests follow up with PumpUntil.
void Advance(double seconds) {
    Engine::Clock::Advance(std::chrono::duration<double>(seconds));
    Engine::MainThread::Pump();
}

// GoogleTest builds a new fixture for each test, so hit counts and the captured log start afresh.
class LocalizationDownloadTest : public testing::Test {
protected:
    LoopbackServer server;
    Engine::LogCapture log;

    // Pumps until the n-th failed attempt has been logged, so its retry wait has begun.
    void WaitForFailures(size_t count) const {
        // An attempt can fail with either message, so both are added up. The count is the total
        // since the log was last cleared, not since this call: the second wait in a test passes 2.
        // A failed ASSERT here leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(LoopbackServer::PumpUntil(
            [&] { return log.Count(ImportFailed) + log.Count("The localization download failed") >= count; }));
    }
};

TEST_F(LocalizationDownloadTest, AFailingServerIsAskedAgainAfter10Then20SecondsAndTheThirdAnswerIsImported) {
    int localized = 0;
    const Engine::Subscription counting = LocalizationManager::OnLocalizeEvent().Add([&localized] { ++localized; });
    server.Answer("/terms.csv", "busy", 503);
    LocalizationManager::SetLocalizationUrl(server.Url("/terms.csv"));

    WaitForFailures(1);
    // Stops just short of the 10 second wait to show that no request goes out early; the next 0.1
    // completes it.
    Advance(9.9);
    EXPECT_EQ(server.Hits("/terms.csv"), 1);
    Advance(0.1);
    ASSERT_TRUE(LoopbackServer::PumpUntil([&] { return server.Hits("/terms.csv") == 2; }));
    // The second failure must be logged before the clock moves, or part of the 19.9 seconds would
    // pass before the 20 second wait has begun. It also makes sure that the new answer serves the
    // third request, not the second.
    WaitForFailures(2);
    server.Answer("/terms.csv", Table);
    Advance(19.9);
    EXPECT_EQ(server.Hits("/terms.csv"), 2);
    Advance(0.1);
    ASSERT_TRUE(LoopbackServer::PumpUntil([&] { return StoredUrl() == server.Url("/terms.csv"); }));

    EXPECT_EQ(Yes(), "Sure");
    EXPECT_EQ(Yes("de"), "Jawohl");
    // Only the import raises the event; the two failed attempts did not.
    EXPECT_EQ(localized, 1);
    // Far longer than the longest retry wait of 120 seconds, so a retry left pending would show up
    // as a fourth hit.
    Advance(600);
    EXPECT_EQ(server.Hits("/terms.csv"), 3);
}

TEST_F(LocalizationDownloadTest, TheImportedTableIsUsedAtTheNextStartWithoutNetwork) {
    server.Answer("/terms.csv", Table);
    LocalizationManager::SetLocalizationUrl(server.Url("/terms.csv"));
    ASSERT_TRUE(LoopbackServer::PumpUntil([&] { return !StoredUrl().empty(); }));
    std::ifstream cache(CacheFile());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cache), {}), Table);

    // Reads the terms again as a start does, with the cached table laid over the shipped one. The
    // table has no French column, so French keeps "Oui".
    LocalizationManager::Reload();
    EXPECT_EQ(Yes("de"), "Jawohl");
    EXPECT_EQ(Yes("fr"), "Oui") << "terms the table lacks keep their shipped texts";
    LocalizationManager::SetLocalizationUrl(server.Url("/terms.csv"));
    Advance(1);
    EXPECT_EQ(server.Hits("/terms.csv"), 1) << "the stored address is not fetched again";
}

TEST_F(LocalizationDownloadTest, AnAddressAlreadyBeingFetchedIsNotFetchedTwice) {
    // A held request is counted as a hit but gets no answer until Release, which keeps the fetch
    // under way while the same address is set again.
    server.Hold("/terms.csv");
    server.Answer("/terms.csv", Table);
    LocalizationManager::SetLocalizationUrl(server.Url("/terms.csv"));
    ASSERT_TRUE(LoopbackServer::PumpUntil([&] { return server.Hits("/terms.csv") == 1; }));
    LocalizationManager::SetLocalizationUrl(server.Url("/terms.csv"));
    server.Release("/terms.csv");
    ASSERT_TRUE(LoopbackServer::PumpUntil([&] { return !StoredUrl().empty(); }));
    Advance(1);
    EXPECT_EQ(server.Hits("/terms.csv"), 1);
}

TEST_F(LocalizationDownloadTest, ANewerAddressMakesTheOlderFetchEndWithoutImporting) {
    server.Hold("/old.csv");
    server.Answer("/old.csv", "Key,Type,Desc,en\nmain_popup_yes,Text,,Old\n");
    server.Answer("/new.csv", Table);
    LocalizationManager::SetLocalizationUrl(server.Url("/old.csv"));
    ASSERT_TRUE(LoopbackServer::PumpUntil([&] { return server.Hits("/old.csv") == 1; }));
    LocalizationManager::SetLocalizationUrl(server.Url("/new.csv"));
    // The new table is imported while the old request is still held, so the old answer is bound to
    // arrive last.
    ASSERT_TRUE(LoopbackServer::PumpUntil([&] { return StoredUrl() == server.Url("/new.csv"); }));

    server.Release("/old.csv");
    ASSERT_TRUE(LoopbackServer::PumpUntil([&] { return log.Contains("A localization download was dropped"); }));
    // Gives a dropped fetch time to retry; the single hit on the old address shows that it does
    // not.
    Advance(600);
    EXPECT_EQ(Yes(), "Sure");
    EXPECT_EQ(StoredUrl(), server.Url("/new.csv"));
    EXPECT_EQ(server.Hits("/old.csv"), 1);
}

TEST_F(LocalizationDownloadTest, LanguageColumnsOfUnknownCodesAreIgnoredAndADollarBeforeACodeIsDropped) {
    server.Answer("/terms.csv", "Key,Type,Desc,$de,xx\n"
                                "main_popup_yes,Text,,Jawohl,Zzz\n");
    LocalizationManager::SetLocalizationUrl(server.Url("/terms.csv"));
    ASSERT_TRUE(LoopbackServer::PumpUntil([&] { return !StoredUrl().empty(); }));
    EXPECT_EQ(Yes("de"), "Jawohl");
    EXPECT_EQ(Yes("en"), "Yes");
    EXPECT_EQ(LocalizationManager::GlobalSource().GetLanguageIndexFromCode("xx"), -1);
    // Still the nine shipped languages: the column xx added none.
    EXPECT_EQ(LocalizationManager::GetAllLanguagesCode().size(), 9u);
}

TEST_F(LocalizationDownloadTest, ATableThatDoesNotReadChangesNoTermAndIsFetchedAgain) {
    struct Case {
        const char* Name;
        const char* Body;
    };
    const Case cases[] = {
        {"wrong header", "Name,Type,Desc,en\nmain_popup_yes,Text,,Broken\n"},
        {"header alone", "Key,Type,Desc,en\n"},
        {"unclosed quote", "Key,Type,Desc,en\nmain_popup_yes,Text,,\"Broken\n"},
    };
    for (const Case& c : cases) {
        // A server of its own gives each case a hit count from zero and its own address.
        LoopbackServer fresh;
        fresh.Answer("/terms.csv", c.Body);
        // Without this, failures logged by an earlier case would satisfy WaitForFailures(1) at
        // once.
        log.Clear();
        LocalizationManager::Reload();
        LocalizationManager::SetLocalizationUrl(fresh.Url("/terms.csv"));
        WaitForFailures(1);
        EXPECT_EQ(Yes(), "Yes") << c.Name;
        EXPECT_EQ(StoredUrl(), "") << c.Name;
        EXPECT_FALSE(std::filesystem::exists(CacheFile())) << c.Name;
        // A table that does not read counts as a failed attempt, so the first retry wait of 10
        // seconds applies although the server answered.
        Advance(10);
        EXPECT_TRUE(LoopbackServer::PumpUntil([&] { return fresh.Hits("/terms.csv") == 2; })) << c.Name;
    }
}

TEST_F(LocalizationDownloadTest, OnlyHttpsOrHttpToThisMachineIsFetchedFrom) {
    server.Answer("/terms.csv", Table);
    // Keeps the good fetch open while the refused addresses are tried.
    server.Hold("/terms.csv");
    LocalizationManager::SetLocalizationUrl(server.Url("/terms.csv"));
    // In turn: plain http to another host, another scheme on this machine, a local file and no
    // address. Each is logged, the empty one included.
    for (const char* url : {"http://example.com/terms.csv", "ftp://127.0.0.1/terms.csv", "file:///etc/passwd", ""})
        LocalizationManager::SetLocalizationUrl(url);
    EXPECT_EQ(log.Count("The localization download needs an https address"), 4u);
    server.Release("/terms.csv");
    ASSERT_TRUE(LoopbackServer::PumpUntil([&] { return !StoredUrl().empty(); }))
        << "a refused address does not stop the fetch under way";
    EXPECT_EQ(Yes("de"), "Jawohl");
}

TEST_F(LocalizationDownloadTest, TheStartLogsAMissingCacheAndKeepsTheShippedTermsOverABrokenOne) {
    LocalizationManager::Reload();
    EXPECT_EQ(Yes(), "Yes");
    EXPECT_TRUE(log.Contains("No cached Game Server localization detected"));

    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // Reload reads it.
    std::ofstream(CacheFile()) << "not a table";
    LocalizationManager::Reload();
    EXPECT_EQ(Yes(), "Yes");
    // One, not two: the earlier Reload with no cache logs its own message and is not a failed
    // import.
    EXPECT_EQ(log.Count(ImportFailed), 1u);
}

TEST(TermsDownloadTest, RetriesWait10SecondsMoreEachTimeUpTo120) {
    // The wait is 10 seconds times the attempt, capped at 120: attempt 11 gives 110, and attempt
    // 13 gives 120 instead of 130.
    const std::pair<int, int> attemptAndSeconds[] = {{1, 10}, {2, 20}, {3, 30}, {11, 110}, {12, 120}, {13, 120}};
    for (const auto& [attempt, seconds] : attemptAndSeconds)
        EXPECT_EQ(TermsDownload::RetryDelaySeconds(attempt), seconds) << attempt;
}

} // namespace
