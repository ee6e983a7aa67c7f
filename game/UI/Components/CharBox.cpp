/*
 * Paints a character box's face for the derived boxes and has them repaint when the colour-blind
 * switch changes.
 */
#include "game/UI/Components/CharBox.h"

#include "game/Managers/SettingsManager.h"
#include "game/UI/Components/CharBoxTextController.h"
#include "game/UI/Components/VerdictMarks.h"
#include "engine/ui/Image.h"

namespace game {

void CharBox::FollowPalette() {
    // The handler ignores the new value because Repaint looks up the palette itself.
    if (auto* settings = SettingsManager::Instance()) Listen(settings->OnColorBlindModeChanged, [this](bool) { Repaint(); });
}

void CharBox::Paint(const Face& face, const std::shared_ptr<const engine::Picture>& picture, engine::Color tint,
                    const std::array<GuessResult, 3>& verdicts, const std::array<engine::Color, 3>& colors) {
    face.boxImage->SetSprite(picture);
    face.boxImage->SetColor(tint);
    // Texts and marks may be absent; the box image may not.
    if (face.texts) face.texts->SetColors(colors);
    if (face.verdictMarks) face.verdictMarks->Show(verdicts, colors);
}

}  // namespace game
