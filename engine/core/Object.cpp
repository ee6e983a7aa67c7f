/*
 * Numbers objects, forwards destruction to the current Runtime and walks the scenes for component
 * searches. Destroy only queues; the Runtime marks the object and frees it later. Searches cover
 * the active scene first and then the persistent one, each tree parent before children.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> lastInstanceId{0};

void VisitComponents(const GameObject* go, bool includeInactive, const std::function<void(Component*)>& visit) {
    // Returning here skips the whole subtree, not just this object.
    if (go->IsDestroyed() || (!includeInactive && !go->ActiveInHierarchy())) return;
    for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        if (!c->IsDestroyed() && (includeInactive || c->Enabled())) visit(c);
    }
    for (std::size_t i = 0; i < go->ChildCount(); ++i) VisitComponents(go->Child(i), includeInactive, visit);
}
}  // namespace

Object::Object() : instanceId_(++lastInstanceId) {}

void Object::Destroy(Object* object) {
    // The destroyed_ test keeps an object from being queued twice.
    if (object && !object->destroyed_) Runtime::Current().QueueDestroy(object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    Scene& persistent = SceneManager::PersistentScene();
    Scene* from = root->scene_;
    // Also needed for the loop below: pushing into the list being walked could invalidate `it`.
    if (!from || from == &persistent) return;
    for (auto it = from->roots_.begin(); it != from->roots_.end(); ++it) {
        if (it->get() != root) continue;
        persistent.roots_.push_back(std::move(*it));
        // Erasing invalidates the iterator, so the function must leave the loop right after.
        from->roots_.erase(it);
        root->scene_ = &persistent;
        return;
    }
}

void Object::ForEachComponent(bool includeInactive, const std::function<void(Component*)>& visit) {
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (std::size_t i = 0; i < scene->RootCount(); ++i) VisitComponents(scene->Root(i), includeInactive, visit);
}

}  // namespace engine
