#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/CancellationToken.h"
#include "engine/Task.h"
#include "engine/TaskCompletionSource.h"
#include "platform/network/GameServerMessages.h"
#include "platform/storage/JSON.h"

namespace Velmora {

class GameServer;

// Named pieces of player data kept as local JSON files, one a key, with the keys changed since the last upload
// sent to the game server as one signed save. A progress record with a version tells whether the server holds a
// newer save from another installation: a conflict, which blocks uploads until the game resolves it. Main thread
// only; callers start one upload at a time.
class CloudSave {
public:
    enum class KeyState { Clean = 0, Dirty = 1, Sending = 2 };

    static constexpr std::string_view KeysStatePrefsKey = "VMR_CloudSave_KeysState";
    static constexpr std::string_view ProgressPrefsKey = "VMR_CloudSave_Progress";

    // encryptLocalData tells, at each file access, whether files are written in the encrypted form.
    CloudSave(std::function<GameServer&()> gameServer, std::function<bool()> encryptLocalData);
    ~CloudSave();
    CloudSave(const CloudSave&) = delete;
    CloudSave& operator=(const CloudSave&) = delete;

    // The folder of the key files; "CloudSave" in the data folder unless set.
    std::filesystem::path SavePath;
    bool EncryptLocalData() const { return encryptLocalData(); }

    // The conflict check, with the progress of every successful handshake.
    void Init(const std::optional<CloudSaveProgress>& serverProgress);

    // Keys become file names: a key that is not a plain file name is refused with an error line.
    template <class T>
    void Save(const std::string& key, const T& value) {
        SaveText(key, JSON::Serialize(value));
    }
    // The default when the key's file is missing or unreadable.
    template <class T>
    T Load(const std::string& key, T defaultValue) const {
        if (!IsPlainKey(key))
            return defaultValue;
        const std::filesystem::path path = KeyPath(SavePath, key);
        return EncryptLocalData() ? JSON::DeserializeFromEncryptedFile(path, std::move(defaultValue))
                                  : JSON::DeserializeFromFile(path, std::move(defaultValue));
    }
    bool HasKey(const std::string& key);
    bool HasDirtyKeys();

    // Uploads the changed keys, retrying after 1, 2, 3 ... seconds until the server takes them. Skipped without
    // changed keys or with an open conflict; given up, the keys staying changed, when no signature key is set.
    Engine::Task<void> SaveToCloud();
    // The next upload sends every key over the server's version. False without an open conflict.
    Engine::Task<bool> ResolveCloudSaveConflictUsingClientVersion();
    // LoadFullSaveFromServer; false without an open conflict.
    Engine::Task<bool> ResolveCloudSaveConflictUsingServerVersion();
    // Replaces the local files and progress by the server's save. False, everything left as it was, when the
    // server refuses, its save does not read, or a key in it is not a plain file name.
    Engine::Task<bool> LoadFullSaveFromServer();

    void SaveProgress(int64_t level, int64_t xp, int64_t balance, int64_t hardBalance);
    void SetMinimumSupportedVersion(std::string version);

    // A sign-in with an outside account found a save that is not the account's root: opens a conflict and
    // completes with true when the game takes the server's version, false for the client's.
    Engine::Task<bool> FacebookHandshakeReturnedNonRoot(CloudSaveProgress serverProgress);
    void ResolveFacebookSaveConflictUsingServerVersion();
    void ResolveFacebookSaveConflictUsingClientVersion();

    // Local progress, then the server's.
    Engine::CallbackList<CloudSaveProgress, CloudSaveProgress> CloudSaveConflict;
    Engine::CallbackList<CloudSaveProgress, CloudSaveProgress> FacebookCloudSaveConflict;
    Engine::CallbackList<> CloudSaveLoadedFromServer;

    // The compact save of the keys that are not Clean: {"progress":..., "data":{key: file content, ...}}.
    std::string BuildSaveJson();
    // Not empty and free of "/", "\", ".." and NUL.
    static bool IsPlainKey(std::string_view key);

private:
    // In the order the keys were first saved: the order of the save's data.
    using KeyStates = std::vector<std::pair<std::string, KeyState>>;

    static std::filesystem::path KeyPath(const std::filesystem::path& folder, const std::string& key);
    void SaveText(const std::string& key, std::string_view text);
    void WriteKeyFile(const std::filesystem::path& folder, const std::string& key, std::string_view text) const;
    std::optional<Lib::Json> ReadKeyFile(const std::string& key) const;
    // Whether the server's save was written and swapped in.
    bool ReplaceLocalFiles(const Lib::Json& data);

    KeyStates& LoadedKeyStates();
    void StoreKeyStates();
    void SetState(const std::string& key, KeyState state);
    CloudSaveProgress& LoadedProgress();
    void StoreProgress();
    // The debug lines of a conflict.
    void LogConflict(std::string_view headline, const CloudSaveProgress& server) const;

    std::function<GameServer&()> gameServer;
    std::function<bool()> encryptLocalData;
    std::optional<KeyStates> keysState;
    std::optional<CloudSaveProgress> progress;
    std::optional<CloudSaveProgress> serverProgress;
    bool cloudSaveConflict = false;
    std::optional<Engine::TaskCompletionSource<bool>> facebookConflictSource;
    // Cancelled on destruction: routines still running see it after every wait and stop.
    Engine::CancellationTokenSource lifetime;
};

} // namespace Velmora
