/*
 * Fills a level card from its data and passes clicks on to the selection handlers. Bind must have
 * stored the parts before Start or SetLevelData uses them.
 */
#include "game/UI/Components/LevelCard.h"

#include <fmt/format.h>

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/UserProgressManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadedPicture.h"
#include "engine/ui/Text.h"

namespace game {

void LevelCard::Start() {
    engine::Component::Start();
    Listen(parts_.cardButton->OnClick, [this] { OnCardClicked(); });
}

void LevelCard::SetLevelData(std::shared_ptr<const ImageLevelData> data) {
    levelData_ = std::move(data);
    UpdateUI();
}

void LevelCard::UpdateUI() {
    // Null data leaves the card's former look in place, and clicks do nothing.
    if (!levelData_) return;
    parts_.loadedPicture->Show(ImageLevelManager::PictureLoaderOf(levelData_->Id(), ImageLevelResourceManager::LevelPicture::Puzzle));
    parts_.levelIdText->SetText(fmt::format(LevelIdFormat, levelData_->Id()));
    // Read only here, so a level played later gets its mark at the next SetLevelData.
    if (parts_.playedMark) parts_.playedMark->SetActive(UserProgressManager::Instance()->HasPlayedLevel(levelData_->Id()));
}

void LevelCard::OnCardClicked() {
    if (!levelData_ || OnCardSelected.empty()) return;
    const auto level = levelData_;   // a handler may rebuild the page, destroying this card
    // Iterates over a copy, because the member list goes away with the card.
    for (const auto& handler : std::vector(OnCardSelected)) handler(level);
}

}  // namespace game
