// Cook step "pictures": each level's two compositions drawn to PNG at the level's picture addresses
// (Pictures/img_level_00007_ref.png at img_level_00007_ref, likewise _puzzle). A composition that
// cannot be drawn is reported with its file, line and field; every level is tried before failing.
#include <exception>

#include "CookStep.h"
#include "LevelPictureCooker.h"
#include "PictureCompositionError.h"

namespace {

bool WritePicture(AssetFolderWriter& out, const std::string& address, const std::vector<std::uint8_t>& png) {
    return out.WriteAsset({address, address, "Pictures/" + address + ".png"}, png);
}

bool CookLevel(const cook::LevelPictureCooker& cooker, const LevelSource& level, AssetFolderWriter& out) {
    const SourceFile& file = level.source;
    try {
        const auto pictures =
            cooker.Cook(static_cast<int>(level.id), level.refPicture, level.puzzlePicture, file.path);
        return WritePicture(out, pictures.refAddress, pictures.refPng) &&
               WritePicture(out, pictures.puzzleAddress, pictures.puzzlePng);
    } catch (const cook::PictureCompositionError& error) {
        const std::string picture = error.Field().substr(0, error.Field().find('.'));
        out.Diagnostics().Error(file.path, file.LineOf(picture), error.Field() + ": " + error.Problem());
    } catch (const std::exception& error) {
        out.Diagnostics().Error(file.path, 0, error.what());
    }
    return false;
}

bool CookPictures(const ContentSet& content, AssetFolderWriter& out) {
    try {
        const cook::PictureRenderer renderer(cook::PictureRenderer::DefaultEmojiDirectory());
        const cook::LevelPictureCooker cooker(renderer);
        bool cooked = true;
        for (const LevelSource& level : content.levels) cooked = CookLevel(cooker, level, out) && cooked;
        return cooked;
    } catch (const std::exception& error) {  // no emoji art or no caption font
        out.Diagnostics().Error(content.root, 0, error.what());
        return false;
    }
}

const CookStep step{40, "pictures", CookPictures};

}  // namespace
