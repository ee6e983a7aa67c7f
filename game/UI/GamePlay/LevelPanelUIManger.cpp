#include "game/UI/GamePlay/LevelPanelUIManger.h"

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ImageLevelManager.h"
#include "engine/ui/LoadedPicture.h"
#include "engine/text/Utf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

void ShowPicture(engine::LoadedPicture* view, const std::shared_ptr<const ImageLevelData>& level,
                 ImageLevelResourceManager::LevelPicture picture) {
    if (!level) return view->Show(nullptr);
    view->Show([id = level->Id(), picture] {
        return ImageLevelManager::IsInitialized() ? ImageLevelManager::Instance()->PictureLoad(id, picture)
                                                  : engine::AssetHandle();
    });
}

}  // namespace

void LevelPanelUIManger::ResetLevel(const std::shared_ptr<const ImageLevelData>& level) {
    ShowPicture(refPicture, level, ImageLevelResourceManager::LevelPicture::Ref);
    ShowPicture(puzzlePicture, level, ImageLevelResourceManager::LevelPicture::Puzzle);
    refText->SetText(level ? engine::Utf16ToUtf8(level->RefWordText()) : "");
    puzzleText->SetText(level ? engine::Utf16ToUtf8(level->PuzzleWordText()) : "");
    levelTypeText->SetText(level ? engine::Utf16ToUtf8(level->Type()) : "");
}

}  // namespace game
