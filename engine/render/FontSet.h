#pragma once
// FontSet: the fonts text is drawn with, found through fontconfig: the file named by the TANDLE_FONT
// environment variable (when set), then Noto Sans CJK SC, then DejaVu Sans. Each character is drawn
// with the first font that has a glyph for it, so pinyin with tone marks, ü and the dotless ı show
// even where the CJK font lacks them. Its metrics are the ones text layout uses while it lives.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/TextMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontSet final : public TextMetrics {
public:
    FontSet();
    ~FontSet() override;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool Empty() const { return faces_.empty(); }
    std::size_t FaceCount() const { return faces_.size(); }
    const std::string& FaceFile(std::size_t face) const { return faces_[face].file; }
    std::size_t FaceFor(char32_t code) const;  // the first face with that glyph (0 when none has it)
    // The face's drawing font set to that size, valid until the next call: each face has one, opened on
    // first use and resized as asked (a CJK face opened anew per size costs ~120 KB, and scaling
    // animations ask for many sizes). nullptr when the face cannot be drawn at that size.
    TTF_Font* Font(std::size_t face, int pixelSize);

    // The fonts of the latest FontSet made that found a face, while it lives (nullptr otherwise): the
    // ones the renderer draws with, for drawing text outside a frame.
    static FontSet* Active();
    // A font that came later (the web build's later cuts), tried after the others: the characters
    // none of them had are looked for in it from now on.
    void AddFallbackFace(const std::string& file);

    float Advance(char32_t code, float size) const override;
    float Ascent(float size) const override;
    float Descent(float size) const override;

    static constexpr int ReferenceSize = 64;  // metrics are measured at this size and scaled

private:
    struct Face {
        std::string file;
        int index;
        TTF_Font* reference;
        TTF_Font* drawn = nullptr;  // see Font
        int drawnSize = 0;
        bool unopenable = false;  // opening it for drawing failed once (logged)
    };
    struct Glyph {
        std::size_t face;
        float advance;  // at the reference size
    };
    void AddFace(const std::string& file, int index);
    const Glyph& GlyphOf(char32_t code) const;

    std::vector<Face> faces_;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
