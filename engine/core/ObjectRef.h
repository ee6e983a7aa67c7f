#pragma once
// ObjectRef<T>: a checked reference to a scene object or component that another object does not
// own. It reads as empty from the moment its target is destroyed (Object::Destroy) and after the
// target is deleted, so a widget pointing at another widget never reaches freed memory.
#include <memory>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* object) : object_(object), alive_(object ? object->Lifetime() : nullptr) {}  // NOLINT: implicit by design

    // The target, or nullptr when there is none or it has been destroyed.
    T* Get() const { return alive_ && *alive_ && !object_->IsDestroyed() ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = ObjectRef(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace engine
