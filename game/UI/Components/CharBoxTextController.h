#pragma once
// CharBoxTextController: lays out the three texts of one character box: the character, its pinyin
// syllable and the syllable's tone mark, which it moves over the vowel that carries it (higher over
// ü). Shared by the guess history's boxes and the hint panel's.
#include <array>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class Text;
}

namespace game {

class Pinyin;

class CharBoxTextController : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Text* characterText = nullptr;
        engine::Text* pinyinText = nullptr;
        engine::Text* toneText = nullptr;
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

    // The character (NUL shows none) and its syllable; without a syllable the pinyin and tone are empty.
    void SetCharacterInfo(char16_t character, const Pinyin* pinyin);
    // The colours of the character, the pinyin and the tone mark, in that order.
    void SetColors(const std::array<engine::Color, 3>& colors);
    // World centre of the character at `index` of a laid-out text. Throws std::invalid_argument
    // ("text") without a text and std::out_of_range ("字符索引 {0} 超出范围，文本字符数量为 {1}") for an
    // index outside it.
    static engine::Vector2 GetCharWorldCenter(engine::Text* text, int index);

private:
    Parts parts_;
};

}  // namespace game
