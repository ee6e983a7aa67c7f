#include "game/UI/GamePlay/LevelPanelUIManger.h"

#include "game/DataTypes/ImageLevelData.h"
#include "engine/ui/LoadedPicture.h"
#include "engine/text/Utf.h"
#include "engine/ui/Text.h"

namespace game {

void LevelPanelUIManger::ResetLevel(const std::shared_ptr<const ImageLevelData>& level) {
    refPicture->Show(level ? level->RefPictureLoader() : nullptr);
    puzzlePicture->Show(level ? level->PuzzlePictureLoader() : nullptr);
    refText->SetText(level ? engine::Utf16ToUtf8(level->RefWordText()) : "");
    puzzleText->SetText(level ? engine::Utf16ToUtf8(level->PuzzleWordText()) : "");
    levelTypeText->SetText(level ? engine::Utf16ToUtf8(level->Type()) : "");
}

}  // namespace game
