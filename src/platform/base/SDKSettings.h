#pragma once

#include <string>

namespace Velmora {

class SDKSettings {
public:
    // Secret part of the key of the encrypted JSON file form; empty means files are written as plain JSON.
    // Never logged.
    std::string LocalFileEncryptionKey;

    // No storage of its own: reads and writes the logger's level.
    bool DebugLogsEnabled() const;
    void SetDebugLogsEnabled(bool enabled);
};

} // namespace Velmora
