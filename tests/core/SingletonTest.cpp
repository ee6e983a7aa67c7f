/*
 * Follows single-instance components through creation on first use, duplicates, scene switches,
 * quitting and a second runtime. One kind lives on across scenes, the other ends with the scene it
 * was made in. SetUp registers two empty scenes and enters Menu, so the objects a test finds come
 * from the singletons or the test itself. IsInitialized asks without creating while Instance
 * creates on demand, so the order of these calls matters.
 */
#include "game/Base/MonoSingleton.h"
#include "game/Base/PersistentMonoSingleton.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace game {

using engine::GameObject;
using engine::SceneManager;

namespace {

// The class name becomes part of the object's name, so renaming the class breaks the "(Singleton)
// PersistentManager" look-up.
class PersistentManager : public PersistentMonoSingleton<PersistentManager> {};
class SceneManagerThing : public MonoSingleton<SceneManagerThing> {};
// Touched by the quitting test alone; as no instance exists before the shutdown, a non-null result
// there would have to be newly made.
class OtherPersistent : public PersistentMonoSingleton<OtherPersistent> {};
// A manager whose Awake leaves out the single-instance step, so two of it can be active at once.
class SkipsCreationStep : public MonoSingleton<SkipsCreationStep> {
protected:
    void Awake() override { Component::Awake(); }
};

// Compared whole with the logged text, so the joined literals must match it to the last space.
constexpr const char* DuplicateError =
    "[Singleton] Something went really wrong - there should never be more than 1 singleton! Reopening the "
    "scene might fix it.";

class SingletonTest : public EngineFixture {
protected:
    void SetUp() override {
        for (const char* name : {"Menu", "GamePlay"}) SceneManager::RegisterScene(name, [](engine::Scene&) {});
        SceneManager::LoadScene("Menu");
        Frames(1);
    }
    // Runs a frame as well, because the switch is carried out only at its end.
    void Switch(const char* scene) {
        SceneManager::LoadScene(scene);
        Frames(1);
    }
};

TEST_F(SingletonTest, FirstUseMakesANamedObjectThatSurvivesSceneSwitch) {
    EXPECT_FALSE(PersistentManager::IsInitialized());
    PersistentManager* first = PersistentManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->Name(), "(Singleton) PersistentManager");
    EXPECT_TRUE(PersistentManager::IsInitialized());
    Switch("GamePlay");
    EXPECT_EQ(PersistentManager::Instance(), first);
    EXPECT_EQ(GameObject::Find("(Singleton) PersistentManager"), first->gameObject());
}

TEST_F(SingletonTest, LaterDuplicateDestroysItselfAndTheFirstStays) {
    PersistentManager* first = PersistentManager::Instance();
    // The builder runs during the switch, when the first instance already exists, so the placed
    // component is the duplicate.
    SceneManager::RegisterScene("WithDuplicate", [](engine::Scene&) {
        GameObject* go = GameObject::Create("Placed");
        go->AddComponent<PersistentManager>();
    });
    Switch("WithDuplicate");
    EXPECT_EQ(PersistentManager::Instance(), first);
    EXPECT_EQ(GameObject::Find("Placed"), nullptr) << "the duplicate's whole object is gone";
    EXPECT_EQ(engine::Object::FindObjectsOfType<PersistentManager>().size(), 1u);
    EXPECT_FALSE(log.Contains("[Singleton]"));
}

TEST_F(SingletonTest, DuplicatePlacedOnActivationDestroysItself) {
    GameObject* holder = GameObject::Create("holder");
    // Switched off before the components are added, so both are in place before either runs its
    // creation step.
    holder->SetActive(false);
    auto* first = GameObject::Create("a", holder)->AddComponent<SceneManagerThing>();
    GameObject::Create("b", holder)->AddComponent<SceneManagerThing>();
    EXPECT_FALSE(SceneManagerThing::IsInitialized()) << "inactive components have not run their creation step";
    // Activation runs both creation steps; the one under "a" takes the instance and the one under
    // "b" gives way.
    holder->SetActive(true);
    EXPECT_EQ(SceneManagerThing::Instance(), first);
    // The instance is settled before this frame; the duplicate is counted out only after it.
    Frames(1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<SceneManagerThing>().size(), 1u);
    EXPECT_EQ(holder->ChildCount(), 1u);
}

TEST_F(SingletonTest, TwoActiveInstancesFoundAtOnceLogTheErrorAndUseTheFirst) {
    GameObject* a = GameObject::Create("a");
    auto* first = a->AddComponent<SkipsCreationStep>();
    GameObject::Create("b")->AddComponent<SkipsCreationStep>();
    EXPECT_EQ(SkipsCreationStep::Instance(), first);
    // A list of one element, so any further error in the log fails the test too.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{DuplicateError});
    EXPECT_EQ(SkipsCreationStep::Instance(), first);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u) << "the error comes with the look-up only";
}

TEST_F(SingletonTest, SceneManagerIsGoneAfterItsSceneIsLeft) {
    SceneManagerThing* menuOne = SceneManagerThing::Instance();
    EXPECT_EQ(menuOne->gameObject()->Name(), "(Singleton) SceneManagerThing");
    Switch("GamePlay");
    EXPECT_FALSE(SceneManagerThing::IsInitialized());
    // Not compared with the menu's instance: that one is freed, and a new object may be given the
    // same address.
    SceneManagerThing* next = SceneManagerThing::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(SceneManagerThing::IsInitialized());
}

TEST_F(SingletonTest, WhileQuittingNothingIsHandedOutOrMade) {
    PersistentManager::Instance();
    SceneManagerThing::Instance();
    // Starts as true, so the test also fails if the probe's OnDestroy is never run.
    bool seenDuringQuit = true;
    class Probe : public engine::Component {
    public:
        // Points at a local of the test, which is still alive when Shutdown brings on the write.
        bool* seen = nullptr;

    protected:
        // Two managers exist up to the shutdown and must already read as not initialized here; the
        // third must not be made on request. A single wrong answer stores true.
        void OnDestroy() override {
            Component::OnDestroy();
            *seen = PersistentManager::IsInitialized() || SceneManagerThing::IsInitialized() ||
                    OtherPersistent::Instance() != nullptr;
        }
    };
    GameObject::Create("probe")->AddComponent<Probe>()->seen = &seenDuringQuit;
    runtime.Shutdown();
    EXPECT_FALSE(seenDuringQuit);
    EXPECT_EQ(OtherPersistent::Instance(), nullptr);
    // A null from Instance would not show an object made and left behind, so the objects are
    // searched as well.
    EXPECT_EQ(engine::Object::FindObjectsOfType<OtherPersistent>(true).size(), 0u);
}

TEST_F(SingletonTest, ANewRunStartsWithoutInstances) {
    PersistentManager::Instance();
    {
        // The first runtime is still alive with its instance, which must not show in the new one.
        // The clock is declared first so that it outlives the runtime built on it.
        engine::FakeClock otherClock;
        engine::Runtime other(otherClock);
        EXPECT_FALSE(PersistentManager::IsInitialized());
        EXPECT_NE(PersistentManager::Instance(), nullptr);
    }
}

}  // namespace

}  // namespace game
