#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/JSON.h"

namespace Velmora {

// A folder of JSON files under the persistent data folder, one file per key (key + ".json"); a key with "/"
// names a sub-folder. Keys that could leave the folder are refused: logged, and treated as a failed read or
// write.
class StorageContainer {
public:
    explicit StorageContainer(std::string folder) : folder(std::move(folder)) {}

    std::filesystem::path SavePath() const;
    // Empty for a refused key.
    std::filesystem::path FilePathForKey(std::string_view key) const;

    // False, with the error logged, for a refused key; I/O errors throw.
    template <typename T>
    bool Save(std::string_view key, const T& value) const {
        const auto path = FilePathForKey(key);
        if (path.empty()) {
            return false;
        }
        JSON::SerializeToFile(path, value);
        return true;
    }
    // A missing file gives the default silently; bad content or an unreadable folder is logged and gives the
    // default.
    template <typename T>
    T Load(std::string_view key, T defaultValue) const {
        const auto path = FilePathForKey(key);
        return path.empty() ? defaultValue : JSON::DeserializeFromFile(path, std::move(defaultValue));
    }
    void Delete(std::string_view key) const;
    void DeleteAll() const;

private:
    std::string folder;
};

} // namespace Velmora
