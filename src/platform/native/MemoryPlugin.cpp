/*
 * Gets a memory info object from Java and copies three of its fields into a MemoryInfo, raising a
 * null object as a JavaException before any field is read.
 */
#include "platform/native/MemoryPlugin.h"

#include "engine/JavaBridge.h"

namespace Velmora {

MemoryInfo MemoryPlugin::GetMemoryInfo() {
    const Engine::JavaObjectPtr info = Engine::JavaBridge::CallStatic(JavaClass, "getMemoryInfo").AsObject();
    if (!info)
        throw Engine::JavaException("java.lang.NullPointerException: getMemoryInfo gave null");
    return MemoryInfo{info->Get("totalMem").AsLong(), info->Get("availMem").AsLong(), info->Get("lowMemory").AsBool()};
}

} // namespace Velmora
