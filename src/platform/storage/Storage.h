#pragma once

#include <optional>
#include <string_view>

#include "engine/Clock.h"
#include "platform/storage/SimpleStorage.h"
#include "platform/storage/StorageContainer.h"

namespace Velmora {

// The three JSON file stores. The daily store is emptied when the local calendar date changes.
class Storage {
public:
    static constexpr std::string_view LastTimeCheckedPrefsKey = "VMR_Storage_LastTimeChecked";

    Storage() = delete;

    static SimpleStorage& Lifetime() { return SimpleStorage::Instance(); }
    static StorageContainer& Session();
    static StorageContainer& Daily();

    // Reads the last check time. The platform's host object then calls CheckDailyStorage at once and every
    // second of real time for the life of the process.
    static void Init();
    static void CheckDailyStorage();

private:
    // None before the first check ever.
    static inline std::optional<Engine::LocalDateTime> lastCheckTime;
};

} // namespace Velmora
