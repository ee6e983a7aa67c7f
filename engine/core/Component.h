#pragma once
// Component: behaviour attached to a GameObject, driven by the frame loop through its lifecycle steps:
// Awake (when created on an active object, or when its object first becomes active), OnEnable/OnDisable
// (whenever it becomes live or stops being live), Start (once, before its first Update), Update,
// LateUpdate, OnDestroy, OnApplicationQuit. Overrides call the base step.
// Only components whose class overrides Update (LateUpdate) are visited by that phase of the loop.
#include <concepts>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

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

    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait; it then goes on in the frame loop until it ends,
    // is stopped, or this component is destroyed or its object deactivated.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Subscribes a listener to an event for as long as this component lives: the subscription ends
    // when the component is destroyed (at the Destroy call), so the listener may capture `this`.
    template <class E, class F>
    void Listen(E& event, F&& listener) {
        subscriptions_.push_back(event.Subscribe(std::forward<F>(listener)));
    }
    // Keeps a subscription made elsewhere until this component is destroyed.
    void Hold(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

    // Whether class T declares its own Update / LateUpdate (an inaccessible one is its own too).
    template <class T>
    static constexpr bool DeclaresUpdate() {
        if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        else return true;
    }
    template <class T>
    static constexpr bool DeclaresLateUpdate() {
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
    void RefreshLive();  // delivers OnEnable/OnDisable when liveness changes
    void RunAwake();
    void EndSubscriptions() { subscriptions_.clear(); }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    std::vector<Subscription> subscriptions_;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
}  // namespace engine
