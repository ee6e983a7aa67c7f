#pragma once
// Pinyin: one syllable, its letters (lower case, ü stored as v or ü) and a tone 1-4, or 5 for the
// neutral tone. Parsed from text such as "hao3"; shown with a tone mark; compared in letters and tone
// separately. Immutable once made.
#include <string>
#include <string_view>

namespace game {

class Pinyin {
public:
    // "hao3" -> hao, 3; "ma" -> ma, 5; a last character other than 1-5 stays part of the letters.
    explicit Pinyin(std::u16string_view pinYinStr = {});

    const std::u16string& Letters() const { return _pinyin_; }  // as stored, without the tone digit
    std::u16string Value() const;                               // display letters: dotless ı under the mark, v shown as ü
    const std::u16string& Tone() const;                         // the tone mark; "" for the neutral tone
    int ToneValue() const { return _tone_; }
    int ToneIndex() const { return GetToneIndex(); }
    bool HasToneOffset() const;  // the mark stands on ü, so the display raises it

    // Letters and tone compared separately; an absent or empty reading on either side gives false, false.
    void CompareTo(const Pinyin* other, bool& isPinyinCorrect, bool& isToneCorrect) const;
    std::u16string ToString() const;  // Value() followed by Tone()
    std::u16string Written() const;   // letters as stored, then the tone digit ("hao3"); "" if empty
    // The mark composed on the vowel that carries it ("hǎo", "lǜ"; "le" for the neutral tone), for text
    // without mark layout.
    std::u16string Marked() const;

private:
    // Index of the vowel that carries the mark; -1 for empty letters. Throws std::domain_error
    // ("<letters> has no vowel.") when no letter is a vowel.
    int GetToneIndex() const;
    std::u16string LettersWithUmlaut() const;  // the letters, v shown as ü

    std::u16string _pinyin_;
    int _tone_ = 5;
};

}  // namespace game
