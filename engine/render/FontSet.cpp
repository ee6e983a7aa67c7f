/*
 * Opens fonts in order of preference and tells which face has a character and how wide it is. Each
 * face holds one font at a fixed reference size for measuring, with results scaled to the size
 * asked for, and a second one for drawing, opened on demand and resized. Glyph lookups are cached
 * by character, and adding a fallback face drops the cached misses. A set that finds a face
 * becomes both the active one and the source of layout metrics, until it is destroyed or another
 * set takes over.
 */
#include "engine/render/FontSet.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FontFile {
    std::string file;
    int index;
};

#ifdef __EMSCRIPTEN__
// The web build has no fontconfig: the page preloads its fonts at these paths, cut down to the
// characters the game shows (DejaVu Sans to those Noto Sans CJK SC lacks, such as the dotless ı);
// the rest of the keyboard's characters come later (AddFallbackFace).
std::vector<FontFile> DefaultFaces() {
    return {{"/fonts/NotoSansCJKsc-Tandle.otf", 0}, {"/fonts/DejaVuSans-Tandle.ttf", 0}};
}
#else
std::optional<FontFile> Match(const char* pattern) {
    // Loaded on the first call and kept, so later patterns do not scan the installed fonts again.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted) return std::nullopt;
    // FcFontMatch expects both substitutions to have been applied: they add the configured aliases
    // and fill in what the pattern leaves open.
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result;
    FcPattern* match = FcFontMatch(config, wanted, &result);
    FcPatternDestroy(wanted);
    if (!match) return std::nullopt;
    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The file name belongs to the match pattern, so it is copied into the FontFile before
        // that pattern is destroyed.
        found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return found;
}

std::vector<FontFile> DefaultFaces() {
    std::vector<FontFile> faces;
    for (const char* pattern : {"Noto Sans CJK SC:lang=zh-cn", "DejaVu Sans"})
        if (auto file = Match(pattern)) faces.push_back(*file);
    return faces;
}
#endif

FontSet* active = nullptr;  // see Active

}  // namespace

FontSet::FontSet() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("cannot start font rendering: {}", TTF_GetError());
        return;
    }
    if (const char* chosen = std::getenv("TANDLE_FONT"); chosen && *chosen) {
        if (std::filesystem::is_regular_file(chosen)) AddFace(chosen, 0);
        else Log::Warning("TANDLE_FONT names {}, which is not a font file; using the default fonts", chosen);
    }
    // fontconfig gives the closest font when the named one is not installed, so both patterns can
    // lead to the same file; AddFace leaves out the repeat. A font from TANDLE_FONT was added
    // earlier and is therefore tried first.
    for (const FontFile& face : DefaultFaces()) AddFace(face.file, face.index);
    if (faces_.empty()) Log::Error("no font found (install fonts-noto-cjk and fonts-dejavu-core); text is not drawn");
    TextMetrics::Install(faces_.empty() ? nullptr : this);
    if (!faces_.empty()) active = this;
}

FontSet* FontSet::Active() { return active; }

FontSet::~FontSet() {
    // Both checks matter when a newer set has taken over: destroying the older one must not
    // uninstall its successor.
    if (&TextMetrics::Current() == this) TextMetrics::Install(nullptr);
    if (active == this) active = nullptr;
    for (Face& face : faces_) {
        if (face.drawn) TTF_CloseFont(face.drawn);
        TTF_CloseFont(face.reference);
    }
}

void FontSet::AddFace(const std::string& file, int index) {
    for (const Face& f : faces_)
        if (f.file == file && f.index == index) return;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), ReferenceSize, index);
    if (!font) {
        Log::Warning("cannot open font {}: {}", file, TTF_GetError());
        return;
    }
    faces_.push_back({file, index, font});
}

void FontSet::AddFallbackFace(const std::string& file) {
    const std::size_t before = faces_.size();
    AddFace(file, 0);
    if (faces_.size() == before) return;
    // Where there were faces already, a character none of them had is cached under face 0, so
    // asking that face again tells a miss from a real find. Erased entries are searched for anew,
    // the new face included; the others keep their face.
    std::erase_if(glyphs_, [this](const auto& entry) {  // the ones found in no face
        return !TTF_GlyphIsProvided32(faces_[entry.second.face].reference, static_cast<Uint32>(entry.first));
    });
}

const FontSet::Glyph& FontSet::GlyphOf(char32_t code) const {
    auto it = glyphs_.find(code);
    if (it != glyphs_.end()) return it->second;
    // A character no face has stays on face 0 and is measured there. The result is cached either
    // way, so the faces are asked once for each character.
    Glyph glyph{0, 0};
    for (std::size_t f = 0; f < faces_.size(); ++f)
        if (TTF_GlyphIsProvided32(faces_[f].reference, static_cast<Uint32>(code))) {
            glyph.face = f;
            break;
        }
    int minX, maxX, minY, maxY, advance = 0;
    if (!faces_.empty() &&
        TTF_GlyphMetrics32(faces_[glyph.face].reference, static_cast<Uint32>(code), &minX, &maxX, &minY, &maxY, &advance) == 0)
        glyph.advance = static_cast<float>(advance);
    return glyphs_.emplace(code, glyph).first->second;
}

std::size_t FontSet::FaceFor(char32_t code) const { return GlyphOf(code).face; }

float FontSet::Advance(char32_t code, float size) const {
    if (code == '\n') return 0;
    // An advance of 48 at the reference size of 64 becomes 24 at size 32.
    return GlyphOf(code).advance * size / ReferenceSize;
}

float FontSet::Ascent(float size) const {
    return faces_.empty() ? size : static_cast<float>(TTF_FontAscent(faces_[0].reference)) * size / ReferenceSize;
}

float FontSet::Descent(float size) const {
    // SDL_ttf gives the descent as a negative number below the baseline; the sign is turned so
    // that callers get a distance. Like the ascent, it comes from the first face alone, so it does
    // not vary with the characters in a line.
    return faces_.empty() ? 0 : static_cast<float>(-TTF_FontDescent(faces_[0].reference)) * size / ReferenceSize;
}

TTF_Font* FontSet::Font(std::size_t face, int pixelSize) {
    if (face >= faces_.size() || pixelSize < 1) return nullptr;
    Face& f = faces_[face];
    // drawnSize starts at 0 and pixelSize is at least 1, so an unopened face gets past this test.
    // For an unopenable one drawn is still null, which returns nullptr without another attempt or
    // warning.
    if (f.drawnSize == pixelSize || f.unopenable) return f.drawn;
    if (!f.drawn) f.drawn = TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index);
    else if (TTF_SetFontSize(f.drawn, pixelSize) != 0) {
        Log::Warning("cannot draw font {} at {} px: {}", f.file, pixelSize, TTF_GetError());
        // Forgetting the size makes the next call set it again, even when it asks for the size
        // that worked before.
        f.drawnSize = 0;
        return nullptr;
    }
    if (!f.drawn) {
        Log::Warning("cannot open font {} at {} px: {}", f.file, pixelSize, TTF_GetError());
        f.unopenable = true;
        return nullptr;
    }
    f.drawnSize = pixelSize;
    return f.drawn;
}

}  // namespace engine
