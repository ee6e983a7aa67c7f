/*
 * Converts the level's UTF-16 identifier and author to UTF-8 for the two labels; a null level
 * blanks both, so no earlier level's text stays.
 */
#include "game/UI/GamePlay/LevelInfoUIManager.h"

#include "game/DataTypes/ImageLevelData.h"
#include "engine/text/Utf.h"
#include "engine/ui/Text.h"

namespace game {

void LevelInfoUIManager::ResetLevel(const std::shared_ptr<const ImageLevelData>& level) {
    parts_.levelIdText->SetText(level ? engine::Utf16ToUtf8(level->IdText()) : "");
    parts_.levelAuthorText->SetText(level ? engine::Utf16ToUtf8(level->AuthorText()) : "");
}

}  // namespace game
