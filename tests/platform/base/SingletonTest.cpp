/*
 * Contrasts how two singleton bases treat a second instance: the plain one logs an error-like
 * message and lets the newcomer take over, the persistent one keeps the first and gives up the
 * newcomer's object.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/base/ComponentSingleton.h"
#include "platform/base/PersistentComponentSingleton.h"

namespace Velmora {
namespace {

class Watcher : public ComponentSingleton<Watcher> {};
class Keeper : public PersistentComponentSingleton<Keeper> {};

TEST(SingletonTest, SecondComponentSingletonLogsAndTakesOver) {
    Engine::Scene scene;
    Engine::LogCapture capture;
    Watcher& first = Engine::GameObject::Create("A").AddComponent<Watcher>();
    EXPECT_EQ(Watcher::Instance(), &first);
    EXPECT_TRUE(capture.Entries().empty());
    Watcher& second = Engine::GameObject::Create("B").AddComponent<Watcher>();
    EXPECT_EQ(Watcher::Instance(), &second);
    EXPECT_EQ(capture.Count("Singleton 'Watcher' trying initialise twice!"), 1u);
    // Losing the instance role does not destroy the first object.
    EXPECT_FALSE(first.Object().IsDestroying());
}

TEST(SingletonTest, SecondPersistentSingletonDestroysItsOwnObject) {
    Engine::Scene scene;
    Keeper& first = Engine::GameObject::Create("A").AddComponent<Keeper>();
    Engine::GameObject& other = Engine::GameObject::Create("B");
    other.AddComponent<Keeper>();
    // The object is marked as soon as the component is added, with no flush or frame in between.
    EXPECT_TRUE(other.IsDestroying());
    EXPECT_EQ(Keeper::Instance(), &first);
    // Loading an empty scene would take the first object along if it belonged to the scene being
    // left.
    scene.Load([] {});
    EXPECT_EQ(Keeper::Instance(), &first) << "its object survives scene loads";
}

} // namespace
} // namespace Velmora
