/*
 * Scenes are registered as functions that fill them, loaded by name, and switched when a frame
 * ends, so the tests pair LoadScene with Frames(1) before they look at the result. Both test
 * scenes make a root named after themselves that carries a Counted component. The shared counter
 * destroyed then tells how many such components went through OnDestroy. The helper components
 * change the object tree from inside OnDestroy, to show that the teardown copes with roots added
 * or moved while it runs.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Object;
using engine::SceneManager;

namespace {

// Global because the components raising it are gone by the time it is read; SetUp sets it back to
// 0 for each test.
int destroyed = 0;
class Counted : public engine::Component {
protected:
    void OnDestroy() override {
        Component::OnDestroy();
        ++destroyed;
    }
};

// Updated every frame, so a freed one left in the frame loop is visited.
class Ticking : public Counted {
protected:
    void Update() override {}
};

// Makes a new root while its scene is torn down, as a manager made on first use from OnDestroy is.
class MakesRootOnDestroy : public engine::Component {
protected:
    void OnDestroy() override {
        Component::OnDestroy();
        // Ticking derives from Counted, so the late object raises the counter and also has an
        // Update to be listed for.
        GameObject::Create("Late")->AddComponent<Ticking>();
    }
};

// Takes an already destroyed sibling out to the scene's roots while the tree goes.
class FreesSiblingOnDestroy : public engine::Component {
public:
    GameObject* sibling = nullptr;

protected:
    void OnDestroy() override {
        Component::OnDestroy();
        sibling->SetParent(nullptr);
    }
};

class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        destroyed = 0;
        for (const char* name : {"Menu", "GamePlay"})
            SceneManager::RegisterScene(name, [](engine::Scene& s) {
                GameObject::Create(s.Name() + "Root")->AddComponent<Counted>();
            });
    }
};

TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    // The request alone changes nothing yet: the old scene stays active until the frame has run.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    SceneManager::LoadScene("GamePlay");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SceneTest, ObjectsKeptAcrossScenesSurviveAndAreFound) {
    SceneManager::LoadScene("Menu");
    Frames(1);
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* child = GameObject::Create("Child", keeper);
    child->AddComponent<Counted>();
    Object::DontDestroyOnLoad(child);  // keeps its whole root
    SceneManager::LoadScene("GamePlay");
    Frames(1);
    EXPECT_EQ(destroyed, 1) << "only the menu's own object died";
    EXPECT_EQ(GameObject::Find("Keeper/Child"), child);
    // The two are the kept Child and the new scene's GamePlayRoot.
    EXPECT_EQ(Object::FindObjectsOfType<Counted>().size(), 2u) << "found in both loaded scenes";
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithAnError) {
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' is not registered"));
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
}

TEST_F(SceneTest, RootsMadeWhileTheSceneIsTornDownDieWithIt) {
    SceneManager::LoadScene("Menu");
    Frames(1);
    GameObject::Create("Maker")->AddComponent<MakesRootOnDestroy>();
    SceneManager::LoadScene("GamePlay");
    Frames(1);
    // Maker's own component is not a Counted one, so it adds nothing: MenuRoot and Late make 2.
    EXPECT_EQ(destroyed, 2) << "the menu's root and the late one, each with its OnDestroy";
    EXPECT_EQ(GameObject::Find("Late"), nullptr);
    EXPECT_EQ(runtime.UpdateListSize(), 0u) << "nothing freed is left to update";
    // Two more frames walk the update list, where a stale entry would be visited.
    Frames(2);
}

TEST_F(SceneTest, ADestroyedObjectMovedToTheRootsDoesNotHoldUpTheSwitch) {
    SceneManager::LoadScene("Menu");
    Frames(1);
    GameObject* panel = GameObject::Create("Panel");
    GameObject* first = GameObject::Create("First", panel);
    first->AddComponent<Counted>();
    // Second is made after First under the same panel, so First has had its turn when Second's
    // OnDestroy moves it to the roots.
    GameObject::Create("Second", panel)->AddComponent<FreesSiblingOnDestroy>()->sibling = first;
    SceneManager::LoadScene("GamePlay");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
    EXPECT_EQ(destroyed, 2) << "the menu's root and First, each once";
}

}  // namespace
