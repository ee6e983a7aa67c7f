#pragma once
// Object: the base of everything that lives in a scene. Destroy takes effect at the end of the frame;
// from the call on, the object is marked destroyed and is no longer found or updated.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;

class Object {
public:
    virtual ~Object() { *alive_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return instanceId_; }
    bool IsDestroyed() const { return destroyed_; }
    // True while the object exists; shared with the ObjectRefs that point at it.
    std::shared_ptr<const bool> Lifetime() const { return alive_; }

    // Destroys a game object (with its children and components) or one component at the end of the frame.
    static void Destroy(Object* object);
    // Keeps a root object (or the root of the given object) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Every component of class T on the objects of the loaded scenes (active ones unless asked otherwise).
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        ForEachComponent(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        });
        return found;
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

protected:
    Object();

private:
    friend class Runtime;
    friend class GameObject;
    static void ForEachComponent(bool includeInactive, const std::function<void(Component*)>& visit);

    std::uint64_t instanceId_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool destroyed_ = false;
};

}  // namespace engine
