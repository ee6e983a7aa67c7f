#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Runtime::Current().scenes_.builders_[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
    return Runtime::Current().scenes_.builders_.count(name) > 0;
}

bool SceneManager::LoadScene(const std::string& name) {
    SceneManager& self = Runtime::Current().scenes_;
    if (!self.builders_.count(name)) {
        Log::Error("Scene '{}' is not registered", name);
        return false;
    }
    self.pending_ = name;
    return true;
}

Scene& SceneManager::GetActiveScene() { return *Runtime::Current().scenes_.active_; }

Scene& SceneManager::PersistentScene() { return *Runtime::Current().scenes_.persistent_; }

void SceneManager::SwitchNow(const std::string& name) {
    Runtime& rt = Runtime::Current();
    // Roots made by OnDestroy steps while the scene is torn down belong to it too: repeat while new ones
    // appear. (A root already marked destroyed has had its steps; it goes with the scene.)
    for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < active_->roots_.size(); ++i) {
            GameObject* root = active_->roots_[i].get();
            more = more || !root->IsDestroyed();
            Object::Destroy(root);
        }
        rt.ProcessDestroys();
    }
    active_ = std::make_unique<Scene>(name);
    builders_.at(name)(*active_);
}

bool SceneManager::ProcessPendingLoad() {
    if (!pending_) return false;
    const std::string name = *pending_;
    pending_.reset();
    SwitchNow(name);
    return true;
}

}  // namespace engine
