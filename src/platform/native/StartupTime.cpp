/*
 * Asks a Java class for the elapsed time over the bridge on each call.
 */
#include "platform/native/StartupTime.h"

#include "engine/JavaBridge.h"

namespace Velmora {

int64_t StartupTime::GetTimeFromStartup() {
    return Engine::JavaBridge::CallStatic(JavaClass, "timeSinceOnCreate", {"GetTimeFromStartup"}).AsLong();
}

} // namespace Velmora
