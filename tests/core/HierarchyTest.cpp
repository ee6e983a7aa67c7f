/*
 * Exercises the object tree: sibling order, inherited active state, reparenting, destruction and
 * building from templates. Objects made without a parent become roots of the active scene; the
 * paths given to Find start at such a root, while FindChild paths start below the object asked.
 * Destroy marks objects at once and frees them at the frame end, so the destruction tests check
 * both sides of a frame.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Object;

namespace {

// Has no behaviour of its own; the tests use it as a type to search for and count.
class Marker : public engine::Component {};

using HierarchyTest = EngineFixture;

// Reads the names in child order, so one comparison checks both which children there are and how
// they are sorted.
std::vector<std::string> ChildNames(const GameObject* go) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < go->ChildCount(); ++i) names.push_back(go->Child(i)->Name());
    return names;
}

TEST_F(HierarchyTest, SiblingOrderCanBeChanged) {
    GameObject* root = GameObject::Create("root");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, root);
    root->Child(2)->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"c", "a", "b"}));
    root->Child(0)->SetAsLastSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "b", "c"}));
    // The index is the position after the move: taking a out of a, b, c leaves b, c, and putting
    // it at 1 gives b, a, c.
    root->Child(0)->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(root->FindChild("a")->SiblingIndex(), 1);
    // From b, a, c the first child goes to the end, which leaves a, c, b.
    root->Child(0)->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "c", "b"})) << "an index past the end means last";
}

TEST_F(HierarchyTest, ActiveStateIsInheritedAndFindSkipsInactive) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas);
    GameObject* button = GameObject::Create("Button", panel);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
    panel->SetActive(false);
    // ActiveSelf is the object's own flag, which the parent's change leaves alone;
    // ActiveInHierarchy also takes the ancestors into account.
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_FALSE(button->ActiveInHierarchy());
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), nullptr);
    EXPECT_EQ(canvas->FindChild("Panel/Button"), button) << "a child path finds inactive objects too";
    panel->SetActive(true);
    EXPECT_TRUE(button->ActiveInHierarchy());
}

TEST_F(HierarchyTest, ReparentingMovesTheSubtreeAndRefusesCycles) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* child = GameObject::Create("child", a);
    b->SetActive(false);
    child->SetParent(b);
    EXPECT_EQ(child->Parent(), b);
    EXPECT_EQ(a->ChildCount(), 0u);
    // child was not deactivated itself; it takes the inactive state from its new parent b.
    EXPECT_FALSE(child->ActiveInHierarchy());
    // child already sits under b, so this would close a loop. The call is refused with a log line
    // and b stays a root.
    b->SetParent(child);
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_TRUE(log.Contains("Cannot put b under its own descendant child"));
    child->SetParent(nullptr);
    EXPECT_EQ(child->GetScene(), &engine::SceneManager::GetActiveScene());
}

TEST_F(HierarchyTest, DestroyedChildrenGoWithTheirParentAtFrameEnd) {
    GameObject* parent = GameObject::Create("parent");
    GameObject::Create("child", parent)->AddComponent<Marker>();
    Object::Destroy(parent);
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_TRUE(Object::FindObjectsOfType<Marker>().empty()) << "destroyed objects are no longer found";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().RootCount(), 1u) << "memory is freed at the frame end";
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().RootCount(), 0u);
}

TEST_F(HierarchyTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("go");
    Marker* m = go->AddComponent<Marker>();
    Object::Destroy(m);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    Frames(1);
    EXPECT_EQ(go->ComponentCount(), 0u);
    EXPECT_FALSE(go->IsDestroyed());
}

TEST_F(HierarchyTest, TemplatesBuildUnderTheGivenParent) {
    // A template is a function that builds its objects under the parent it is handed and returns
    // the component the caller wants to work with.
    engine::Template<Marker> row = [](GameObject* parent) {
        GameObject* go = GameObject::Create("Row", parent);
        GameObject::Create("Label", go);
        return go->AddComponent<Marker>();
    };
    GameObject* list = GameObject::Create("List");
    Marker* first = engine::Instantiate(row, list);
    engine::Instantiate(row, list);
    EXPECT_EQ(list->ChildCount(), 2u);
    EXPECT_EQ(first->gameObject()->Parent(), list);
    EXPECT_NE(first->gameObject()->FindChild("Label"), nullptr);
    EXPECT_EQ(list->GetComponentsInChildren<Marker>().size(), 2u);
}

}  // namespace
