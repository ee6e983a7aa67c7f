/*
 * Creates one object, then logs the version, the platform and the name of the scene being built.
 */
#include "engine/host/StartScene.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void StartScene::Build(Scene& scene) {
    GameObject::Create("Start");
    Log::Info("Tandle {} on {}: scene {}", Application::Version(), Application::Platform(), scene.Name());
}

}  // namespace engine
