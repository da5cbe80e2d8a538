/*
 * Stores player data as one file per key and tracks for each key whether it still has to reach the
 * server. Saving marks a key Dirty, an upload moves it to Sending, and the server's acceptance
 * makes it Clean. Progress versions decide whether the server's save is newer, and an open
 * conflict keeps new uploads from starting. Key states and progress come from the preferences on
 * first use, so LoadedKeyStates and LoadedProgress have to run before keysState and progress are
 * dereferenced directly.
 */
#include "platform/network/CloudSave.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "lib/Base64.h"
#include "platform/base/Logger.h"
#include "platform/network/GameServer.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {

namespace {

// Appends to the last name without a separator: "CloudSave" with ".loading" becomes
// "CloudSave.loading", a sibling of the folder and not a child.
std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// Gives nullopt when the file cannot be opened; an empty file gives an empty text. Binary mode
// keeps the bytes unchanged.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

// The server getter is stored, not called, so the server need not exist yet at this point.
CloudSave::CloudSave(std::function<GameServer&()> gameServer, std::function<bool()> encryptLocalData)
    : SavePath(std::filesystem::path(Engine::Application::PersistentDataPath()) / "CloudSave"),
      gameServer(std::move(gameServer)), encryptLocalData(std::move(encryptLocalData)) {}

CloudSave::~CloudSave() { lifetime.Cancel(); }

// The length 3 is needed because the searched set contains NUL, which would otherwise end the
// literal. "a.b" passes, "a..b" does not.
bool CloudSave::IsPlainKey(std::string_view key) {
    return !key.empty() && key.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           key.find("..") == std::string_view::npos;
}

std::filesystem::path CloudSave::KeyPath(const std::filesystem::path& folder, const std::string& key) {
    return folder / (key + ".json");
}

void CloudSave::Init(const std::optional<CloudSaveProgress>& server) {
    if (!server)
        return;
    LoadedKeyStates();
    CloudSaveProgress& local = LoadedProgress();
    // Remembered even when no conflict follows, and before the early returns, so that it reflects
    // the latest handshake that carried progress.
    serverProgress = server;
    if (local.version >= server->version)
        return;
    // A newer version written by this same installation is no conflict, for example when an upload
    // arrived but its answer was lost. With local version 4 and server version 5, the local one
    // becomes 5 and the data stays.
    if (server->install_id == GameServer::InstallId()) {
        local.version = server->version;
        StoreProgress();
        Logger::Log("[VMRSDK][CloudSave] Self-conflict detected - progress local version was updated");
        return;
    }
    LogConflict("Client-Server progress conflict", *server);
    // Set before the event, because a handler may resolve the conflict at once and the resolving
    // methods return false while the flag is clear.
    cloudSaveConflict = true;
    CloudSaveConflict.Raise(local, *server);
}

// Dereferences progress, so callers must have loaded it first.
void CloudSave::LogConflict(std::string_view headline, const CloudSaveProgress& server) const {
    Logger::Log("[VMRSDK][CloudSave] " + std::string(headline));
    Logger::Log("[VMRSDK][CloudSave] Client progress: " + JSON::Serialize(*progress));
    Logger::Log("[VMRSDK][CloudSave] Server progress: " + JSON::Serialize(server));
}

bool CloudSave::HasKey(const std::string& key) {
    const KeyStates& states = LoadedKeyStates();
    return std::any_of(states.begin(), states.end(), [&](const auto& entry) { return entry.first == key; });
}

// Sending counts as well: such a state can be left in the preferences by an upload that did not
// finish, and its key still has to be sent.
bool CloudSave::HasDirtyKeys() {
    const KeyStates& states = LoadedKeyStates();
    return std::any_of(states.begin(), states.end(), [](const auto& entry) { return entry.second != KeyState::Clean; });
}

void CloudSave::SaveText(const std::string& key, std::string_view text) {
    if (!IsPlainKey(key)) {
        Engine::Log::Error("[VMRSDK][CloudSave] Refused the key \"" + key + "\": it is not a plain file name");
        return;
    }
    LoadedKeyStates();
    WriteKeyFile(SavePath, key, text);
    // This also turns a Sending key back to Dirty. When the running upload succeeds, the key is
    // then not marked Clean, and the newer text goes out with the next upload.
    SetState(key, KeyState::Dirty);
    StoreKeyStates();
}

void CloudSave::WriteKeyFile(const std::filesystem::path& folder, const std::string& key, std::string_view text) const {
    const std::filesystem::path path = KeyPath(folder, key);
    if (EncryptLocalData())
        JSON::WriteEncryptedFile(path, text);
    else
        JSON::WriteTextFile(path, text);
}

// A file that cannot be read and one that does not parse both give nullopt, so the caller handles
// them alike.
std::optional<Lib::Json> CloudSave::ReadKeyFile(const std::string& key) const {
    const std::filesystem::path path = KeyPath(SavePath, key);
    const std::optional<std::string> text = EncryptLocalData() ? JSON::ReadEncryptedFile(path) : ReadText(path);
    return text ? Lib::ParseJson(*text) : std::nullopt;
}

std::string CloudSave::BuildSaveJson() {
    Lib::Json data = Lib::Json::object();
    for (const auto& [key, state] : LoadedKeyStates()) {
        // Dirty keys are included beside the Sending ones, so a key saved between two attempts is
        // already part of the next attempt.
        if (state == KeyState::Clean)
            continue;
        // Sending nothing for the key keeps the server's copy, the only one left.
        if (std::optional<Lib::Json> value = ReadKeyFile(key))
            data[key] = std::move(*value);
        else
            Engine::Log::Error("[VMRSDK][CloudSave] The file of the key \"" + key + "\" does not read; not sent");
    }
    Lib::Json save = Lib::Json::object();
    save["progress"] = LoadedProgress();
    save["data"] = std::move(data);
    std::string text = Lib::DumpCompact(save);
    Logger::Log("[VMRSDK][CloudSave] Saving to cloud. Json: " + text);
    return text;
}

Engine::Task<void> CloudSave::SaveToCloud() {
    // The token is copied into the coroutine, so the checks after a wait do not touch the object,
    // which may be gone by then.
    const Engine::CancellationToken alive = lifetime.Token();
    LoadedKeyStates();
    LoadedProgress();
    if (!HasDirtyKeys()) {
        Logger::Log("[VMRSDK][CloudSave] Skipping save to cloud save there is no dirty keys to send");
        co_return;
    }
    if (cloudSaveConflict) {
        Logger::Log("[VMRSDK][CloudSave] Skipping save to cloud because of unresolved conflict");
        co_return;
    }
    std::string sendingKeys;
    // Keys left in Sending by an earlier run join the newly changed ones: Dirty, Sending, Clean
    // becomes Sending, Sending, Clean.
    for (auto& [key, state] : *keysState) {
        if (state == KeyState::Dirty)
            state = KeyState::Sending;
        if (state == KeyState::Sending)
            sendingKeys += key + ",";
    }
    Logger::Log("[VMRSDK][CloudSave] Saving to cloud. Keys: " + sendingKeys);

    for (int attempt = 1;; ++attempt) {
        // Waited for again on each attempt, and the server and its configuration are looked up
        // only afterwards.
        co_await gameServer().InitCallTask();
        if (alive.IsCancellationRequested())
            co_return;
        GameServer& server = gameServer();
        const std::optional<GameServerConfig>& config = server.Config();
        if (!config || config->SignatureKey().empty()) {
            // Unsigned, the server would refuse every attempt; the keys wait for a build that has the key.
            Engine::Log::Error("[VMRSDK][CloudSave] No signature key is set: the save is not sent");
            for (auto& [key, state] : *keysState)
                if (state == KeyState::Sending)
                    state = KeyState::Dirty;
            StoreKeyStates();
            co_return;
        }
        SaveCallRequest request;
        // Rebuilt for each attempt, so a retry carries the files and progress as they are now. The
        // signature has to be computed after this, over the same Base64 text that is sent.
        request.Save = Lib::Base64Encode(BuildSaveJson());
        request.Synchronize = false;
        // The signed text spells out "synchronize=false"; it has to change together with
        // request.Synchronize.
        request.Signature =
            server.ComputeSignature("save=" + request.Save + "&synchronize=false&token=" + GameServer::Token());
        const auto response = co_await server.Call<SaveCallResponse>(std::string(ServerPaths::Save), request);
        if (alive.IsCancellationRequested())
            co_return;
        // A successful answer without progress counts as a failure and is retried, since there
        // would be no version to take over.
        if (response.IsSuccessful() && response.Data->progress) {
            CloudSaveProgress& local = LoadedProgress();
            // Taking the server's version keeps the next Init from seeing a newer save. Level,
            // experience and balances are not copied, so changes made during the upload survive.
            local.version = response.Data->progress->version;
            local.updated_at = response.Data->progress->updated_at;
            StoreProgress();
            // Keys that became Dirty during the upload are skipped here and stay due for sending.
            for (auto& [key, state] : *keysState)
                if (state == KeyState::Sending)
                    state = KeyState::Clean;
            StoreKeyStates();
            co_return;
        }
        if (response.HttpStatusCode == 422 && response.ErrorData)
            Engine::Log::Error(fmt::format("[VMRSDK][CloudSave] /api/save failed. ErrorCode {0} \"{1}\"",
                                           response.ErrorData->ErrorCode, response.ErrorData->message.value_or("")));
        else
            Engine::Log::Error("[VMRSDK][CloudSave] /api/save failed.");
        // The wait grows by one second per attempt, 1000 ms after the first and 3000 ms after the
        // third, with no upper limit on attempts.
        co_await Engine::Delay(attempt * 1000, alive);
    }
}

// Sends nothing itself; the caller has to start SaveToCloud afterwards.
Engine::Task<bool> CloudSave::ResolveCloudSaveConflictUsingClientVersion() {
    if (!cloudSaveConflict)
        co_return false;
    if (serverProgress) {
        // Raised to the server's version so that the same server save does not open the conflict
        // again in Init.
        LoadedProgress().version = serverProgress->version;
        StoreProgress();
    }
    // Clean keys are marked too, because their server copies may come from the other installation.
    for (auto& [key, state] : LoadedKeyStates())
        state = KeyState::Dirty;
    StoreKeyStates();
    cloudSaveConflict = false;
    co_return true;
}

Engine::Task<bool> CloudSave::ResolveCloudSaveConflictUsingServerVersion() {
    if (!cloudSaveConflict)
        co_return false;
    // The conflict flag is cleared only if the load succeeds, so after a failure the resolution
    // can be tried again.
    co_return co_await LoadFullSaveFromServer();
}

Engine::Task<bool> CloudSave::LoadFullSaveFromServer() {
    const Engine::CancellationToken alive = lifetime.Token();
    Logger::Log("[VMRSDK][CloudSave] Loading full cloud save from server");
    const auto response =
        co_await gameServer().Call<LoadCallResponse>(std::string(ServerPaths::Load), LoadCallRequest{});
    if (alive.IsCancellationRequested() || response.HttpStatusCode != 200)
        co_return false;
    // Each step passes nullopt on: no save in the answer, bad Base64 or bad JSON all end in the
    // one error path below.
    const std::optional<std::string> text =
        response.IsSuccessful() && response.Data->save ? Lib::Base64Decode(*response.Data->save) : std::nullopt;
    const std::optional<Lib::Json> parsed = text ? Lib::ParseJson(*text) : std::nullopt;
    CloudSaveProgressWithData save;
    try {
        if (!parsed)
            throw std::runtime_error("the answer holds no save");
        save = parsed->get<CloudSaveProgressWithData>();
        if (!save.data.is_object())
            throw std::runtime_error("the save's data is not an object");
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[VMRSDK][CloudSave] The server's save does not read: ") + error.what());
        co_return false;
    }
    Logger::Log("[VMRSDK][CloudSave] Loaded json from server: " + *text);
    // All keys are checked before the first file is written, since each becomes part of a path.
    for (const auto& [key, value] : save.data.items()) {
        if (!IsPlainKey(key)) {
            Engine::Log::Error("[VMRSDK][CloudSave] The server's save has the key \"" + key +
                               "\", which is not a plain file name; nothing was loaded");
            co_return false;
        }
    }
    if (!ReplaceLocalFiles(save.data))
        co_return false;
    // Progress and key states follow only after the files were swapped in; a failed swap returns
    // above with both unchanged.
    progress = save.progress;
    StoreProgress();
    // Starts from an empty list, so keys the server's save does not have disappear from the states
    // as their files did from the folder.
    keysState.emplace();
    for (const auto& [key, value] : save.data.items())
        keysState->emplace_back(key, KeyState::Clean);
    StoreKeyStates();
    cloudSaveConflict = false;
    // Raised last, so handlers find the new files, progress and states in place and no open
    // conflict.
    CloudSaveLoadedFromServer.Raise();
    co_return true;
}

bool CloudSave::ReplaceLocalFiles(const Lib::Json& data) {
    // The save is written whole beside the folder first, so that a failure leaves the local files as they were.
    const std::filesystem::path staging = WithSuffix(SavePath, ".loading");
    const std::filesystem::path previous = WithSuffix(SavePath, ".previous");
    std::error_code ignored;
    try {
        // Leftovers in the staging folder would slip old keys into the new save, and a filled
        // previous folder would make the rename onto it fail.
        std::filesystem::remove_all(staging);
        std::filesystem::remove_all(previous);
        // Created even for a save without keys, so that there is a folder to rename.
        std::filesystem::create_directories(staging);
        for (const auto& [key, value] : data.items())
            WriteKeyFile(staging, key, Lib::DumpCompact(value));
        // Before anything was saved locally there may be no folder to set aside.
        if (std::filesystem::exists(SavePath))
            std::filesystem::rename(SavePath, previous);
        std::filesystem::rename(staging, SavePath);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[VMRSDK][CloudSave] The server's save could not be written: ") + error.what());
        // Covers a failure between the two renames: the old folder is moved back. The error_code
        // overloads keep these steps from throwing out of the handler.
        if (!std::filesystem::exists(SavePath, ignored) && std::filesystem::exists(previous, ignored))
            std::filesystem::rename(previous, SavePath, ignored);
        std::filesystem::remove_all(staging, ignored);
        return false;
    }
    // The old files go only once the new folder is in place. A failure to delete them does not
    // change the result, and the next load tries again.
    std::filesystem::remove_all(previous, ignored);
    return true;
}

void CloudSave::SaveProgress(int64_t level, int64_t xp, int64_t balance, int64_t hardBalance) {
    CloudSaveProgress& local = LoadedProgress();
    local.level = level;
    local.xp = xp;
    local.balance = balance;
    local.hard_balance = hardBalance;
    // Marks the record as this installation's, which Init compares with the server's id. The
    // version is left alone.
    local.install_id = GameServer::InstallId();
    StoreProgress();
}

void CloudSave::SetMinimumSupportedVersion(std::string version) {
    LoadedProgress().minimum_supported_version = std::move(version);
    StoreProgress();
}

Engine::Task<bool> CloudSave::FacebookHandshakeReturnedNonRoot(CloudSaveProgress server) {
    LoadedKeyStates();
    LoadedProgress();
    LogConflict("Facebook cloud save conflict", server);
    // The client resolution raises the local version over this one.
    serverProgress = server;
    // Created before the event is raised, so a handler may resolve the conflict during the
    // callback; the task taken here then already has its result.
    facebookConflictSource.emplace();
    const Engine::Task<bool> resolution = facebookConflictSource->Task();
    cloudSaveConflict = true;
    FacebookCloudSaveConflict.Raise(*progress, server);
    return resolution;
}

// Leaves the conflict flag set, so uploads stay blocked until LoadFullSaveFromServer succeeds and
// clears it.
void CloudSave::ResolveFacebookSaveConflictUsingServerVersion() {
    Logger::Log("[VMRSDK][CloudSave] ResolveFacebookSaveConflictUsingServerVersion");
    if (facebookConflictSource)
        facebookConflictSource->TrySetResult(true);
}

void CloudSave::ResolveFacebookSaveConflictUsingClientVersion() {
    Logger::Log("[VMRSDK][CloudSave] ResolveFacebookSaveConflictUsingClientVersion");
    // Cleared before the task completes, so code waiting for the result can start an upload
    // straight away.
    cloudSaveConflict = false;
    if (facebookConflictSource)
        facebookConflictSource->TrySetResult(false);
}

CloudSave::KeyStates& CloudSave::LoadedKeyStates() {
    if (!keysState) {
        // Set before reading, so that stored data which is not an object leaves an empty list
        // instead of another read on the next call.
        keysState.emplace();
        const Lib::Json stored = PlayerPrefsEx::GetObject(KeysStatePrefsKey, Lib::Json::object());
        if (stored.is_object()) {
            for (const auto& [key, value] : stored.items()) {
                // A value that is not an integer becomes -1 and so is treated like an unknown
                // number such as 7: the key ends up Dirty.
                const int number = value.is_number_integer() ? value.get<int>() : -1;
                // A state this version does not know is sent again rather than lost.
                keysState->emplace_back(key,
                                        number >= 0 && number <= 2 ? static_cast<KeyState>(number) : KeyState::Dirty);
            }
        }
    }
    return *keysState;
}

// States are stored as their numbers, so the values of KeyState must keep their meaning for data
// already on devices.
void CloudSave::StoreKeyStates() {
    Lib::Json stored = Lib::Json::object();
    for (const auto& [key, state] : LoadedKeyStates())
        stored[key] = static_cast<int>(state);
    PlayerPrefsEx::SetObject(KeysStatePrefsKey, stored);
}

// A new key goes to the end and a known one keeps its place, which preserves the order of first
// saving.
void CloudSave::SetState(const std::string& key, KeyState state) {
    KeyStates& states = LoadedKeyStates();
    const auto found =
        std::find_if(states.begin(), states.end(), [&](const auto& entry) { return entry.first == key; });
    if (found == states.end())
        states.emplace_back(key, state);
    else
        found->second = state;
}

CloudSaveProgress& CloudSave::LoadedProgress() {
    if (!progress) {
        // The fallback record for an installation without stored progress; it already carries the
        // installation's id.
        CloudSaveProgress fresh;
        fresh.minimum_supported_version = "1.0.0";
        fresh.install_id = GameServer::InstallId();
        progress = PlayerPrefsEx::GetObject(ProgressPrefsKey, fresh);
    }
    return *progress;
}

// Goes through LoadedProgress, so it also works when nothing was loaded yet.
void CloudSave::StoreProgress() { PlayerPrefsEx::SetObject(ProgressPrefsKey, LoadedProgress()); }

} // namespace Velmora
