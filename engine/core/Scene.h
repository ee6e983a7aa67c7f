#pragma once
// Scene: a named set of root objects, in order.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    std::size_t RootCount() const { return roots_.size(); }
    GameObject* Root(std::size_t index) const { return roots_[index].get(); }
    GameObject* FindRoot(const std::string& name) const;  // the first active root of that name

private:
    friend class GameObject;
    friend class Object;
    friend class Runtime;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
