#include "platform/storage/StorageContainer.h"

#include "engine/Application.h"
#include "engine/Log.h"

namespace Velmora {

namespace {

// Relative, with no ".." step, backslash or control character: such a key cannot name a file outside the
// store folder.
bool IsSafeKey(std::string_view key) {
    if (key.empty() || key.front() == '/') {
        return false;
    }
    for (const char c : key) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    for (size_t start = 0; start <= key.size();) {
        const size_t end = std::min(key.find('/', start), key.size());
        if (key.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace

std::filesystem::path StorageContainer::SavePath() const {
    // Read each time: the data folder can move (tests give each case its own).
    return std::filesystem::path(Engine::Application::PersistentDataPath()) / folder;
}

std::filesystem::path StorageContainer::FilePathForKey(std::string_view key) const {
    if (!IsSafeKey(key)) {
        Engine::Log::Error("[VMRSDK][Storage] Refused storage key \"" + std::string(key) + "\"");
        return {};
    }
    return SavePath() / (std::string(key) + ".json");
}

void StorageContainer::Delete(std::string_view key) const {
    const auto path = FilePathForKey(key);
    if (!path.empty()) {
        std::filesystem::remove(path);
    }
}

void StorageContainer::DeleteAll() const { std::filesystem::remove_all(SavePath()); }

} // namespace Velmora
