/*
 * Exercises CloudSave from local files and stored key states up to uploads, full loads and
 * conflicts with a newer save on the server. Saving a key writes a file and marks the key changed;
 * an upload sends the progress with the keys that are not clean and marks them clean once the
 * server answers with new progress. Tests without a network use a plain GameServer, where an
 * upload waits for a handshake, and the others script the answers of a ConnectedGameServer.
 * Progress and key states live in PlayerPrefs, outside the CloudSave object, so tests set or clear
 * them before creating one.
 */
#include <gtest/gtest.h>

#include "ConnectedGameServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "lib/Base64.h"
#include "platform/base/Logger.h"
#include "platform/network/CloudSave.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {
namespace {

// Logged once per upload attempt, so counting this line counts the attempts, including those that
// never got an answer.
constexpr const char* AttemptLine = "[VMRSDK][CloudSave] Saving to cloud. Json: ";
constexpr const char* SavePathOnServer = "/api/v4/save";
constexpr const char* LoadPathOnServer = "/api/v4/load";

CloudSaveProgress Progress(int64_t version, std::optional<std::string> installId) {
    CloudSaveProgress progress;
    progress.version = version;
    progress.minimum_supported_version = "1.0.0";
    progress.install_id = std::move(installId);
    return progress;
}

CloudSaveProgress StoredProgress() {
    return PlayerPrefsEx::GetObject(CloudSave::ProgressPrefsKey, CloudSaveProgress{});
}

std::string StoredKeyStates() { return Engine::PlayerPrefs::GetString(CloudSave::KeysStatePrefsKey); }

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A load answer carrying the save text.
FakeGameServer::Answer LoadAnswer(const std::string& saveText) {
    // The save travels as Base64 inside the JSON answer. The signature is filler, for the client
    // accepts a load without verifying it.
    return {200, Lib::DumpCompact(Lib::Json{{"save", Lib::Base64Encode(saveText)}, {"signature", "not checked"}})};
}

// The same layout serves both ways: it is what an upload is expected to contain and what a load
// answer delivers.
std::string SaveText(const CloudSaveProgress& progress, const Lib::Json& data) {
    return Lib::DumpCompact(Lib::Json{{"progress", progress}, {"data", data}});
}

class CloudSaveTest : public testing::Test {
protected:
    // The tests count log lines below the error level, such as the attempt line. The level belongs
    // to the whole process, so TearDown sets it to Error again.
    void SetUp() override { Logger::SetLogLevel(LogLevel::Verbose); }
    void TearDown() override { Logger::SetLogLevel(LogLevel::Error); }

    // CloudSave gets functions instead of values and may call them at any later time. The server
    // is captured by reference and has to outlive the returned object, so tests declare it first.
    static std::unique_ptr<CloudSave> MakeCloudSave(GameServer& server, bool encrypted = false) {
        return std::make_unique<CloudSave>([&server]() -> GameServer& { return server; },
                                           [encrypted] { return encrypted; });
    }
};

// The local version is 3 in every case. Version 5 from this installation is adopted as the local
// version; 5 from another one raises the event with the pair 3 and 5 and leaves the local 3 alone.
// Versions 2 and 3, or no progress, change nothing.
TEST_F(CloudSaveTest, TheConflictCheckOpensAConflictOnlyForANewerSaveOfAnotherInstallation) {
    struct Case {
        const char* Name;
        std::optional<int64_t> ServerVersion;
        bool FromThisInstallation;
        int64_t LocalVersionAfter;
        bool Conflict;
    };
    const Case cases[] = {
        {"no progress in the answer", std::nullopt, false, 3, false},
        {"older on the server", 2, false, 3, false},
        {"the same version", 3, false, 3, false},
        {"newer, from this installation", 5, true, 5, false},
        {"newer, from another installation", 5, false, 3, true},
    };
    for (const Case& c : cases) {
        Engine::PlayerPrefs::DeleteAll();
        // The stored progress names another installation as well, yet the fourth case is adopted
        // and the fifth is a conflict. What decides is the server progress's id against
        // GameServer::InstallId(), not against the stored id.
        PlayerPrefsEx::SetObject(CloudSave::ProgressPrefsKey, Progress(3, "another-install"));
        GameServer offline;
        const auto save = MakeCloudSave(offline);
        // Leaves a changed key behind. With nothing to send, SaveToCloud() would complete at once
        // in every case, and the completion check below could not tell a refusal apart.
        save->Save("coins", 10);
        std::vector<std::pair<int64_t, int64_t>> raised;
        const Engine::Subscription listening =
            save->CloudSaveConflict.Add([&](CloudSaveProgress local, CloudSaveProgress server) {
                raised.emplace_back(local.version, server.version);
            });
        Engine::LogCapture capture;

        save->Init(c.ServerVersion
                       ? std::optional(Progress(*c.ServerVersion,
                                                c.FromThisInstallation ? GameServer::InstallId() : "another-install"))
                       : std::nullopt);

        EXPECT_EQ(StoredProgress().version, c.LocalVersionAfter) << c.Name;
        using Versions = std::vector<std::pair<int64_t, int64_t>>;
        EXPECT_EQ(raised, (c.Conflict ? Versions{{3, 5}} : Versions{})) << c.Name;
        const Engine::Task<void> upload = save->SaveToCloud();
        // Without a conflict the task stays open, because the offline server never completes a
        // handshake.
        EXPECT_EQ(upload.IsCompleted(), c.Conflict) << c.Name << ": a conflict refuses the upload at once";
        EXPECT_EQ(capture.Count("[VMRSDK][CloudSave] Skipping save to cloud because of unresolved conflict"),
                  c.Conflict ? 1u : 0u)
            << c.Name;
    }
}

TEST_F(CloudSaveTest, TheSaveTextHoldsTheProgressAndTheFileOfEveryKeyThatIsNotClean) {
    for (const bool encrypted : {false, true}) {
        Engine::PlayerPrefs::DeleteAll();
        CloudSaveProgress progress = Progress(7, "install-a");
        progress.xp = 1;
        progress.level = 2;
        progress.balance = 3;
        progress.hard_balance = 4;
        progress.updated_at = 5;
        progress.minimum_supported_version = "1.2.0";
        PlayerPrefsEx::SetObject(CloudSave::ProgressPrefsKey, progress);
        GameServer offline;
        std::filesystem::path folder;
        {
            // The writer is destroyed before the key states are replaced, so the object created
            // afterwards starts from the stored text and not from states held in memory.
            const auto writer = MakeCloudSave(offline, encrypted);
            folder = writer->SavePath;
            writer->Save("say \"hi\"", Lib::Json{{"n", 1}});
            writer->Save("clean", std::vector<int>{1, 2});
            writer->Save("sending", std::string("\xc3\xbc"));
        }
        // As an earlier upload left them: "clean" was taken by the server, "sending" is still on its way.
        Engine::PlayerPrefs::SetString(CloudSave::KeysStatePrefsKey, R"({"say \"hi\"":1,"clean":0,"sending":2})");

        const auto save = MakeCloudSave(offline, encrypted);
        // Compared as raw text because member order and escaping count too: quotes in a key are
        // escaped, while the two UTF-8 bytes of the value pass through unchanged. The result is
        // the same for encrypted files, so they are decrypted before being joined in.
        EXPECT_EQ(save->BuildSaveJson(),
                  R"({"progress":{"version":7,"xp":1,"level":2,"balance":3,"hard_balance":4,"updated_at":5,)"
                  R"("minimum_supported_version":"1.2.0","install_id":"install-a"},)"
                  "\"data\":{\"say \\\"hi\\\"\":{\"n\":1},\"sending\":\"\xc3\xbc\"}}")
            << (encrypted ? "encrypted" : "plain");
        // One comparison covers both modes: a plain file holds exactly the JSON text, an encrypted
        // one must not.
        EXPECT_EQ(FileText(folder / "clean.json") == "[1,2]", !encrypted) << "the file is written in its form";
    }
}

// Keys become file names inside the save folder, so a separator, two dots in a row, a NUL or an
// empty key is rejected. Save() logs one error, HasKey() stays false and Load() returns the
// default passed in.
TEST_F(CloudSaveTest, KeysThatAreNotPlainFileNamesAreRefused) {
    GameServer offline;
    const auto save = MakeCloudSave(offline);
    // The explicit length 5 keeps the NUL inside the string; without it the text would end at
    // "nul", which holds nothing forbidden.
    for (const std::string& key :
         std::vector<std::string>{"../escape", "sub/dir", "back\\slash", "", "dot..dot", std::string("nul\0x", 5)}) {
        Engine::LogCapture capture;
        save->Save(key, 1);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u) << key;
        EXPECT_FALSE(save->HasKey(key)) << key;
        EXPECT_EQ(save->Load(key, -1), -1) << key;
    }
    // "../escape" would have landed beside the save folder. The folder itself must be absent too,
    // as a refused key is turned down before anything is created on disk.
    EXPECT_FALSE(std::filesystem::exists(save->SavePath.parent_path() / "escape.json"));
    EXPECT_FALSE(std::filesystem::exists(save->SavePath));
}

TEST_F(CloudSaveTest, AnUploadIsSignedOverTheSaveAndTheTokenAndCleansTheKeysItSent) {
    Engine::LogCapture capture;
    ConnectedGameServer connected;
    // The answer spells "Progress" and "Version" with capitals and is still read: names in server
    // answers match without regard to case.
    connected.Server.SetDefault(SavePathOnServer, {200, R"({"Progress":{"Version":12,"updated_at":1700000000}})"});
    const auto save = MakeCloudSave(connected.Game);
    save->Save("coins", 250);

    const Engine::Task<void> upload = save->SaveToCloud();
    ASSERT_TRUE(connected.PumpUntil([&] { return upload.IsCompleted(); }));

    const std::vector<FakeGameServer::Received> requests = connected.Server.Requests(SavePathOnServer);
    ASSERT_EQ(requests.size(), 1u);
    // ordered_json keeps the members in the order they were sent, where the default JSON type
    // would sort them by name and hide a change of order.
    const nlohmann::ordered_json body = requests[0].Json();
    std::vector<std::string> members;
    for (const auto& [name, value] : body.items())
        members.push_back(name);
    EXPECT_EQ(members, (std::vector<std::string>{"token", "save", "signature", "synchronize"}));
    EXPECT_EQ(body["token"], ConnectedGameServer::Token);
    EXPECT_EQ(body["synchronize"], false);
    const std::string saved = body["save"].get<std::string>();
    // With no version received yet the progress goes out as version 0, stamped with this
    // installation's id, which lets a later conflict check recognise the save as its own.
    EXPECT_EQ(Lib::Base64Decode(saved), SaveText(Progress(0, GameServer::InstallId()), Lib::Json{{"coins", 250}}));
    const std::string signature = body["signature"].get<std::string>();
    // The signature covers the Base64 text as sent, not the decoded JSON, together with the token.
    // Encoding the save again after signing could break the match.
    EXPECT_EQ(signature, FakeGameServer::ExpectedSaveSignature(ConnectedGameServer::SignatureKey, saved,
                                                               ConnectedGameServer::Token));

    EXPECT_FALSE(save->HasDirtyKeys());
    EXPECT_EQ(StoredKeyStates(), R"({"coins":0})");
    EXPECT_EQ(StoredProgress().version, 12);
    EXPECT_EQ(StoredProgress().updated_at, 1700000000);
    EXPECT_EQ(capture.Count(AttemptLine), 1u);
    // Upload logging may show the save's JSON but must leave out both the signature and the
    // session token.
    for (const Engine::LogEntry& entry : capture.Entries()) {
        EXPECT_EQ(entry.Message.find(signature), std::string::npos) << entry.Message;
        EXPECT_EQ(entry.Message.find(ConnectedGameServer::Token), std::string::npos) << entry.Message;
    }
}

// Three failures of different kinds come before the good answer: a server error, a refusal with a
// code, and a 200 that lacks the progress. The pause grows by one second per failure, and the same
// task stays open across all four attempts.
TEST_F(CloudSaveTest, AFailedUploadIsRetriedAfterOneTwoAndThreeSecondsWithTheKeysChangedMeanwhile) {
    ConnectedGameServer connected;
    connected.Server.Enqueue(SavePathOnServer, {500, "{}"});
    connected.Server.Enqueue(SavePathOnServer, {422, R"({"code":4001,"message":"save rejected"})"});
    connected.Server.Enqueue(SavePathOnServer, {200, "{}"}); // without the progress it has not been taken
    connected.Server.SetDefault(SavePathOnServer, {200, R"({"progress":{"version":3}})"});
    const auto save = MakeCloudSave(connected.Game);
    save->Save("a", 1);
    Engine::LogCapture capture;

    const Engine::Task<void> upload = save->SaveToCloud();
    for (int failure = 1; failure <= 3; ++failure) {
        ASSERT_TRUE(connected.PumpUntil([&] { return connected.Finished("/save") == failure; })) << failure;
        // Falls between the first and second attempt, so "b" is missing from the first request
        // only.
        if (failure == 1)
            save->Save("b", 2);
        // Stops one millisecond short, at 999, 1999 and 2999, to show that no attempt starts
        // early; the last millisecond then triggers it. The clock is manual, so the exact boundary
        // can be tested without real waiting.
        Engine::Clock::Advance(std::chrono::milliseconds(failure * 1000 - 1));
        Engine::MainThread::Pump();
        EXPECT_EQ(capture.Count(AttemptLine), static_cast<size_t>(failure)) << "still waiting after " << failure;
        Engine::Clock::Advance(std::chrono::milliseconds(1));
        Engine::MainThread::Pump();
        EXPECT_EQ(capture.Count(AttemptLine), static_cast<size_t>(failure + 1)) << "next attempt after " << failure;
    }
    ASSERT_TRUE(connected.PumpUntil([&] { return upload.IsCompleted(); }));

    // Compares whole messages, since the line with the error code begins with the same words. The
    // 500 and the 200 without progress give the two plain lines; the 422 is logged with its code
    // and message.
    size_t plainFailures = 0;
    for (const Engine::LogEntry& entry : capture.Entries())
        plainFailures +=
            entry.Level == Engine::LogLevel::Error && entry.Message == "[VMRSDK][CloudSave] /api/save failed.";
    EXPECT_EQ(plainFailures, 2u);
    EXPECT_EQ(capture.Count(R"([VMRSDK][CloudSave] /api/save failed. ErrorCode 4001 "save rejected")"), 1u);
    // The last request is the one the server accepted; its save has to be decoded before the data
    // can be compared.
    const std::optional<std::string> lastSave =
        Lib::Base64Decode(connected.Server.Requests(SavePathOnServer).back().Json()["save"].get<std::string>());
    ASSERT_TRUE(lastSave);
    EXPECT_EQ(Lib::ParseJsonOrThrow(*lastSave)["data"], (Lib::Json{{"a", 1}, {"b", 2}}))
        << "a later attempt sends the key changed meanwhile too";
    // "b" was sent and accepted, yet stays at 1 because it changed while the upload was under way.
    // Sending it once more costs little, while marking it clean could lose a change.
    EXPECT_EQ(StoredKeyStates(), R"({"a":0,"b":1})") << "the changed key waits for the next upload";
    EXPECT_EQ(StoredProgress().version, 3);
}

TEST_F(CloudSaveTest, WithoutASignatureKeyNothingIsSentAndTheKeysStayChanged) {
    ConnectedGameServer connected("");
    // The handshake is completed first, so that a missing one cannot be what holds the upload
    // back.
    ASSERT_TRUE(connected.Handshake());
    const auto save = MakeCloudSave(connected.Game);
    save->Save("a", 1);
    Engine::LogCapture capture;

    const Engine::Task<void> upload = save->SaveToCloud();

    // The task ends at once instead of entering the retry waits, and the key stays at 1, so a
    // later upload can still send it.
    EXPECT_TRUE(upload.IsCompleted());
    EXPECT_EQ(capture.Count("[VMRSDK][CloudSave] No signature key is set: the save is not sent"), 1u);
    EXPECT_EQ(connected.Started("/save"), 0);
    EXPECT_EQ(StoredKeyStates(), R"({"a":1})");
}

// Keeping the client's data means overwriting the server's save, so keys that were already clean
// are marked changed again and the next upload carries the full data. The local progress takes
// over the server's version 9 in place of 2.
TEST_F(CloudSaveTest, TheClientResolutionSendsEveryKeyOverTheServersVersion) {
    PlayerPrefsEx::SetObject(CloudSave::ProgressPrefsKey, Progress(2, GameServer::InstallId()));
    GameServer offline;
    {
        const auto writer = MakeCloudSave(offline);
        writer->Save("a", 1);
        writer->Save("b", 2);
    }
    Engine::PlayerPrefs::SetString(CloudSave::KeysStatePrefsKey, R"({"a":0,"b":0})");
    const auto save = MakeCloudSave(offline);
    // Both resolutions return false at once outside a conflict and must not touch the key states,
    // which the next check confirms.
    EXPECT_FALSE(save->ResolveCloudSaveConflictUsingClientVersion().Result()) << "no conflict to resolve";
    EXPECT_FALSE(save->ResolveCloudSaveConflictUsingServerVersion().Result()) << "no conflict to resolve";
    EXPECT_FALSE(save->HasDirtyKeys());

    // Version 9 against the local 2, from another installation, opens the conflict that the
    // resolution below needs.
    save->Init(Progress(9, "another-install"));
    EXPECT_TRUE(save->ResolveCloudSaveConflictUsingClientVersion().Result());

    EXPECT_EQ(StoredProgress().version, 9);
    EXPECT_EQ(StoredKeyStates(), R"({"a":1,"b":1})");
    EXPECT_FALSE(save->SaveToCloud().IsCompleted()) << "the upload is no longer refused; it waits for a handshake";
}

// After the swap only the server's keys exist: "kept" holds the server's value instead of 2, "new"
// appears and the file of "old" is gone. The keys are stored as clean, since they match what the
// server has.
TEST_F(CloudSaveTest, TheServerResolutionReplacesTheLocalFilesProgressAndKeys) {
    for (const bool encrypted : {false, true}) {
        Engine::PlayerPrefs::DeleteAll();
        ConnectedGameServer connected;
        CloudSaveProgress server = Progress(20, "another-install");
        server.level = 8;
        connected.Server.SetDefault(LoadPathOnServer,
                                    LoadAnswer(SaveText(server, Lib::Json{{"kept", {{"x", 1}}}, {"new", {3}}})));
        const auto save = MakeCloudSave(connected.Game, encrypted);
        // DeleteAll() clears the preferences but not the files, so those of the previous round are
        // removed here.
        std::filesystem::remove_all(save->SavePath);
        save->Save("old", 1);
        save->Save("kept", 2);
        save->Init(server);
        int loaded = 0;
        const Engine::Subscription listening = save->CloudSaveLoadedFromServer.Add([&] { ++loaded; });

        const Engine::Task<bool> resolution = save->ResolveCloudSaveConflictUsingServerVersion();
        ASSERT_TRUE(connected.PumpUntil([&] { return resolution.IsCompleted(); }));

        const char* form = encrypted ? "encrypted" : "plain";
        EXPECT_TRUE(resolution.Result()) << form;
        EXPECT_EQ(loaded, 1) << form;
        EXPECT_EQ(save->Load("kept", Lib::Json()), (Lib::Json{{"x", 1}})) << form;
        EXPECT_EQ(save->Load("new", Lib::Json()), Lib::Json({3})) << form;
        EXPECT_FALSE(std::filesystem::exists(save->SavePath / "old.json")) << form;
        EXPECT_EQ(StoredKeyStates(), R"({"kept":0,"new":0})") << form;
        EXPECT_EQ(StoredProgress().version, 20) << form;
        EXPECT_EQ(StoredProgress().level, 8) << form;
        // No path beside the save folder with either suffix may remain once the load has finished.
        for (const char* suffix : {".loading", ".previous"})
            EXPECT_FALSE(std::filesystem::exists(save->SavePath.string() + suffix)) << form << suffix;
        Engine::LogCapture capture;
        // SaveToCloud() completes at once both in a conflict and when there is nothing to send, so
        // only the log line shows which of the two happened.
        EXPECT_TRUE(save->SaveToCloud().IsCompleted()) << form;
        EXPECT_TRUE(capture.Contains("there is no dirty keys to send")) << form << ": the conflict is over";
    }
}

// A full load is all or nothing: the answer is rejected as a whole if one part is bad, and the
// local file, key states and progress stay as they were. The cases run from a failed request
// through unreadable content to single bad keys.
TEST_F(CloudSaveTest, ARefusedOrUnreadableFullLoadLeavesTheLocalDataAsItWas) {
    struct Case {
        const char* Name;
        FakeGameServer::Answer Answer;
    };
    const Lib::Json fine = {{"fine", 1}};
    // Pairs the bad key with the valid key "fine", so a load that applied only the good part would
    // leave fine.json behind and be noticed.
    const auto withKey = [&](const std::string& key) {
        Lib::Json data = fine;
        data[key] = 2;
        return LoadAnswer(SaveText(Progress(30, "another-install"), data));
    };
    const Case cases[] = {
        {"server error", {500, "{}"}},
        {"refusal", {422, R"({"code":1,"message":"no"})"}},
        {"no save in the answer", {200, "{}"}},
        {"save that is not Base64", {200, R"({"save":"***"})"}},
        {"save that is not JSON", LoadAnswer("not json")},
        {"data that is not an object", LoadAnswer(R"({"progress":{"version":30},"data":[1]})")},
        {"key going up a folder", withKey("../escape")},
        {"key with a slash", withKey("sub/dir")},
        {"key with a backslash", withKey("back\\slash")},
        {"empty key", withKey("")},
        {"key with two dots", withKey("dot..dot")},
        {"key with a NUL", withKey(std::string("nul\0x", 5))},
        {"file that cannot be written", withKey(std::string(300, 'x'))},
    };
    ConnectedGameServer connected;
    for (const Case& c : cases) {
        connected.Server.Enqueue(LoadPathOnServer, c.Answer);
        // The server object is shared by the cases, but the local state is rebuilt for each: no
        // key states, progress at version 4 and one changed key. The well-formed saves carry
        // version 30, so a stored 4 at the end proves that their progress was not taken.
        Engine::PlayerPrefs::DeleteKey(CloudSave::KeysStatePrefsKey);
        PlayerPrefsEx::SetObject(CloudSave::ProgressPrefsKey, Progress(4, GameServer::InstallId()));
        const auto save = MakeCloudSave(connected.Game);
        std::filesystem::remove_all(save->SavePath);
        save->Save("local", 1);
        int loaded = 0;
        const Engine::Subscription listening = save->CloudSaveLoadedFromServer.Add([&] { ++loaded; });

        const Engine::Task<bool> load = save->LoadFullSaveFromServer();
        ASSERT_TRUE(connected.PumpUntil([&] { return load.IsCompleted(); })) << c.Name;

        EXPECT_FALSE(load.Result()) << c.Name;
        EXPECT_EQ(loaded, 0) << c.Name;
        // The file still gives 1; the default 0 would mean that it was lost.
        EXPECT_EQ(save->Load("local", 0), 1) << c.Name;
        EXPECT_FALSE(std::filesystem::exists(save->SavePath / "fine.json")) << c.Name;
        EXPECT_FALSE(std::filesystem::exists(save->SavePath.parent_path() / "escape.json")) << c.Name;
        EXPECT_FALSE(std::filesystem::exists(save->SavePath.string() + ".loading")) << c.Name;
        EXPECT_EQ(StoredKeyStates(), R"({"local":1})") << c.Name;
        EXPECT_EQ(StoredProgress().version, 4) << c.Name;
    }
}

// The task returned for the outside account stays open until one of the two resolve methods is
// called, then yields true for the server version and false for the client version. The event is
// raised once, before any choice is made.
TEST_F(CloudSaveTest, AnOutsideAccountConflictCompletesWithTheGamesChoice) {
    struct Case {
        const char* Name;
        bool TakeServerVersion;
        bool ConflictAfter;
    };
    for (const Case& c : {Case{"server version", true, true}, Case{"client version", false, false}}) {
        GameServer offline;
        const auto save = MakeCloudSave(offline);
        // A changed key is needed here too, or the upload at the end would complete for lack of
        // work whichever choice was made.
        save->Save("a", 1);
        int raised = 0;
        const Engine::Subscription listening =
            save->FacebookCloudSaveConflict.Add([&](CloudSaveProgress, CloudSaveProgress) { ++raised; });

        const Engine::Task<bool> choice = save->FacebookHandshakeReturnedNonRoot(Progress(6, "another-install"));
        EXPECT_EQ(raised, 1) << c.Name;
        EXPECT_FALSE(choice.IsCompleted()) << c.Name;
        if (c.TakeServerVersion)
            save->ResolveFacebookSaveConflictUsingServerVersion();
        else
            save->ResolveFacebookSaveConflictUsingClientVersion();

        ASSERT_TRUE(choice.IsCompleted()) << c.Name;
        EXPECT_EQ(choice.Result(), c.TakeServerVersion) << c.Name;
        // After the server choice uploads are refused, so the task is complete at once; after the
        // client choice it stays open, waiting for a handshake.
        EXPECT_EQ(save->SaveToCloud().IsCompleted(), c.ConflictAfter) << c.Name << ": uploads refused in conflict";
    }
}

} // namespace
} // namespace Velmora
