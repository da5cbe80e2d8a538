#pragma once

#include <filesystem>
#include <string_view>

#include "engine/Clock.h"
#include "lib/Json.h"
#include "platform/storage/StorageContainer.h"

namespace Velmora {

// The lifetime store: each value is saved wrapped as {"value": ..., "savedAt": UTC time}. Loads are silent.
class SimpleStorage {
public:
    static SimpleStorage& Instance();

    std::filesystem::path SavePath() const { return files.SavePath(); }
    std::filesystem::path FilePathForKey(std::string_view key) const { return files.FilePathForKey(key); }

    // False, with the error logged, for a refused key.
    template <typename T>
    bool Save(std::string_view key, const T& value) const {
        return files.Save(key, Wrap(Lib::Json(value)));
    }
    // A missing or unreadable file gives the default; a wrapper without "value" gives T's empty value.
    template <typename T>
    T Load(std::string_view key, T defaultValue) const {
        const std::optional<Lib::Json> wrapper = ReadWrapper(key);
        if (!wrapper) {
            return defaultValue;
        }
        const auto value = wrapper->find("value");
        if (value == wrapper->end()) {
            return T{};
        }
        try {
            return value->template get<T>();
        } catch (const std::exception&) {
            return defaultValue;
        }
    }
    void Delete(std::string_view key) const { files.Delete(key); }
    void DeleteAll() const { files.DeleteAll(); }

private:
    static Lib::Json Wrap(Lib::Json value);
    // None for a missing file, unreadable text or anything but an object.
    std::optional<Lib::Json> ReadWrapper(std::string_view key) const;

    StorageContainer files{"SimpleStorage"};
};

} // namespace Velmora
