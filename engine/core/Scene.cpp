#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Last to first, as the objects were made.
    while (!roots_.empty()) roots_.pop_back();
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& r : roots_)
        if (!r->IsDestroyed() && r->ActiveSelf() && r->Name() == name) return r.get();
    return nullptr;
}

}  // namespace engine
