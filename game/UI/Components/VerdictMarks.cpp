/*
 * Sets each layer's mark from the verdict and colour at the same index.
 */
#include "game/UI/Components/VerdictMarks.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void VerdictMarks::Show(const std::array<GuessResult, 3>& verdicts, const std::array<engine::Color, 3>& colors) {
    for (std::size_t layer = 0; layer < parts_.marks.size(); ++layer) {
        const Mark& mark = parts_.marks[layer];
        if (!mark.image) continue;
        const GuessResult verdict = verdicts[layer];
        // A wrong verdict hides the whole object, so the dotted picture it is given below is not
        // seen.
        mark.image->gameObject()->SetActive(verdict != GuessResult::Wrong);
        mark.image->SetSprite(verdict == GuessResult::Correct ? mark.solidSprite : mark.dottedSprite);
        mark.image->SetColor(colors[layer]);
    }
}

}  // namespace game
