/*
 * Fills two pictures and three texts from one level, or resets them all for null, and later
 * overwrites the puzzle caption with the answer. Only ResetLevel puts the asking caption back, so
 * it has to run again for the next level.
 */
#include "game/UI/GamePlay/LevelPanelUIManger.h"

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ImageLevelManager.h"
#include "engine/ui/LoadedPicture.h"
#include "engine/text/Utf.h"
#include "engine/ui/Text.h"

namespace game {

void LevelPanelUIManger::ResetLevel(const std::shared_ptr<const ImageLevelData>& level) {
    using LevelPicture = ImageLevelResourceManager::LevelPicture;
    parts_.refPicture->Show(level ? ImageLevelManager::PictureLoaderOf(level->Id(), LevelPicture::Ref) : nullptr);
    parts_.puzzlePicture->Show(level ? ImageLevelManager::PictureLoaderOf(level->Id(), LevelPicture::Puzzle) : nullptr);
    parts_.refText->SetText(level ? engine::Utf16ToUtf8(level->RefWordText()) : "");
    parts_.puzzleText->SetText(level ? engine::Utf16ToUtf8(level->PuzzleWordText()) : "");
    parts_.levelTypeText->SetText(level ? engine::Utf16ToUtf8(level->Type()) : "");
}

// Both parts are UTF-16 and are joined before the single conversion to UTF-8.
void LevelPanelUIManger::ShowAnswer(const ImageLevelData& level) { parts_.puzzleText->SetText(engine::Utf16ToUtf8(u"这是" + level.Answer())); }

}  // namespace game
