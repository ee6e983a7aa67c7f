#pragma once
// MonoSingleton<T>: the one instance of a manager class T, found among the loaded scenes or made on
// first use of Instance(). PersistentMonoSingleton<T> also keeps its object across scene loads. Only
// the main thread asks for instances, so no lock guards them.
#include <cstdint>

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
        if (!_instance_) {
            auto found = engine::Object::FindObjectsOfType<T>();
            if (!found.empty()) {
                _instance_ = found.front();
                if (found.size() > 1)
                    engine::Log::Error(
                        "[Singleton] Something went really wrong - there should never be more than 1 singleton! "
                        "Reopening the scene might fix it.");
            } else {
                engine::GameObject* go = engine::GameObject::Create("(Singleton) " + engine::TypeName<T>());
                go->AddComponent<T>();  // its Awake makes it the instance
                if (!_instance_) _instance_ = go->GetComponent<T>();
            }
        }
        return _instance_;
    }

    static bool IsInitialized() {
        return !IsQuitting() && _instance_ != nullptr;
    }

protected:
    static bool IsInstance(const MonoSingleton* candidate) { return _instance_ == candidate; }

    void Awake() override {
        Component::Awake();
        ResetForNewRun();
        if (!_instance_) {
            _instance_ = static_cast<T*>(this);
        } else if (_instance_ != this) {
            engine::Object::Destroy(gameObject());
        }
    }

    void OnApplicationQuit() override {
        Component::OnApplicationQuit();
        _applicationIsQuitting_ = true;
    }

    void OnDestroy() override {
        Component::OnDestroy();
        if (_instance_ == this) _instance_ = nullptr;
    }

private:
    // Quitting once this class saw the quit, or once the whole run began to quit.
    static bool IsQuitting() {
        ResetForNewRun();
        return _applicationIsQuitting_ || engine::Runtime::Current().IsQuitting();
    }

    // Class-wide state belongs to one Runtime: a new run starts without an instance and not quitting.
    static void ResetForNewRun() {
        const auto generation = engine::Runtime::Generation();
        if (generation_ == generation) return;
        generation_ = generation;
        _instance_ = nullptr;
        _applicationIsQuitting_ = false;
    }

    // The component made inside Instance() runs its Awake, which may ask for Instance() again: it finds
    // itself set there.
    static inline T* _instance_ = nullptr;
    static inline bool _applicationIsQuitting_ = false;
    static inline std::uint64_t generation_ = 0;
};

}  // namespace game
