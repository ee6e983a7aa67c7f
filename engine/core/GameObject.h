#pragma once
// GameObject: a named node of a scene. It owns its components and its children; the children's order
// (sibling index) is the draw and hit-test order. Its active flag is inherited through its parents.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Scene;

class GameObject final : public Object {
public:
    // Makes an active object under `parent`, or as the last root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Finds an active object by its path from a scene root, "Canvas/Panel/Button" (active scene first).
    static GameObject* Find(std::string_view path);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string Path() const;  // names from the root, joined with '/'
    Scene* GetScene() const;

    // Hierarchy
    GameObject* Parent() const { return parent_; }
    void SetParent(GameObject* parent);  // nullptr: a root of this object's scene; appended last
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const { return children_[index].get(); }
    GameObject* FindChild(std::string_view path) const;  // "a/b": by names below this object
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;  // true for the object itself too

    // Active state
    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const { return components_[index].get(); }

private:
    friend class Object;
    friend class Runtime;
    friend class Scene;
    explicit GameObject(std::string name) : name_(std::move(name)) {}

    Component* Adopt(std::unique_ptr<Component> component, bool wantsUpdate, bool wantsLateUpdate);
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    std::unique_ptr<GameObject> DetachFromParent();
    void RefreshHierarchy();  // recomputes activeInHierarchy here and below, delivering the steps
    template <class Visit>
    void VisitTree(bool includeInactive, Visit&& visit) const;

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only; children ask their root
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component class");
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    Adopt(std::move(component), Component::DeclaresUpdate<T>(), Component::DeclaresLateUpdate<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <class Visit>
void GameObject::VisitTree(bool includeInactive, Visit&& visit) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return;
    visit(this);
    for (const auto& child : children_) child->VisitTree(includeInactive, visit);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject* go) {
        if (!found) found = go->GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitTree(includeInactive, [&](const GameObject* go) {
        for (T* t : go->GetComponents<T>()) found.push_back(t);
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
