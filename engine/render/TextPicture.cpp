/*
 * Builds a line of text as one RGBA picture. The text is split into runs by font face, each run is
 * rendered to its own surface, and the surfaces are then copied side by side onto a shared
 * baseline. Only the coverage of the rendered glyphs is used; the colour is put in during the
 * copy.
 */
#include "engine/render/TextPicture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/render/FontSet.h"
#include "engine/text/Utf.h"

namespace engine {
namespace {

// One run of the line in one face, as RGBA rows with its baseline `ascent` rows down.
struct Run {
    SDL_Surface* surface;
    int ascent;
};

// Clamps first, so the cast cannot overflow, then rounds to nearest: 0.5 gives 128 and 1.5 gives
// 255.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.f, 1.f) * 255.f + 0.5f); }

// The caller owns the returned surfaces and must free them. A run that cannot be rendered is left
// out, so the runs after it move left.
std::vector<Run> DrawRuns(FontSet& fonts, const std::u32string& codes, int pixelSize) {
    std::vector<Run> runs;
    for (std::size_t begin = 0; begin < codes.size();) {
        const std::size_t face = fonts.FaceFor(codes[begin]);
        // A space stays in the current run whatever face it maps to, so words in one face are not
        // split at each gap.
        std::size_t end = begin + 1;
        while (end < codes.size() && (codes[end] == ' ' || fonts.FaceFor(codes[end]) == face)) ++end;
        TTF_Font* font = fonts.Font(face, pixelSize);
        SDL_Surface* drawn = font ? TTF_RenderUTF8_Blended(font, Utf32ToUtf8(codes.substr(begin, end - begin)).c_str(), SDL_Color{255, 255, 255, 255})
                                  : nullptr;
        // RGBA32 means the byte order R, G, B, A on any machine, which the copy in Line relies on
        // to find alpha at byte 3.
        SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(drawn);
        if (rgba) runs.push_back({rgba, TTF_FontAscent(font)});
        begin = end;
    }
    return runs;
}

}  // namespace

std::optional<Picture> TextPicture::Line(const std::string& utf8, int pixelSize, Color color) {
    FontSet* fonts = FontSet::Active();
    if (!fonts || utf8.empty()) return std::nullopt;
    const std::vector<Run> runs = DrawRuns(*fonts, Utf8ToUtf32(utf8), pixelSize);
    int width = 0, ascent = 0, descent = 0;
    for (const Run& run : runs) {
        width += run.surface->w;
        ascent = std::max(ascent, run.ascent);
        // Ascent and descent are maximised separately. Runs with ascent 20, height 26 and ascent
        // 18, height 28 need 20 + 10 = 30 rows, and the second starts at row 2.
        descent = std::max(descent, run.surface->h - run.ascent);
    }
    const int height = ascent + descent;
    std::optional<Picture> line;
    if (width > 0 && height > 0) {
        // The glyphs' coverage is in the alpha channel; the colour is the line's.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        int x = 0;
        for (const Run& run : runs) {
            SDL_LockSurface(run.surface);
            const int top = ascent - run.ascent;
            for (int y = 0; y < run.surface->h; ++y) {
                // Rows are stepped by pitch, since a surface row may be longer than its pixels.
                const auto* source = static_cast<const std::uint8_t*>(run.surface->pixels) + static_cast<std::ptrdiff_t>(y) * run.surface->pitch;
                std::uint8_t* target = rgba.data() + (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
                for (int i = 0; i < run.surface->w; ++i, target += 4) {
                    const float coverage = static_cast<float>(source[i * 4 + 3]) / 255.f;
                    target[0] = Channel(color.r);
                    target[1] = Channel(color.g);
                    target[2] = Channel(color.b);
                    target[3] = Channel(coverage * color.a);
                }
            }
            SDL_UnlockSurface(run.surface);
            x += run.surface->w;
        }
        line.emplace(width, height, std::move(rgba));
    }
    for (const Run& run : runs) SDL_FreeSurface(run.surface);
    return line;
}

}  // namespace engine
