#pragma once
// MonoSingleton<T>: the one instance of a manager class T, found among the loaded scenes or made on
// first use of Instance(). PersistentMonoSingleton<T> also keeps its object across scene loads.
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace game {

template <class T>
class MonoSingleton : public engine::Component {
public:
    // The instance, found or made; nullptr once the application is quitting.
    static T* Instance() {
        if (IsQuitting()) return nullptr;
        std::lock_guard lock(_lock);
        if (!_instance) {
            auto found = engine::Object::FindObjectsOfType<T>();
            if (!found.empty()) {
                _instance = found.front();
                if (found.size() > 1)
                    engine::Log::Error(
                        "[Singleton] Something went really wrong - there should never be more than 1 singleton! "
                        "Reopening the scene might fix it.");
            } else {
                engine::GameObject* go = engine::GameObject::Create("(Singleton) " + engine::TypeName<T>());
                go->AddComponent<T>();   // its Awake makes it the instance
                if (!_instance) _instance = go->GetComponent<T>();
            }
        }
        return _instance;
    }

    static bool IsInitialized() {
        return !IsQuitting() && _instance != nullptr;
    }

protected:
    static bool IsInstance(const MonoSingleton* candidate) { return _instance == candidate; }

    void Awake() override {
        Component::Awake();
        ResetForNewRun();
        if (!_instance) {
            _instance = static_cast<T*>(this);
        } else if (_instance != this) {
            engine::Object::Destroy(gameObject());
        }
    }

    void OnApplicationQuit() override {
        Component::OnApplicationQuit();
        _applicationIsQuitting = true;
    }

    void OnDestroy() override {
        Component::OnDestroy();
        if (_instance == this) _instance = nullptr;
    }

private:
    // Quitting once this class saw the quit, or once the whole run began to quit.
    static bool IsQuitting() {
        ResetForNewRun();
        return _applicationIsQuitting || engine::Runtime::Current().IsQuitting();
    }

    // Class-wide state belongs to one Runtime: a new run starts without an instance and not quitting.
    static void ResetForNewRun() {
        const auto generation = engine::Runtime::Generation();
        if (generation_ == generation) return;
        generation_ = generation;
        _instance = nullptr;
        _applicationIsQuitting = false;
    }

    static inline T* _instance = nullptr;
    // Recursive: the component made inside Instance() runs its Awake, which may ask for Instance() again.
    static inline std::recursive_mutex _lock;
    static inline bool _applicationIsQuitting = false;
    static inline std::uint64_t generation_ = 0;
};

}  // namespace game
