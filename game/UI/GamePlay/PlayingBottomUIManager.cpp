#include "game/UI/GamePlay/PlayingBottomUIManager.h"

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/PanelManager.h"
#include "game/UI/Components/KeyboardInputController.h"
#include "game/UI/Panels/HintPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void PlayingBottomUIManager::Bind(const Parts& parts) {
    parts_ = parts;
    parts_.progressBarFill->SetFillAmount(0);
    SetInputBoxCount(0);
    Listen(parts_.hintButton->OnClick, [this] { OnHintButtonClicked(); });
}

void PlayingBottomUIManager::Start() {
    engine::Component::Start();
    if (GamePlayManager* play = GameManager::Instance()->CurrentGameManager())
        Listen(play->OnProgressChanged, [this](float progress) { OnProgressChanged(progress); });
}

void PlayingBottomUIManager::OnProgressChanged(float progress) { parts_.progressBarFill->SetFillAmount(progress); }

void PlayingBottomUIManager::OnHintButtonClicked() {
    const auto level = ImageLevelManager::Instance()->CurrentLevel();
    const std::vector<CharacterWithPinyin> characters = level ? level->AnswerWithPinyin() : std::vector<CharacterWithPinyin>{};
    PanelManager::Instance()->Push<HintPanel>([&characters](HintPanel& panel) { panel.Setup(characters); });
}

void PlayingBottomUIManager::ResetLevel(const std::shared_ptr<const ImageLevelData>& level) {
    const int count = level ? level->AnswerLength() : 0;
    SetInputBoxCount(count);
    parts_.keyboardInputController->ResetInputField(count);
}

void PlayingBottomUIManager::SetInputBoxCount(int count) {
    while (static_cast<int>(currentInputBoxes_.size()) < count) {
        engine::Button* box = engine::Instantiate(parts_.inputCharBoxPrefab, parts_.inputBoxes);
        box->Listen(box->OnClick, [this] { parts_.keyboardInputController->OpenInput(); });
        currentInputBoxes_.push_back(box);
    }
    while (static_cast<int>(currentInputBoxes_.size()) > count) {
        engine::Object::Destroy(currentInputBoxes_.back()->gameObject());
        currentInputBoxes_.pop_back();
    }
}

}  // namespace game
