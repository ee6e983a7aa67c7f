/*
 * Checks the order in which the runtime calls component steps, from Awake to OnDestroy, and that
 * one failing step does not stop the rest. Small components either record each step in a shared
 * list or misbehave on purpose, and the tests compare the list after a given number of frames.
 * Awake and OnEnable arrive during AddComponent on an active object, Start waits for the next
 * frame, and Destroy takes effect at the end of the frame. The list is global, so it is cleared
 * before each test.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using engine::Component;
using engine::GameObject;
using engine::Object;

namespace {

// Lives outside the fixture because the components write to it without a pointer to the test;
// entries look like "a.Awake".
std::vector<std::string> calls;

// Records every lifecycle step it receives, tagged with its object's name.
class Recorder : public Component {
protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    void Note(const char* step) { calls.push_back(Name() + "." + step); }
};

// Adds a Recorder to another object during its own Update.
class Spawner : public Component {
public:
    GameObject* target = nullptr;

protected:
    void Update() override {
        // The GetComponent check makes the addition happen once; without it every frame would add
        // another Recorder and the expected list would keep growing.
        if (target && !target->GetComponent<Recorder>()) target->AddComponent<Recorder>();
    }
};

class NoUpdate : public Component {};

// Fails every frame, as a step indexing past the end of a list does.
class Thrower : public Component {
protected:
    void Update() override { throw std::out_of_range("index 9 past the end"); }
};

class ThrowsOnDestroy : public Component {
protected:
    // Has no Recorder steps of its own, so its effect shows only in the log and in whether the
    // other components' steps still arrive.
    void OnDestroy() override { throw std::runtime_error("cannot write the file"); }
    void OnApplicationQuit() override { throw std::runtime_error("no network"); }
};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(LifecycleTest, StepsRunInOrderAcrossFramesAndDestroy) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(2);
    Object::Destroy(go);
    // Nothing was recorded by the Destroy call itself; OnDisable and OnDestroy come only after the
    // next frame's Update and LateUpdate.
    EXPECT_EQ(calls.back(), "a.LateUpdate") << "destroy is deferred to the end of the frame";
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                               "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>();
    Frames(2);
    // Awake is held back too, not just Update: the child is active itself, but its parent is not.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
    // No frame runs between these two calls, so OnDisable and OnEnable must come at once from
    // SetActive. Comparing only the last two entries shows that neither Awake nor Start was
    // repeated.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}))
        << "Awake and Start run once only";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    Frames(2);
    // Disabling takes effect at the call, and Start is not used up by the two frames that passed;
    // it comes in the first frame after the component is enabled again.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 3, calls.end()),
              (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* target = GameObject::Create("t");
    GameObject::Create("s")->AddComponent<Spawner>()->target = target;
    Frames(1);
    // The Recorder is added in the middle of the update pass, so it wakes at once but must sit out
    // the rest of that frame, LateUpdate included.
    EXPECT_EQ(calls, (std::vector<std::string>{"t.Awake", "t.OnEnable"})) << "no LateUpdate before Start";
    Frames(1);
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.end()),
              (std::vector<std::string>{"t.Start", "t.Update", "t.LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyComponentsDeclaringUpdateJoinTheUpdateList) {
    // The check is made on the type at compile time, so a class that does not override Update
    // costs nothing per frame: of the six components added below, only the Recorder is listed.
    static_assert(Component::DeclaresUpdate<Recorder>());
    static_assert(!Component::DeclaresUpdate<NoUpdate>());
    GameObject* go = GameObject::Create("a");
    for (int i = 0; i < 5; ++i) go->AddComponent<NoUpdate>();
    go->AddComponent<Recorder>();
    EXPECT_EQ(runtime.UpdateListSize(), 1u);
}

TEST_F(LifecycleTest, QuitSendsOnApplicationQuitThenDestroysEverything) {
    GameObject::Create("a")->AddComponent<Recorder>();
    Frames(1);
    // Drops the steps of the first frame, so that the list holds only what Shutdown causes.
    calls.clear();
    runtime.Shutdown();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(runtime.IsQuitting());
}

TEST_F(LifecycleTest, AStepThatThrowsIsReportedAndTheFrameGoesOn) {
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("a")->AddComponent<Recorder>();
    runtime.Stages().input = [] { throw std::runtime_error("no pointer device"); };
    Frames(2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 2) << "the other components still run";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.LateUpdate"), 2);
    const auto errors = log.Texts(engine::LogLevel::Error);
    // Two frames with two failures each, the input stage and the Update of bad, make 4. The input
    // error comes first because that stage runs ahead of the updates. A component that throws
    // stays in the list and is called again in the next frame.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "Input of the frame stopped on an exception: no pointer device");
    EXPECT_EQ(errors[1], "Update of bad stopped on an exception: index 9 past the end");
}

TEST_F(LifecycleTest, AnEndOfFrameOrQuitStepThatThrowsDoesNotStopTheOthers) {
    GameObject* first = GameObject::Create("first");
    // Added ahead of the Recorder on the same object, so that "first.OnDestroy" below shows the
    // teardown going on past the exception to the next component.
    first->AddComponent<ThrowsOnDestroy>();
    first->AddComponent<Recorder>();
    GameObject::Create("second")->AddComponent<Recorder>();
    Frames(1);
    Object::Destroy(first);
    Frames(1);
    EXPECT_EQ(calls.back(), "first.OnDestroy");
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    // Throws twice during the shutdown, in OnApplicationQuit and again in OnDestroy; the object
    // named second must still receive its own steps.
    GameObject::Create("third")->AddComponent<ThrowsOnDestroy>();
    runtime.Shutdown();
    EXPECT_EQ(calls.back(), "second.OnDestroy") << "the quit went on past the failing component";
    EXPECT_TRUE(log.Contains("OnDestroy of first stopped on an exception: cannot write the file"));
    EXPECT_TRUE(log.Contains("OnApplicationQuit of third stopped on an exception: no network"));
}

TEST_F(LifecycleTest, ObjectsAddedToADestroyedObjectDieWithIt) {
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Recorder>();
    Frames(1);
    calls.clear();
    Object::Destroy(doomed);
    GameObject::Create("late", doomed)->AddComponent<Recorder>();  // made before the end of the frame
    // Spawner overrides Update, so it would join the update list. Added to an object already
    // marked for destruction, it must be gone from that list by the end of the frame, as must the
    // Recorder of the child.
    doomed->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(calls.back(), "late.OnDestroy");
    EXPECT_EQ(runtime.UpdateListSize(), 0u) << "nothing freed is left to update";
    // One more frame after everything is freed: an entry left behind in any list would be called
    // here.
    Frames(1);
}

}  // namespace
