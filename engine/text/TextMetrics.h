#pragma once
// TextMetrics: glyph advances and line extents used to lay out text, in the units of the font size.
// Without a renderer the approximate metrics apply (CJK one em wide, other characters a little over
// half), so layout works the same on the null host; a renderer installs the metrics of its fonts.
#include <cstdint>

namespace engine {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Advance(char32_t code, float size) const = 0;
    virtual float Ascent(float size) const = 0;   // above the baseline
    virtual float Descent(float size) const = 0;  // below the baseline, positive

    static const TextMetrics& Current();
    static void Install(const TextMetrics* metrics);  // nullptr: the approximate metrics again
    // Changes whenever other metrics are installed, so cached layouts know to redo themselves.
    static std::uint64_t Generation();
};

bool IsWideCharacter(char32_t code);  // CJK ideographs, kana, hangul, full-width forms

}  // namespace engine
