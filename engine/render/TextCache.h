#pragma once
// TextCache: rendered text pieces kept as textures, per font face, pixel size and text, so text that
// did not change costs a lookup per frame. SDL_ttf's own glyph cache is far too small for a screen of
// hanzi. Pieces are rendered in their colour (tinting a texture as it is drawn is the software
// renderer's slowest path); pieces not drawn for a while are dropped.
#include <cstdint>
#include <string>
#include <unordered_map>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;

namespace engine {

class FontSet;

class TextCache {
public:
    struct Piece {
        SDL_Texture* texture = nullptr;  // glyphs in the piece's colour on transparent
        int width = 0;
        int height = 0;
        int ascent = 0;  // baseline's distance from the texture's top
    };

    TextCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Rgb {
        unsigned char r = 255, g = 255, b = 255;
    };
    // The piece for this text in one face and colour; rendered on first use. A null texture: nothing
    // to draw.
    const Piece& Get(std::size_t face, int pixelSize, const std::string& utf8, Rgb color);
    void EndFrame();                                    // drops pieces unused for MaxIdleFrames
    std::uint64_t Renders() const { return renders_; }  // pieces rendered so far

    static constexpr std::uint64_t MaxIdleFrames = 300;

private:
    struct Entry {
        Piece piece;
        std::uint64_t lastUsed;
    };

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    std::unordered_map<std::string, Entry> pieces_;
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
};

}  // namespace engine
