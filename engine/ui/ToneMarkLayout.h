#pragma once
// ToneMarkLayout: where a tone mark written as its own text (ˉ ˊ ˇ ˋ) sits so that it reads as
// typeset pinyin. The mark's text is centred on the centre of the vowel that carries it; in the
// fonts we ship the spacing marks are drawn about the middle of the x-height, so the mark's rectangle
// hangs from a pivot below its centre, which sets the mark clear above the x-height and the dotless ı.
// Over ü it goes higher still, above the two dots.
namespace engine {

struct ToneMarkLayout {
    static constexpr float Raise = 0.32f;        // font sizes above the vowel's centre
    static constexpr float UmlautRaise = 0.16f;  // font sizes further up over ü

    // The pivot height for a mark text of `fontSize` in a rectangle `height` units tall.
    static constexpr float PivotY(float height, float fontSize) { return 0.5f - Raise * fontSize / height; }
};

}  // namespace engine
