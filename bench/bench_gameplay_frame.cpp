// One offscreen frame of the gameplay screen at 1080x1920 on the cooked content, with a full history
// (8 rows of 4 boxes) and the guess input open over the keyboard: unchanged since the last frame,
// with one character of the input changed, and drawn again in full (also with the keyboard down,
// when the pictures and the whole board show).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/Managers/GameManager.h"
#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneLayout.h"
#include "game/UI/Components/KeyboardInputController.h"
#include "game/UI/GamePlay/GuessHistoryUIManager.h"
#include "game/Utils/PinyinHelper.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/UserDirectories.h"
#include "engine/pinyin/PinyinCandidates.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace {

// Eight guesses of four characters fill a history of 8 rows by 4 boxes. The order matters: indices
// 0 to 6 are submitted as real guesses, and index 7 is only judged and listed.
const std::u16string WrongGuesses[] = {u"没有酒了", u"天天向上", u"人山人海", u"一心一意",
                                       u"山清水秀", u"风和日丽", u"春暖花开", u"好酒好酒"};

// Brings the game up to a settled gameplay screen in its constructor, so a benchmark's timed loop
// holds only the frames it asks for. The runtime is built on `clock`, so `clock` has to stay
// declared before it.
struct GameplayFrame {
    engine::FakeClock clock;
    engine::Runtime runtime{clock};
    std::string dataDir = (std::filesystem::temp_directory_path() / "tandle-bench-gameplay").string();
    std::unique_ptr<engine::AssetStore> assets;
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::Offscreen();
    engine::DrawList frame;
    // Not owned: the constructor takes it from the input controller, and a benchmark may write to
    // it between frames.
    engine::InputField* field = nullptr;

    explicit GameplayFrame(bool typing = true) {
        // The benchmark library may call a benchmark function several times to settle its
        // iteration count, and each call builds this struct anew, so saves left by an earlier one
        // must go first.
        std::filesystem::remove_all(dataDir);
        engine::UserDirectories::SetOverride(dataDir);
        const std::string assetDir = std::string(TANDLE_BINARY_DIR) + "/assets";
        engine::BuiltinResources::SetRoot(assetDir + "/Resources");
        assets = std::make_unique<engine::AssetStore>(assetDir, 2);
        engine::UiSystem& ui = engine::UiSystem::Current();
        ui.SetScreenSize({1080, 1920});
        ui.SetReferenceResolution(game::SceneLayout::ReferenceResolution);
        engine::PinyinCandidates::SetSharedSource(game::PinyinTagger::PinyinDataPath);
        // The lambda keeps `this`, so the stage must be cleared before this object's renderer and
        // draw list are gone; the destructor does that first.
        runtime.Stages().render = [this, &ui] {
            ui.Paint(frame);
            renderer->Draw(frame);
        };
        game::GameScenes::Register();
        engine::SceneManager::LoadScene(game::GameManager::MenuSceneName);
        game::GameManager::Instance();
        Run(2);
        game::GameManager::Instance()->StartGame(game::LubanManager::Instance()->MainCategory());
        Run(3);
        // Seven wrong guesses through the level play, the eighth row straight into the list, so the
        // level is still being played with the history full.
        game::GamePlayManager* play = game::GameManager::Instance()->CurrentGameManager();
        for (int i = 0; i < 7; ++i) play->SubmitGuess(WrongGuesses[i]);
        const auto answer = game::ImageLevelManager::Instance()->CurrentLevel()->AnswerWithPinyin();
        engine::Object::FindObjectOfType<game::GuessHistoryUIManager>()->AddGuessHistory(
            game::PinyinHelper::Judge(WrongGuesses[7], answer));
        auto* input = engine::Object::FindObjectOfType<game::KeyboardInputController>();
        // Without typing the keyboard stays down, but the field still receives its text below.
        if (typing) input->OpenInput();
        field = input->BoundParts().inputField;
        field->SetText("好久");
        // These frames take in the new row and text, so that work falls outside the timing.
        Run(3);
    }
    ~GameplayFrame() {
        runtime.Stages().render = nullptr;
        runtime.Shutdown();
        // The override is dropped only after Shutdown, so anything written while shutting down
        // still lands in the temporary folder, which is removed last.
        engine::UserDirectories::SetOverride("");
        std::filesystem::remove_all(dataDir);
    }

    // Moves the fake clock one step before each frame, so game time depends on the frame count and
    // not on how fast the machine runs: Run(3) is always three steps.
    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(clock.Step());
            runtime.RunFrame();
        }
    }
};

void UnchangedFrame(benchmark::State& state) {
    GameplayFrame gameplay;
    for (auto _ : state) gameplay.Run();
}

void OneInputCharacterChanged(benchmark::State& state) {
    GameplayFrame gameplay;
    bool longer = false;
    for (auto _ : state) {
        // The setup left "好久" in the field, so the first pass writes "好久不", the second "好久" again,
        // and so on. Every pass differs from the last by one character and the text never grows.
        longer = !longer;
        gameplay.field->SetText(longer ? "好久不" : "好久");
        gameplay.Run();
    }
}

void FullRedraw(benchmark::State& state) {
    GameplayFrame gameplay(state.range(0) != 0);
    for (auto _ : state) {
        // Has to precede Run, since the frame is drawn inside it; nothing else changes between
        // passes.
        gameplay.renderer->Invalidate();
        gameplay.Run();
    }
}

}  // namespace

BENCHMARK(UnchangedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneInputCharacterChanged)->Unit(benchmark::kMicrosecond);
// The argument reaches the constructor as `typing`: 1 measures with the keyboard open, 0 with it
// down.
BENCHMARK(FullRedraw)->ArgName("keyboard")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
