#pragma once
// TextLayout: styled characters placed in lines inside a rectangle: one quad per character (local
// space of the text's rectangle) and the runs of one line and one colour that a renderer draws.
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class TextMetrics;

struct TextStyle {
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
};

struct TextRun {
    std::string utf8;
    std::optional<Color> color;  // nothing: the text's own colour
    Vector2 baselineStart;       // local point where the run's baseline begins
};

class TextLayout {
public:
    static TextLayout Build(const std::vector<StyledChar>& chars, const TextStyle& style, const Rect& rect,
                            const TextMetrics& metrics);

    const std::vector<Rect>& Quads() const { return quads_; }  // one per character
    const std::vector<TextRun>& Runs() const { return runs_; }
    Vector2 PreferredSize() const { return preferred_; }  // unwrapped width, height as laid out

private:
    struct Line {
        std::size_t begin, end;  // character range
        float width;             // without trailing spaces
    };
    static std::vector<Line> BreakLines(const std::vector<StyledChar>& chars, const std::vector<float>& advances,
                                        float maxWidth, bool wrap);
    void MakeRuns(const std::vector<StyledChar>& chars, const std::vector<Line>& lines, float descent);

    std::vector<Rect> quads_;
    std::vector<TextRun> runs_;
    Vector2 preferred_;
};

}  // namespace engine
