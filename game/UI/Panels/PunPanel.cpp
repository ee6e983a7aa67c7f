/*
 * Fills the panel from the current level on each entry. Show pairs the answer, which brings its
 * own readings, with the reference word, whose readings are looked up, and passes both to
 * PunAlignment for the text lines.
 */
#include "game/UI/Panels/PunPanel.h"

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/PanelManager.h"
#include "game/Utils/PinyinTagger.h"
#include "game/Utils/PunAlignment.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void PunPanel::OnEnter() {
    BasePanel::OnEnter();
    // Without a current level the texts are left as they were, but the close button is still
    // subscribed.
    if (auto* catalogue = ImageLevelManager::Instance(); catalogue && catalogue->CurrentLevel()) Show(*catalogue->CurrentLevel());
    closeSubscription_ = parts_.closeButton->OnClick.Subscribe([] { PanelManager::Instance()->Pop(); });
}

void PunPanel::OnExit() {
    BasePanel::OnExit();
    closeSubscription_ = {};
}

// The reference word's readings are the dictionary's first reading of each character.
void PunPanel::Show(const ImageLevelData& level) {
    parts_.explanationText->SetText(engine::Utf16ToUtf8(level.Explanation()));
    PunAlignment::Readings refReadings;
    auto* dictionary = PinyinTagger::Instance();
    for (char16_t c : level.RefWord()) {
        const auto readings = dictionary ? dictionary->GetPinyin(c) : PunAlignment::Readings{};
        // A character without a reading gets a null entry, so refReadings keeps one entry per
        // character of the reference word.
        refReadings.push_back(readings.empty() ? nullptr : readings.front());
    }
    const auto positions = PunAlignment::Align(level.Answer(), level.Pinyins(), level.RefWord(), refReadings);
    parts_.alignmentText->SetText(PunAlignment::Lines(positions, HighlightColor));
}

}  // namespace game
