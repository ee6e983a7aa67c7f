/*
 * Keeps the object tree, in which an object is owned by its parent's children_ or, for a root, by
 * its scene's roots_. Moving and reordering take the owning pointer out with DetachFromParent and
 * insert it again, so raw pointers to the object stay valid. SetActive and SetParent end in
 * RefreshHierarchy, which updates the cached activeInHierarchy_ downwards and drives the
 * components' lifecycle steps.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    if (parent) {
        raw->parent_ = parent;
        // Under an inactive parent the object starts inactive in the hierarchy, though its own
        // flag is true.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(go));
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        raw->scene_ = &scene;
        scene.roots_.push_back(std::move(go));
    }
    return raw;
}

// Children are destroyed while this object's components still exist, each list from its end.
GameObject::~GameObject() {
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Find(std::string_view path) {
    const auto slash = path.find('/');
    const std::string rootName(path.substr(0, slash));
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()}) {
        GameObject* root = scene->FindRoot(rootName);
        if (!root) continue;
        if (slash == std::string_view::npos) return root;
        // "Canvas/Panel/Button" splits into root "Canvas" and child path "Panel/Button". A missing
        // or inactive match in the active scene falls through to the persistent one.
        GameObject* found = root->FindChild(path.substr(slash + 1));
        if (found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

// An empty path yields this object. Each level takes the first undestroyed child of that name,
// active or not, without backtracking: with two children "a", "a/b" looks only under the first.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children_)
            if (!child->IsDestroyed() && child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Scene* GameObject::GetScene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (go == ancestor) return true;
    return false;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    return parent_ ? parent_->children_ : GetScene()->roots_;
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot put {} under its own descendant {}", name_, parent->name_);
        return;
    }
    Scene* scene = GetScene();
    // Must run before parent_ changes, because SiblingList uses parent_ to find the owning list.
    // The scene is read earlier still, since a child learns it through its old root.
    std::unique_ptr<GameObject> self = DetachFromParent();
    parent_ = parent;
    if (parent) {
        scene_ = nullptr;
        parent->children_.push_back(std::move(self));
    } else {
        scene_ = scene;
        scene->roots_.push_back(std::move(self));
    }
    RefreshHierarchy();
}

int GameObject::SiblingIndex() const {
    auto& list = const_cast<GameObject*>(this)->SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    std::unique_ptr<GameObject> self = DetachFromParent();
    // The size is taken after removal: in a list of three, SetAsLastSibling passes 3, which
    // becomes 2, the last place.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged result ends the walk, as the flags below depend on this one and their own.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Indexed, with the size read again each round, since a step may add components and reallocate
    // the vector.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Awake comes before RefreshLive, which needs awoken_. When deactivating, OnDisable runs
        // before the routines are stopped.
        if (now) c->RunAwake();
        c->RefreshLive();
        if (!now) c->StopAllCoroutines();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshHierarchy();
}

Component* GameObject::Adopt(std::unique_ptr<Component> component, bool wantsUpdate, bool wantsLateUpdate) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->wantsUpdate_ = wantsUpdate;
    c->wantsLateUpdate_ = wantsLateUpdate;
    components_.push_back(std::move(component));
    Runtime::Current().Register(c);
    // On an inactive object these steps wait until RefreshHierarchy first finds it active.
    if (activeInHierarchy_ && !IsDestroyed()) {
        c->RunAwake();
        c->RefreshLive();
    }
    return c;
}

}  // namespace engine
