#pragma once
// Component: behaviour attached to a GameObject, driven by the frame loop through its lifecycle steps:
// Awake (when created on an active object, or when its object first becomes active), OnEnable/OnDisable
// (whenever it becomes live or stops being live), Start (once, before its first Update), Update,
// LateUpdate, OnDestroy, OnApplicationQuit. Overrides call the base step.
// Only components whose class overrides Update (LateUpdate) are visited by that phase of the loop.
#include <concepts>
#include <string>
#include <type_traits>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Awake has run, the component is enabled, its object is active in the hierarchy, not destroyed.
    bool IsActiveAndEnabled() const { return live_ && !IsDestroyed(); }

    template <class T> T* GetComponent() const;

    // Runs the routine at once up to its first wait; it then goes on in the frame loop until it ends,
    // is stopped, or this component is destroyed or its object deactivated.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Whether class T declares its own Update / LateUpdate (an inaccessible one is its own too).
    template <class T> static constexpr bool DeclaresUpdate() {
        if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        else return true;
    }
    template <class T> static constexpr bool DeclaresLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        else return true;
    }

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;
    void RefreshLive();     // delivers OnEnable/OnDisable when liveness changes
    void RunAwake();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
}  // namespace engine
