/*
 * Checks the life of objects and components: when callbacks run, when destruction and scene loads
 * take effect, and how lookups, messages and parenting behave. Most tests attach a Recorder, which
 * appends entries such as "a.Awake" to the shared journal, then run frames and compare the whole
 * journal, so an extra or misplaced call fails as well as a missing one. Clearing the journal
 * drops the calls made during setup. Small components defined next to their tests cause the
 * special cases, such as destroying, loading or throwing from within Update.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Scene.h"

namespace {

using Engine::GameObject;
using testing::ElementsAre;
using testing::IsEmpty;

// Base and Derived let a lookup by base type find a derived component, and Other is a type that
// such a lookup must not match.
class Base : public Engine::Component {};
class Derived : public Base {};
class Other : public Engine::Component {};

struct SceneTest : testing::Test {
    // Fixed steps are the loop's tests; here they would only crowd the journals.
    SceneTest() { Engine::Clock::SetFixedDeltaTime(100); }

    Engine::Scene scene;
    Engine::Loop loop{scene};
    std::vector<std::string> journal;
};

TEST_F(SceneTest, EveryAwakeOfALoadRunsBeforeAnyStart) {
    // The load is one batch. Awake and OnEnable run as a pair for each component in creation
    // order, and Start waits for the next frame, where each phase passes over all components
    // before the next phase begins.
    scene.Load([&] {
        GameObject& a = GameObject::Create("A");
        a.AddComponent<Recorder>(journal, "a");
        GameObject::Create("B", &a).AddComponent<Recorder>(journal, "b");
    });
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));

    journal.clear();
    loop.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(SceneTest, ComponentAddedOutsideABatchWakesAtOnceAndStartsNextFrame) {
    GameObject::Create("A").AddComponent<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    journal.clear();
    loop.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(SceneTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject& parent = GameObject::Create("Parent");
    // Done before the child exists, so the child's component is added below an inactive parent.
    // Its Awake is held back until the parent is activated, and Start follows in the next frame.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("Child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    loop.RunFrames(1);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    loop.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"));
}

TEST_F(SceneTest, DisabledComponentsAndInactiveObjectsGetNoFrameCalls) {
    GameObject& parent = GameObject::Create("Parent");
    auto& recorder = GameObject::Create("Child", &parent).AddComponent<Recorder>(journal, "c");
    loop.RunFrames(1);
    journal.clear();

    recorder.SetEnabled(false);
    loop.RunFrames(1);
    recorder.SetEnabled(true);
    parent.SetActive(false);
    loop.RunFrames(1);
    parent.SetActive(true);
    // Both frames ran while the recorder was off, first by its own flag and then through its
    // parent, so no Update shows up. Coming back gives OnEnable alone; Awake and Start are not
    // repeated.
    EXPECT_THAT(journal, ElementsAre("c.OnDisable", "c.OnEnable", "c.OnDisable", "c.OnEnable"));
    EXPECT_TRUE(recorder.IsActiveAndEnabled());
}

// Destroys its target in Update and checks that the target still exists for the rest of the frame.
class Destroyer : public Engine::Component {
public:
    Engine::ObjectHandle<GameObject> Target;
    bool TargetAliveInLateUpdate = false;

protected:
    void Update() override { Target->Destroy(); }
    void LateUpdate() override { TargetAliveInLateUpdate = Target.Alive(); }
};

TEST_F(SceneTest, DestroyTakesEffectAtTheEndOfTheFrameAndExpiresHandles) {
    GameObject& target = GameObject::Create("Target");
    GameObject& child = GameObject::Create("Child", &target);
    // The handle is to a component of the target's child, so the test also covers what is
    // destroyed along with the target.
    const Engine::ObjectHandle<Recorder> childRecorder = &child.AddComponent<Recorder>(journal, "child");
    auto& destroyer = GameObject::Create("Destroyer").AddComponent<Destroyer>();
    destroyer.Target = target;
    const Engine::ObjectHandle<GameObject> targetHandle = target;
    journal.clear();

    loop.RunFrames(1);
    EXPECT_TRUE(destroyer.TargetAliveInLateUpdate);
    EXPECT_THAT(journal,
                ElementsAre("child.Start", "child.Update", "child.LateUpdate", "child.OnDisable", "child.OnDestroy"));
    EXPECT_FALSE(targetHandle.Alive());
    // An expired handle still counts as assigned, which tells "the object is gone" apart from
    // "nothing was ever set".
    EXPECT_TRUE(targetHandle.Assigned());
    EXPECT_EQ(childRecorder.Get(), nullptr);
    EXPECT_EQ(scene.Find("Target"), nullptr);
}

TEST_F(SceneTest, DestroyingAComponentKeepsItsObject) {
    GameObject& object = GameObject::Create("Object");
    auto& recorder = object.AddComponent<Recorder>(journal, "r");
    object.AddComponent<Other>();
    const Engine::ObjectHandle<Recorder> handle = recorder;
    recorder.Destroy();
    loop.RunFrames(1);
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(object.ComponentCount(), 1u);
    EXPECT_NE(object.GetComponent<Other>(), nullptr);
}

TEST_F(SceneTest, FindsActiveObjectsByNameOrPath) {
    GameObject& panel = GameObject::Create("UI Panel");
    GameObject& content = GameObject::Create("Content", &panel);
    GameObject::Create("Button", &content);
    GameObject& hidden = GameObject::Create("Hidden", &panel);
    GameObject::Create("Deep", &hidden);
    hidden.SetActive(false);

    // A plain name matches at any depth, as "Button" does, but a path must start at a root, so
    // "Content/Button" finds nothing. An object that is inactive, or lies below an inactive one as
    // "Deep" does, is not found either way.
    const struct {
        const char* Query;
        const char* Found; // null: nothing found
    } cases[] = {
        {"UI Panel", "UI Panel"},     {"Button", "Button"}, {"UI Panel/Content/Button", "Button"}, {"Hidden", nullptr},
        {"UI Panel/Hidden", nullptr}, {"Deep", nullptr},    {"Content/Button", nullptr},           {"Missing", nullptr},
    };
    for (const auto& c : cases) {
        const GameObject* found = scene.Find(c.Query);
        EXPECT_EQ(found ? found->Name : "none", c.Found ? c.Found : "none") << c.Query;
    }
    // A child lookup sees inactive objects.
    EXPECT_EQ(panel.FindChild("Hidden/Deep"), &hidden.Child(0));
}

TEST_F(SceneTest, PersistentObjectsSurviveASceneLoad) {
    GameObject& host = GameObject::Create("Host");
    GameObject& kept = GameObject::Create("Kept", &host);
    kept.AddComponent<Recorder>(journal, "kept");
    // Kept is a child, and the lookup of "Host/Kept" after the load shows that its root survives
    // with it, although only the child was marked.
    scene.DontDestroyOnLoad(kept);
    GameObject::Create("Old").AddComponent<Recorder>(journal, "old");
    const Engine::ObjectHandle<GameObject> keptHandle = kept;
    journal.clear();

    // No frame is running, so the old objects are destroyed at once, before the function that
    // builds the new scene is called. The kept recorder gets no call at all.
    scene.Load([&] { GameObject::Create("New").AddComponent<Recorder>(journal, "new"); });
    EXPECT_THAT(journal, ElementsAre("old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable"));
    EXPECT_TRUE(keptHandle.Alive());
    EXPECT_EQ(scene.Find("Old"), nullptr);
    EXPECT_NE(scene.Find("Host/Kept"), nullptr);
    EXPECT_NE(scene.Find("New"), nullptr);
}

// Loads a new scene from its own Update, so the old objects, itself among them, are still running.
class SceneSwitcher : public Engine::Component {
protected:
    // Writes to its own object after the load, which needs that object to live on until this
    // callback has returned.
    void Update() override {
        Object().OwnerScene().Load([] { GameObject::Create("Next"); });
        Object().Name = "Still here";
    }
};

TEST_F(SceneTest, LoadFromACallbackFreesTheOldObjectsAtTheEndOfTheFrame) {
    GameObject::Create("Switcher").AddComponent<SceneSwitcher>();
    GameObject::Create("Old").AddComponent<Recorder>(journal, "old");
    journal.clear();
    loop.RunFrames(1);
    // The switcher was made first, so the load happens before "old" has its Update. It still gets
    // Update and LateUpdate and is torn down only when the frame ends.
    EXPECT_THAT(journal, ElementsAre("old.Start", "old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy"));
    // An ASSERT because the next line needs the root to exist. The count of one also shows that
    // both old roots are gone.
    ASSERT_EQ(scene.RootCount(), 1u);
    EXPECT_EQ(scene.Root(0).Name, "Next");
}

TEST_F(SceneTest, GetComponentMatchesDerivedTypes) {
    GameObject& root = GameObject::Create("Root");
    GameObject& middle = GameObject::Create("Middle", &root);
    GameObject& leaf = GameObject::Create("Leaf", &middle);
    auto& derived = middle.AddComponent<Derived>();
    auto& other = root.AddComponent<Other>();
    auto& inactiveDerived = leaf.AddComponent<Derived>();
    // From here on the searches must pass over the leaf's component unless the argument true asks
    // for inactive ones as well.
    leaf.SetActive(false);

    EXPECT_EQ(middle.GetComponent<Base>(), &derived);
    EXPECT_EQ(middle.GetComponent<Other>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Base>(), &derived);
    EXPECT_THAT(root.GetComponentsInChildren<Base>(), ElementsAre(&derived));
    EXPECT_THAT(root.GetComponentsInChildren<Base>(true), ElementsAre(&derived, &inactiveDerived));
    // The search starts at the object itself and goes up. The leaf's own component is inactive, so
    // the plain call goes on to the one in the middle, while the call with true stops at the leaf.
    EXPECT_EQ(leaf.GetComponentInParent<Base>(), &derived);
    EXPECT_EQ(leaf.GetComponentInParent<Base>(true), &inactiveDerived);
    EXPECT_EQ(derived.GetComponentInParent<Other>(), &other);
    EXPECT_EQ(scene.FindObjectOfType<Derived>(), &derived);
}

class Receiver : public Engine::Component {
public:
    std::vector<std::string> Received;

protected:
    // The handler is registered on waking, so the component can be reached by message as soon as
    // AddComponent returns.
    void Awake() override {
        RegisterMessage("OnSuccess", [this](const std::string& text) { Received.push_back(text); });
    }
};

TEST_F(SceneTest, MessagesReachNamedObjectsOrAreDroppedWithOneLogLine) {
    auto& receiver = GameObject::Create("IDFAPluginAndroidCallback").AddComponent<Receiver>();
    // The first case matches both names. The second has the right object but no such method, and
    // the third no such object; either way the message is dropped and logged once.
    const struct {
        const char* Object;
        const char* Method;
        size_t Received;
        size_t LogLines;
    } cases[] = {
        {"IDFAPluginAndroidCallback", "OnSuccess", 1, 0},
        {"IDFAPluginAndroidCallback", "OnError", 0, 1},
        {"Nobody", "OnSuccess", 0, 1},
    };
    for (const auto& c : cases) {
        receiver.Received.clear();
        Engine::LogCapture log;
        scene.SendMessage(c.Object, c.Method, "abc;false");
        EXPECT_EQ(receiver.Received.size(), c.Received) << c.Object << " " << c.Method;
        EXPECT_EQ(log.Entries().size(), c.LogLines) << c.Object << " " << c.Method;
    }
}

class Thrower : public Engine::Component {
protected:
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST_F(SceneTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
    GameObject::Create("Bad").AddComponent<Thrower>();
    GameObject::Create("Good").AddComponent<Recorder>(journal, "good");
    journal.clear();
    Engine::LogCapture log;
    loop.RunFrames(2);
    // One entry for each of the two frames: a component that throws is not switched off and gets
    // its Update again.
    EXPECT_EQ(log.Count("update failed"), 2u);
    EXPECT_THAT(journal, ElementsAre("good.Start", "good.Update", "good.LateUpdate", "good.Update", "good.LateUpdate"));
}

TEST_F(SceneTest, ReparentingFollowsTheNewParentsActivityAndRefusesCycles) {
    GameObject& inactive = GameObject::Create("Inactive");
    inactive.SetActive(false);
    GameObject& mover = GameObject::Create("Mover");
    GameObject& child = GameObject::Create("Child", &mover);
    mover.AddComponent<Recorder>(journal, "m");
    journal.clear();

    // The mover's own flag stays on, but its new parent is inactive, so its component is disabled.
    // It also leaves the list of roots, where only the inactive object remains.
    mover.SetParent(&inactive);
    EXPECT_THAT(journal, ElementsAre("m.OnDisable"));
    EXPECT_EQ(scene.RootCount(), 1u);

    Engine::LogCapture log;
    // The child hangs below the mover, so this would close a loop. The call is refused with an
    // error and the earlier parent stays.
    mover.SetParent(&child);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(mover.Parent(), &inactive);
}

TEST_F(SceneTest, PauseAndFocusReachEveryActiveComponent) {
    GameObject::Create("A").AddComponent<Recorder>(journal, "a");
    GameObject& b = GameObject::Create("B");
    b.AddComponent<Recorder>(journal, "b");
    // Its recorder has woken but is inactive now, so none of the four notices may reach it.
    b.SetActive(false);
    journal.clear();

    loop.ApplicationPause(true);
    loop.ApplicationFocus(false);
    loop.ApplicationFocus(true);
    loop.ApplicationPause(false);
    EXPECT_THAT(journal, ElementsAre("a.Pause", "a.Unfocus", "a.Focus", "a.Resume"));
}

} // namespace
