// tandle: parses the options, picks a host, registers the scenes and runs the frame loop.
#include <cstdio>

#include "Options.h"
#include "StartupSteps.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemClock.h"
#include "engine/core/UserDirectories.h"
#include "engine/host/NullHost.h"
#include "engine/host/StartScene.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = Options::Parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "tandle: %s\n%s", error.c_str(), Options::Usage());
        return 2;
    }
    engine::UserDirectories::SetOverride(options->dataDir);
    engine::Log::OpenFile(engine::UserDirectories::State() + "/tandle.log");
    engine::SystemClock clock;
    engine::Runtime runtime(clock);
    engine::BuiltinResources::SetRoot(options->assetDir + "/Resources");
    engine::AssetStore assets(options->assetDir);
    engine::SceneManager::RegisterScene(engine::StartScene::Name, engine::StartScene::Build);
    const std::string first = options->scene.empty() ? engine::StartScene::Name : options->scene;
    if (!engine::SceneManager::LoadScene(first)) return 2;

    RunStartupSteps();

    engine::NullHost host;
    return host.Run(runtime, {options->frames});
}
