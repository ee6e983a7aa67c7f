#pragma once
// SceneManager: scenes registered by name with a builder; LoadScene replaces the active scene at the
// end of the frame, destroying its objects except those kept across scenes.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Asks for the switch; it happens at the end of the current frame. An unknown name logs an error.
    static bool LoadScene(const std::string& name);
    static Scene& GetActiveScene();
    static const std::string& ActiveSceneName() { return GetActiveScene().Name(); }
    static Scene& PersistentScene();  // where objects kept across scenes live

private:
    friend class Runtime;
    SceneManager();
    void SwitchNow(const std::string& name);  // destroys the active scene's objects, builds the next
    bool ProcessPendingLoad();

    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pending_;
};

}  // namespace engine
