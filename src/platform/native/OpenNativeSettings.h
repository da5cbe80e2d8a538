#pragma once

namespace Velmora {

// The app's page in the system settings, for the game to open.
class OpenNativeSettings {
public:
    // Failures are logged, never thrown.
    static void Open();
};

} // namespace Velmora
