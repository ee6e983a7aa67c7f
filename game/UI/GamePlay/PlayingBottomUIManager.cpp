/*
 * Keeps the playing bar in step with the level play. ResetLevel makes the boxes for a level and
 * shows the play's present state; after that the events subscribed in Start update the fill, the
 * attempts left and the uncovered characters. A hint state is one number per answer position: from
 * 1 on the reading shows, from 2 on the character as well. Bind has to run first, since the other
 * methods work on the parts it stores.
 */
#include "game/UI/GamePlay/PlayingBottomUIManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/PanelManager.h"
#include "game/UI/Components/CharBoxTextController.h"
#include "game/UI/Components/KeyboardInputController.h"
#include "game/UI/Components/VerdictPalette.h"
#include "game/UI/Panels/HintPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// The answer's characters known from its start on, up to the first one not known.
std::u16string KnownStart(const std::vector<std::int32_t>& states, const std::vector<CharacterWithPinyin>& answer) {
    std::u16string known;
    // Stops at the first gap: states {2, 2, 1, 2} give two characters, although the fourth is
    // known too. The size checks stand before the lookup, so neither list is read past its end.
    for (std::size_t i = 0; i < states.size() && i < answer.size() && states[i] >= 2; ++i) known.push_back(answer[i].Character);
    return known;
}

}  // namespace

void PlayingBottomUIManager::Bind(const Parts& parts) {
    parts_ = parts;
    parts_.progressBarFill->SetFillAmount(0);
    SetInputBoxCount(0);
    Listen(parts_.hintButton->OnClick, [this] { OnHintButtonClicked(); });
}

void PlayingBottomUIManager::Start() {
    engine::Component::Start();
    // Without a level play there is nothing to follow, and the bar then changes only through
    // direct calls.
    if (GamePlayManager* play = GameManager::Instance()->CurrentGameManager()) {
        Listen(play->OnProgressChanged, [this](float progress) { OnProgressChanged(progress); });
        Listen(play->OnHintStatesChanged, [this] { ShowKnownCharacters(); });
    }
}

void PlayingBottomUIManager::OnProgressChanged(float progress) {
    parts_.progressBarFill->SetFillAmount(progress);
    const int attempts = GamePlayManager::MaxRetryCount;
    // Progress is the used share of the attempts, so rounding brings back the whole count. If the
    // maximum were 10, progress 0.3 would give 3 used and 7 left, even where the float product
    // lands slightly below 3.
    const int left = attempts - static_cast<int>(std::lround(progress * static_cast<float>(attempts)));
    if (parts_.remainingText) parts_.remainingText->SetText(fmt::format("剩余 {0} 次", std::max(left, 0)));
}

void PlayingBottomUIManager::OnHintButtonClicked() {
    const auto level = ImageLevelManager::Instance()->CurrentLevel();
    const std::vector<CharacterWithPinyin> characters = level ? level->AnswerWithPinyin() : std::vector<CharacterWithPinyin>{};
    // The list is captured by reference, so the setup has to run before this method returns. With
    // no current level the panel is set up with an empty list.
    PanelManager::Instance()->Push<HintPanel>([&characters](HintPanel& panel) { panel.Setup(characters); });
}

void PlayingBottomUIManager::ResetLevel(const std::shared_ptr<const ImageLevelData>& level) {
    const int count = level ? level->AnswerLength() : 0;
    level_ = level;
    SetInputBoxCount(count);
    parts_.keyboardInputController->ResetInputField(count);
    // Shows the play's count at once instead of waiting for its next event. The operands are cast
    // because an integer division would give 0 until the last attempt.
    if (const GamePlayManager* play = GameManager::Instance()->CurrentGameManager())
        OnProgressChanged(static_cast<float>(play->RetryCount()) / static_cast<float>(GamePlayManager::MaxRetryCount));
    // Comes last because it needs level_ and the new boxes in place.
    ShowKnownCharacters();
}

void PlayingBottomUIManager::ShowKnownCharacters() {
    const GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    if (!play || !level_) return;
    const std::vector<std::int32_t>& states = play->HintStates();
    const std::vector<CharacterWithPinyin> answer = level_->AnswerWithPinyin();
    std::array<engine::Color, 3> colors{};
    colors.fill(VerdictPalette::Current().at(GuessResult::Correct));
    for (std::size_t i = 0; i < currentInputBoxes_.size(); ++i) {
        auto* texts = currentInputBoxes_[i]->GetComponent<CharBoxTextController>();
        if (!texts) continue;
        // A box beyond either list counts as state 0, which also keeps the next line from reading
        // answer[i] there.
        const std::int32_t state = i < states.size() && i < answer.size() ? states[i] : 0;
        texts->SetCharacterInfo(state >= 2 ? answer[i].Character : u'\0', state >= 1 ? answer[i].Pinyin.get() : nullptr);
        texts->SetColors(colors);
    }
    parts_.keyboardInputController->SetKnownStart(KnownStart(states, answer));
}

// Grows and shrinks at the end only, so the boxes that stay keep their place and click listener:
// from 4 to 6 adds two, from 4 to 3 destroys the last.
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
