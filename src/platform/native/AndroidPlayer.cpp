/*
 * Reads a static object field of the engine's player class and turns a null into a JavaException,
 * so callers can call through the result without a null test.
 */
#include "platform/native/AndroidPlayer.h"

#include <fmt/format.h>

namespace Velmora {

Engine::JavaObjectPtr AndroidPlayerObject(std::string_view field) {
    Engine::JavaObjectPtr object = Engine::JavaBridge::GetStatic(Engine::JavaBridge::PlayerClass, field).AsObject();
    if (!object)
        throw Engine::JavaException(fmt::format("java.lang.NullPointerException: the player's {} is null", field));
    return object;
}

} // namespace Velmora
