/*
 * Breaks styled characters into lines and places them in a rectangle. Build measures each
 * character, has BreakLines cut the text into ranges, and sets one quad per character from the
 * line's baseline. MakeRuns then reads those finished quads to find where each coloured run
 * starts, so it has to come after them. BreakLines runs twice: with the rectangle's width for the
 * real lines, and without wrapping for the preferred width.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "engine/text/Utf.h"
#include "engine/text/TextMetrics.h"

namespace engine {
namespace {
// By the usual rules of Chinese text, a line never starts with closing punctuation and never ends
// with opening punctuation.
bool NeverStartsALine(char32_t c) {
    return std::u32string_view(U"，。、；：？！）】》」』〉〕”’…·,.;:?!)]}%").find(c) != std::u32string_view::npos;
}
bool NeverEndsALine(char32_t c) { return std::u32string_view(U"（【《「『〈〔“‘([{").find(c) != std::u32string_view::npos; }

// A line may break before this character: after a space or a slash (so a path breaks between its
// folders, not inside a name), or next to a wide character, unless the punctuation rules forbid it.
bool MayBreakBefore(const std::vector<StyledChar>& chars, std::size_t i) {
    // The first character has no predecessor to look at.
    if (i == 0) return false;
    const char32_t prev = chars[i - 1].code, cur = chars[i].code;
    // The bans come first, so they win over a wide neighbour: in "你，" no break is offered before
    // the comma, though 你 is wide.
    if (NeverStartsALine(cur) || NeverEndsALine(prev)) return false;
    return prev == ' ' || prev == '/' || IsWideCharacter(prev) || IsWideCharacter(cur);
}

// Only the measured width leaves the trailing spaces out. The line's range keeps them, so they
// still get quads, but they don't push centred or right-aligned text aside.
float WidthWithoutTrailingSpaces(const std::vector<StyledChar>& chars, const std::vector<float>& advances,
                                 std::size_t begin, std::size_t end) {
    while (end > begin && (chars[end - 1].code == ' ' || chars[end - 1].code == '\n')) --end;
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) w += advances[i];
    return w;
}
}  // namespace

// The ranges join without gaps and cover the whole text. Empty text gives one empty line, and a
// final newline gives an empty line after it, so the block is never less than one line high.
std::vector<TextLayout::Line> TextLayout::BreakLines(const std::vector<StyledChar>& chars,
                                                     const std::vector<float>& advances, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    std::size_t begin = 0, lastBreak = 0;
    float width = 0;
    auto endLine = [&](std::size_t end) {
        lines.push_back({begin, end, WidthWithoutTrailingSpaces(chars, advances, begin, end)});
        begin = lastBreak = end;
        width = 0;
        for (std::size_t k = begin; k < end; ++k) width += advances[k];
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (MayBreakBefore(chars, i) && i > begin) lastBreak = i;
        // A space never overflows; it hangs past the edge. The condition i > begin keeps at least
        // one character on a line, however narrow the rectangle, and 0.01 absorbs rounding in the
        // sum.
        const bool overflows = wrap && width + advances[i] > maxWidth + 0.01f && i > begin && chars[i].code != ' ';
        if (overflows) {
            // With advances of 10 and a maxWidth of 30, "ab cd" overflows at c: the line takes [0,
            // 3) with width 20, and c starts the next. Without a break in the line it is cut right
            // at i, even inside a word.
            const std::size_t at = lastBreak > begin ? lastBreak : i;
            lines.push_back({begin, at, WidthWithoutTrailingSpaces(chars, advances, begin, at)});
            begin = lastBreak = at;
            width = 0;
            // Characters between the break and i move to the new line, so their widths are counted
            // again.
            for (std::size_t k = begin; k < i; ++k) width += advances[k];
        }
        width += advances[i];
        if (chars[i].code == '\n') endLine(i + 1);
    }
    lines.push_back({begin, chars.size(), WidthWithoutTrailingSpaces(chars, advances, begin, chars.size())});
    return lines;
}

TextLayout TextLayout::Build(const std::vector<StyledChar>& chars, const TextStyle& style, const Rect& rect,
                             const TextMetrics& metrics) {
    TextLayout layout;
    std::vector<float> advances(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) advances[i] = metrics.Advance(chars[i].code, style.fontSize);
    const auto lines = BreakLines(chars, advances, rect.size.x, style.wrap);
    const float ascent = metrics.Ascent(style.fontSize), descent = metrics.Descent(style.fontSize);
    const float lineHeight = (ascent + descent) * style.lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const Vector2 align = AnchorFraction(style.alignment);
    // The free height is shared out by the anchor: with 100 high, a block of 40 and align.y 0.5,
    // the block starts 30 below the top. A block taller than the rectangle makes this negative and
    // spills over.
    const float blockTop = rect.Max().y - (rect.size.y - blockHeight) * (1 - align.y);

    layout.quads_.resize(chars.size());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float baseline = blockTop - lineHeight * static_cast<float>(li) - ascent;
        float x = rect.min.x + (rect.size.x - line.width) * align.x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            layout.quads_[i] = {{x, baseline - descent}, {advances[i], ascent + descent}};
            x += advances[i];
        }
    }
    layout.MakeRuns(chars, lines, descent);

    // The limit of 0 is ignored because wrap is off.
    const auto unwrapped = BreakLines(chars, advances, 0, false);
    float widest = 0;
    for (const Line& l : unwrapped) widest = std::max(widest, l.width);
    layout.preferred_ = {widest, blockHeight};
    return layout;
}

void TextLayout::MakeRuns(const std::vector<StyledChar>& chars, const std::vector<Line>& lines,
                          float descent) {
    for (const Line& line : lines) {
        std::size_t i = line.begin;
        while (i < line.end) {
            std::size_t j = i;
            std::u32string run;
            while (j < line.end && chars[j].color == chars[i].color) {
                if (chars[j].code != '\n') run += chars[j].code;
                ++j;
            }
            // Trailing spaces draw nothing and are cut; a run of spaces alone is dropped. Leading
            // spaces stay, since the run starts at the quad of its first character.
            const std::size_t last = run.find_last_not_of(U' ');
            if (last != std::u32string::npos)
                runs_.push_back({Utf32ToUtf8(run.substr(0, last + 1)), chars[i].color, {quads_[i].min.x, quads_[i].min.y + descent}});
            i = j;
        }
    }
}

}  // namespace engine
