/*
 * Follows one handle through its object's life to check the status text for a live object, a
 * destroyed one and a handle that never had an object.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/Scene.h"
#include "platform/base/EngineObjectExtensions.h"

namespace Velmora {
namespace {

TEST(EngineObjectExtensionsTest, TellsLiveDestroyedAndMissingObjectsApart) {
    Engine::Scene scene;
    Engine::GameObject& object = Engine::GameObject::Create("Probe");
    const Engine::ObjectHandle<Engine::GameObject> handle(object);
    EXPECT_EQ(EngineObjectExtensions::GetEngineObjectStatus(handle), "ok");
    object.Destroy();
    // The handle is read again after the flush has carried out the requested destruction.
    scene.FlushDestroyed();
    EXPECT_EQ(EngineObjectExtensions::GetEngineObjectStatus(handle), "dead");
    EXPECT_EQ(EngineObjectExtensions::GetEngineObjectStatus(Engine::ObjectHandle<Engine::GameObject>()), "null");
}

} // namespace
} // namespace Velmora
