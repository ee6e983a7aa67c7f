// tandle: parses the options, picks a host, registers the scenes, makes the application controller
// and runs the frame loop.
#include <cerrno>
#include <cstdio>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "AudioOutput.h"
#include "HostChoice.h"
#include "Options.h"
#include "game/Managers/BGMManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Managers/SFXManager.h"
#include "game/Scenes/AdPreviewScene.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/LevelViewerScene.h"
#include "game/Scenes/SceneLayout.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemClock.h"
#include "engine/core/UserDirectories.h"
#include "engine/host/QuitDeadline.h"
#include "engine/host/StartScene.h"
#include "engine/gallery/GalleryScene.h"
#include "engine/pinyin/KeyboardPreload.h"
#include "engine/pinyin/PhraseTable.h"
#include "engine/pinyin/PinyinCandidates.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiSystem.h"

namespace {
// Level pictures load in parallel (a selector page starts twelve at once); two workers proved too few.
constexpr int AssetWorkers = 6;

// Blocks of 256 KiB and more (pictures, frames, sprites) get mappings of their own, which go back to
// the system when freed. glibc would otherwise raise that threshold to the largest block freed so far,
// after which such blocks come from the heaps of the threads that made them and stay held there:
// some 25 MB in a level played at 1080x1920.
void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}
}  // namespace

int main(int argc, char** argv) {
    ReturnLargeBlocksWhenFreed();
    std::string error;
    auto options = Options::Parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "tandle: %s\n%s", error.c_str(), Options::Usage());
        return 2;
    }
    if (options->help || options->version) {
        std::fputs(options->help ? Options::Usage() : ("tandle " + engine::Application::Version() + "\n").c_str(), stdout);
        return 0;
    }
    engine::UserDirectories::SetOverride(options->dataDir);
    if (const std::string logFile = engine::UserDirectories::State() + "/tandle.log"; !engine::Log::OpenFile(logFile))
        engine::Log::Warning("Log file {} cannot be opened ({}): the log goes to the terminal only", logFile, std::strerror(errno));
    engine::Log::Info("Assets from {}", options->assetDir);
    engine::Settings::LoadFile(engine::UserDirectories::Config() + "/" + engine::Settings::FileName);
    for (const std::string& assignment : options->settings) engine::Settings::Override(assignment, error);
    engine::SystemClock clock;
    engine::Runtime runtime(clock);
#ifndef __EMSCRIPTEN__
    // Made before the asset workers, so it outlives them: joining a stuck one is bounded too.
    engine::QuitDeadline quitDeadline(runtime);
#endif
    engine::BuiltinResources::SetRoot(options->assetDir + "/Resources");
    engine::AssetStore assets(options->assetDir, AssetWorkers);
    const auto audio = OpenAudioOutput(*options);
    engine::UiSystem::Current().SetReferenceResolution(game::SceneLayout::ReferenceResolution);
    engine::PinyinCandidates::SetSharedSource(game::PinyinTagger::PinyinDataPath);
    engine::PhraseTable::SetSharedSource("Pinyin/phrases");
    const engine::KeyboardPreload keyboardPreload;
    engine::SceneManager::RegisterScene(engine::StartScene::Name, engine::StartScene::Build);
    engine::SceneManager::RegisterScene(engine::GalleryScene::Name, engine::GalleryScene::Build);
    engine::SceneManager::RegisterScene(game::LevelViewerScene::Name, game::LevelViewerScene::Build);
    engine::SceneManager::RegisterScene(game::AdPreviewScene::Name, game::AdPreviewScene::Build);
    game::GameScenes::Register();
    const std::string first = options->scene.empty() ? game::GameManager::MenuSceneName : options->scene;
    if (!engine::SceneManager::LoadScene(first)) return 2;

    // The application controller runs the start-up on the first frame, before the first scene is built.
    game::GameManager::Instance();
    if (const auto date = options->date) game::LubanManager::Instance()->SetDateSource([date] { return *date; });
    // The music and effect players live for the whole run (the effects hook the panels' cancel click).
    game::BGMManager::Instance();
    game::SFXManager::Instance();

    const int exitCode = MakeHost(*options)->Run(runtime, {options->frames});
#ifndef __EMSCRIPTEN__
    quitDeadline.Arm();
#endif
    return exitCode;
}
