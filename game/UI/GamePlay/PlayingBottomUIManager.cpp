/*
 * Keeps the playing bar in step with the current level and the level play. ResetLevel sets the
 * number of boxes and the input field from the same answer length, so the two agree. Boxes are
 * kept from level to level, and only the difference in count is created or destroyed.
 */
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

void PlayingBottomUIManager::Bind() {
    progressBarFill->SetFillAmount(0);
    SetInputBoxCount(0);
    Listen(hintButton->OnClick, [this] { OnHintButtonClicked(); });
}

void PlayingBottomUIManager::Start() {
    engine::Component::Start();
    if (GamePlayManager* play = GameManager::Instance()->CurrentGameManager())
        Listen(play->OnProgressChanged, [this](float progress) { OnProgressChanged(progress); });
}

void PlayingBottomUIManager::OnProgressChanged(float progress) { progressBarFill->SetFillAmount(progress); }

void PlayingBottomUIManager::OnHintButtonClicked() {
    const auto level = ImageLevelManager::Instance()->CurrentLevel();
    const std::vector<CharacterWithPinyin> characters = level ? level->AnswerWithPinyin() : std::vector<CharacterWithPinyin>{};
    // The answer is captured by reference, which needs Push to run the lambda before it returns,
    // while the local vector still exists. Without a level the panel is set up with an empty list.
    PanelManager::Instance()->Push<HintPanel>([&characters](HintPanel& panel) { panel.Setup(characters); });
}

void PlayingBottomUIManager::ResetLevel(const std::shared_ptr<const ImageLevelData>& level) {
    const int count = level ? level->AnswerLength() : 0;
    SetInputBoxCount(count);
    keyboardInputController->ResetInputField(count);
}

void PlayingBottomUIManager::SetInputBoxCount(int count) {
    // The count must be 0 or more. Going from 4 to 2 destroys the last two boxes, and going from 2
    // to 4 appends two; at an equal count neither loop runs.
    while (static_cast<int>(currentInputBoxes_.size()) < count) {
        engine::Button* box = engine::Instantiate(inputCharBoxPrefab, inputBoxes);
        // Listened to through the box rather than this bar, since a box can be destroyed while the
        // bar lives on.
        box->Listen(box->OnClick, [this] { keyboardInputController->OpenInput(); });
        currentInputBoxes_.push_back(box);
    }
    while (static_cast<int>(currentInputBoxes_.size()) > count) {
        // Each destroyed box leaves the list in the same pass, so CurrentInputBoxes does not hand
        // out a pointer to it.
        engine::Object::Destroy(currentInputBoxes_.back()->gameObject());
        currentInputBoxes_.pop_back();
    }
}

}  // namespace game
