#pragma once

#include <string>
#include <utility>

#include "platform/storage/SimpleStorage.h"

namespace Solitaire::Scripts::Utilities {

// One value kept under a key of the lifetime store: loaded on the first read, saved at once on every write.
template <typename T>
class CachedValue {
public:
    CachedValue(std::string key, T defaultValue) : key(std::move(key)), defaultValue(std::move(defaultValue)) {}
    virtual ~CachedValue() = default;

    virtual std::string Key() const { return key; }
    virtual void SetKey(std::string value) { key = std::move(value); }

    const T& Value() {
        if (!loaded) {
            value = Velmora::SimpleStorage::Instance().Load<T>(Key(), defaultValue);
            loaded = true;
        }
        return value;
    }
    void SetValue(T newValue) {
        value = std::move(newValue);
        loaded = true;
        Velmora::SimpleStorage::Instance().Save(Key(), value);
    }

private:
    std::string key;
    T defaultValue;
    T value{};
    bool loaded = false;
};

} // namespace Solitaire::Scripts::Utilities
