#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "lib/Json.h"

namespace Velmora {

// JSON text and files. Types convert through nlohmann's to_json/from_json. A file write is complete on disk
// before the call returns and never leaves a half-written target.
class JSON {
public:
    JSON() = delete;

    template <typename T>
    static std::string Serialize(const T& o, bool pretty = false) {
        return pretty ? Lib::DumpIndented(Lib::Json(o)) : Lib::DumpCompact(Lib::Json(o));
    }
    // Failures propagate.
    template <typename T>
    static T Deserialize(std::string_view json) {
        return Lib::ParseJsonOrThrow(json).get<T>();
    }
    // The default for empty text; a parse failure is logged and gives the default.
    template <typename T>
    static T DeserializeWithExplicitDefaultValue(std::string_view json, T defaultValue) {
        if (json.empty()) {
            return defaultValue;
        }
        try {
            return Deserialize<T>(json);
        } catch (const std::exception& error) {
            LogFailure("[VMRSDK] Failed to deserialize json string " + std::string(json), error);
            return defaultValue;
        }
    }
    template <typename T>
    static T DeserializeFromFile(const std::filesystem::path& path, T defaultValue) {
        if (IsMissing(path)) {
            return defaultValue;
        }
        try {
            return Deserialize<T>(ReadFile(path));
        } catch (const std::exception& error) {
            LogFailure("[VMRSDK] Failed to deserialize json file \"" + path.string() + "\"", error);
            return defaultValue;
        }
    }
    template <typename T>
    static T DeserializeFromEncryptedFile(const std::filesystem::path& path, T defaultValue) {
        if (IsMissing(path)) {
            return defaultValue;
        }
        try {
            const std::optional<std::string> text = ReadEncryptedFile(path);
            if (!text) {
                throw std::runtime_error("The encrypted file has no readable content.");
            }
            return Deserialize<T>(*text);
        } catch (const std::exception& error) {
            LogFailure("[VMRSDK] Failed to deserialize encrypted json file \"" + path.string() + "\"", error);
            return defaultValue;
        }
    }

    template <typename T>
    static void SerializeToFile(const std::filesystem::path& path, const T& o) {
        WriteTextFile(path, Serialize(o));
    }
    template <typename T>
    static void SerializeToEncryptedFile(const std::filesystem::path& path, const T& o) {
        WriteEncryptedFile(path, Serialize(o));
    }
    // None for a missing, empty, unreadable or undecryptable file, or one whose first byte is 0.
    static std::optional<std::string> ReadEncryptedFile(const std::filesystem::path& path);

    // Without the remote switch "json_move_serialized_files" the source stays as the target's twin.
    static void FileMoveWithOverwrite(const std::filesystem::path& source, const std::filesystem::path& destination);

    // Where the secret part of the file key and the remote switch "json_move_serialized_files" are read; the
    // facade hands in its settings and remote configuration. Unset, the secret is empty and the switch off.
    using KeySecretSource = std::string (*)();
    using SwitchSource = bool (*)();
    static void SetKeySecretSource(KeySecretSource source) { keySecret = source; }
    static void SetMoveSerializedFilesSource(SwitchSource source) { moveSerializedFiles = source; }

    // Derives the file key from this id instead of the application identifier.
    static void SetUnitTestBundleId(std::string id);

    // The last steps of SerializeToFile and SerializeToEncryptedFile; I/O errors throw.
    static void WriteTextFile(const std::filesystem::path& path, std::string_view text);
    static void WriteEncryptedFile(const std::filesystem::path& path, std::string_view text);

private:
    // Only a file known to be absent; a folder that cannot be searched counts as present, so the read fails,
    // is logged, and gives the default instead of throwing.
    static bool IsMissing(const std::filesystem::path& path);
    static std::string ReadFile(const std::filesystem::path& path);
    static void LogFailure(const std::string& line, const std::exception& error);
    static const std::string& GetAESKey();
    static bool MoveSerializedFiles();

    // Plain pointers are constant-initialised, so the facade can hand them in while the program loads.
    static inline KeySecretSource keySecret = nullptr;
    static inline SwitchSource moveSerializedFiles = nullptr;
    static inline std::optional<std::string> aesKey;
    static inline std::optional<std::string> unitTestBundleId;
};

} // namespace Velmora
