#pragma once
// HintCharBox: one box of the hint panel, for one answer character. It shows as much of it as has
// been uncovered (Progress 0 nothing, 1 the reading in the "right here" colour, 2 the character and its
// reading on the correct face) and, while it is the chosen box and can still give a hint, the selected
// indicator. What is uncovered carries the "right here" verdict marks too (VerdictMarks), and follows the
// palette the settings ask for (VerdictPalette), at once when it changes.
#include <memory>

#include "game/UI/Components/CharBox.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Picture;
class Text;
}  // namespace engine

namespace game {

class CharBoxTextController;
class Pinyin;
class VerdictMarks;

class HintCharBox : public CharBox {
public:
    static constexpr engine::Color CorrectForgroundColor{1.0f, 0.99215686f, 0.95294118f, 1.0f};   // #FFFDF3
    static constexpr engine::Color CorrectColor{0.49411765f, 0.8f, 0.50588238f, 1.0f};            // #7ECC81, the standard palette's

    // What the builder hands over, once, before the first frame.
    struct Parts {
        std::shared_ptr<const engine::Picture> boxBorderSprite;
        std::shared_ptr<const engine::Picture> boxSprite;
        std::shared_ptr<const engine::Picture> correctBoxSprite;
        engine::GameObject* selectedIndicator = nullptr;
        engine::Image* boxImage = nullptr;
        CharBoxTextController* texts = nullptr;   // on the same object: the three lines of text
        VerdictMarks* verdictMarks = nullptr;   // optional
    };
    void Bind(const Parts& parts);   // also finds the button on its own object and follows the palette switch
    const Parts& BoundParts() const { return parts_; }

    std::int32_t Progress() const { return progress_; }
    bool CanGetHint() const { return progress_ < 2; }
    engine::Event<>& onClick();

    void SetCharacterInfo(char16_t newCharacter, std::shared_ptr<const Pinyin> newPinyin);   // then Reset
    void Reset();                              // nothing uncovered, indicator hidden
    void SetSelected(bool selected);           // the indicator shows only while a hint is left
    void SetProgress(std::int32_t progress);   // clamped to 0..2

private:
    void UpdateUI();
    void Repaint() override { UpdateUI(); }

    engine::Button* button_ = nullptr;
    char16_t character_ = 0;
    std::shared_ptr<const Pinyin> pinyin_;
    std::int32_t progress_ = 0;
    Parts parts_;
};

}  // namespace game
