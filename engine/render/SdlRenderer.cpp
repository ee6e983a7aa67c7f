#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontSet.h"
#include "engine/render/PictureScaler.h"
#include "engine/render/PngFile.h"
#include "engine/render/TextCache.h"
#include "engine/text/Utf.h"

namespace engine {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

#ifdef __EMSCRIPTEN__
constexpr bool ScalesOnThreads = false;  // the browser build has no threads
#else
constexpr bool ScalesOnThreads = true;
#endif

// The pixels whose centres the rectangle covers: each edge rounded to the nearest pixel boundary.
SDL_Rect Snapped(const ScreenRect& r) {
    const int x0 = static_cast<int>(std::lround(r.min.x)), y0 = static_cast<int>(std::lround(r.min.y));
    return {x0, y0, static_cast<int>(std::lround(r.Max().x)) - x0, static_cast<int>(std::lround(r.Max().y)) - y0};
}

// Rounds outwards so that partly covered pixels are included: 10.2 to 20.5 becomes 10 to 21, width
// 11. A negative size becomes 0.
SDL_Rect ToSdlInt(const ScreenRect& r) {
    const int x0 = static_cast<int>(std::floor(r.min.x)), y0 = static_cast<int>(std::floor(r.min.y));
    const int x1 = static_cast<int>(std::ceil(r.Max().x)), y1 = static_cast<int>(std::ceil(r.Max().y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    SDL_Renderer* renderer = nullptr;
    FontSet fonts;
    std::unique_ptr<TextCache> text;
    // A part of a picture resampled and tinted once to the size and colour it is drawn at, so that it
    // is copied, not scaled and tinted, every frame (both are slow paths of the software renderer).
    struct ScaledTexture {
        ScreenRect source;
        int width, height;
        std::array<std::uint8_t, 3> tint;
        SDL_Texture* texture;
    };
    // A large untinted resampling runs on a thread of its own; until it is done the picture is left
    // out (a frame or two, see StandIn), and the frame is drawn again when it is. Drawing it scaled by the renderer
    // meanwhile would need the whole picture as a texture: megabytes cleared and copied on the frame
    // it first shows, for a picture that is hardly ever drawn at its own size.
    struct PendingScale {
        ScreenRect source;
        int width, height;
        std::future<std::vector<std::uint8_t>> pixels;
    };
    struct PictureTexture {
        std::weak_ptr<const Picture> picture;
        SDL_Texture* texture;               // the picture at its own size, made when first drawn so
        bool opaque;                        // every pixel fully opaque: copied without blending when not faded
        std::vector<ScaledTexture> scaled;  // the latest first
        std::vector<PendingScale> pending;
    };
    static constexpr std::size_t ScaledSizesKept = 8;    // a nine-sliced picture alone draws five parts scaled
    static constexpr long AsyncScalePixels = 256 * 256;  // smaller ones are quicker done at once
    static constexpr long StandInPixels = 512 * 512;     // see StandIn
    static constexpr float UniformPartPixels = 64;       // see UniformPart

    static void Release(const PictureTexture& t) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        for (auto& s : t.scaled) SDL_DestroyTexture(s.texture);
    }
    std::unordered_map<const Picture*, PictureTexture> pictures;
    std::vector<SDL_Rect> clips;
    DrawList last;
    bool haveLast = false;
    std::uint64_t framesDrawn = 0;

    // The text cache and picture textures go before the renderer they were made with, and the
    // renderer before the surface it draws into. The window is not destroyed here; it stays its
    // creator's.
    ~Impl() {
        text.reset();
        for (auto& [p, t] : pictures) Release(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    bool MakeOffscreen(int width, int height) {
        if (surface && surface->w == width && surface->h == height) return true;
        // A new size needs a new surface and renderer. Textures cannot move to another renderer,
        // so all are released here and made again on demand.
        text.reset();
        for (auto& [p, t] : pictures) Release(t);
        pictures.clear();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) {
            Log::Error("cannot make an offscreen surface of {}x{}: {}", width, height, SDL_GetError());
            return false;
        }
        text = std::make_unique<TextCache>(renderer, fonts);
        return true;
    }

    PictureTexture* TextureOf(const std::shared_ptr<const Picture>& picture) {
        auto it = pictures.find(picture.get());
        if (it != pictures.end() && it->second.picture.lock() == picture) return &it->second;
        if (it != pictures.end()) {
            Release(it->second);
            pictures.erase(it);
        }
        const std::size_t bytes = static_cast<std::size_t>(picture->Width()) * static_cast<std::size_t>(picture->Height()) * 4;
        bool opaque = true;
        for (std::size_t i = 3; i < bytes && opaque; i += 4) opaque = picture->Pixels()[i] == 255;
        return &(pictures[picture.get()] = {picture, nullptr, opaque, {}, {}});
    }

    SDL_Texture* OwnSizeTexture(PictureTexture& t, const Picture& picture) {
        if (t.texture) return t.texture;
        t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.Width(), picture.Height());
        if (t.texture) SDL_UpdateTexture(t.texture, nullptr, picture.Pixels(), picture.Width() * 4);
        return t.texture;
    }

    void DropExpiredPictures() {
        std::erase_if(pictures, [](auto& item) {
            if (!item.second.picture.expired()) return false;
            Release(item.second);
            return true;
        });
    }

    void SetClip() {
        if (clips.empty()) SDL_RenderSetClipRect(renderer, nullptr);
        else SDL_RenderSetClipRect(renderer, &clips.back());
    }

    void PushClip(const ScreenRect& r) {
        SDL_Rect clip = ToSdlInt(r);
        if (!clips.empty()) {
            SDL_Rect both;
            // Without an overlap an empty clip is still pushed, so that the matching PopClip
            // removes this one and not its parent.
            if (!SDL_IntersectRect(&clip, &clips.back(), &both)) both = {clip.x, clip.y, 0, 0};
            clip = both;
        }
        clips.push_back(clip);
        SetClip();
    }

    // A pop on an empty stack only resets the clip. In a partial redraw the bottom entry is the
    // redraw area, so a frame's pushes and pops have to balance or drawing would escape it.
    void PopClip() {
        if (!clips.empty()) clips.pop_back();
        SetClip();
    }

    // An opaque fill is a plain fill: blending it pixel by pixel costs far more for the same result.
    void Fill(const DrawCommand& c) {
        const Uint8 alpha = Channel(c.color.a);
        // Each edge rounded on its own: a fractional origin and size would otherwise lose the last
        // row (a seam between two fills that meet).
        const SDL_Rect r = Snapped(c.rect);
        if (alpha < 255 && BlendFill(r, {Channel(c.color.r), Channel(c.color.g), Channel(c.color.b), alpha})) return;
        SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, Channel(c.color.r), Channel(c.color.g), Channel(c.color.b), alpha);
        SDL_RenderFillRect(renderer, &r);
    }

    // A translucent fill blended straight into the target's pixels with the software renderer's own
    // integer arithmetic (the same bytes), a row at a time the compiler vectorises: SDL's pixel by
    // pixel loop made a panel's screen-wide mask cost milliseconds. False where the target is not
    // 32-bit RGB, which SDL then blends.
    bool BlendFill(SDL_Rect area, SDL_Color colour) {
        SDL_RenderFlush(renderer);  // what SDL has queued lands first (and a resized window's surface is the new one)
        SDL_Surface* target = window ? SDL_GetWindowSurface(window) : surface;
        if (!target || SDL_MUSTLOCK(target)) return false;
        const Uint32 format = target->format->format;
        if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
        const SDL_Rect bounds{0, 0, target->w, target->h};
        if (!SDL_IntersectRect(&area, &bounds, &area)) return true;
        if (!clips.empty() && !SDL_IntersectRect(&area, &clips.back(), &area)) return true;
        const Uint32 a = colour.a, keep = 255u - a;
        // Each channel's new value by its old one, placed in the pixel: four lookups a pixel.
        std::array<std::array<Uint32, 256>, 4> to{};
        const Uint32 added[4] = {colour.b * a / 255u, colour.g * a / 255u, colour.r * a / 255u, a};
        const int channels = format == SDL_PIXELFORMAT_ARGB8888 ? 4 : 3;  // the other's top byte stays 0
        for (int k = 0; k < channels; ++k)
            for (Uint32 v = 0; v < 256; ++v) to[static_cast<std::size_t>(k)][v] = (v * keep / 255u + added[k]) << (8 * k);
        for (int y = area.y; y < area.y + area.h; ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch) + area.x;
            for (int x = 0; x < area.w; ++x) {
                const Uint32 d = row[x];
                row[x] = to[0][d & 0xFFu] | to[1][(d >> 8) & 0xFFu] | to[2][(d >> 16) & 0xFFu] | to[3][d >> 24];
            }
        }
        return true;
    }

    // The texture for the source part at this size and tint: the picture itself at its own size and
    // untinted, else a resampled copy made on first use (a large untinted one on a thread: nothing
    // until it is done).
    SDL_Texture* SizedTexture(PictureTexture& t, const std::shared_ptr<const Picture>& picture, const ScreenRect& source, int width,
                              int height, const std::array<std::uint8_t, 3>& tint) {
        const bool untinted = tint[0] == 255 && tint[1] == 255 && tint[2] == 255;
        if (untinted && static_cast<float>(width) == source.size.x && static_cast<float>(height) == source.size.y)
            return OwnSizeTexture(t, *picture);
        auto found = std::find_if(t.scaled.begin(), t.scaled.end(), [&](const ScaledTexture& s) {
            return s.source == source && s.width == width && s.height == height && s.tint == tint;
        });
        if (found != t.scaled.end()) return found->texture;
        if (untinted && static_cast<long>(width) * height >= AsyncScalePixels && ScalesOnThreads) {
            auto job = std::find_if(t.pending.begin(), t.pending.end(), [&](const PendingScale& p) {
                return p.source == source && p.width == width && p.height == height;
            });
            if (job == t.pending.end()) {
                t.pending.push_back({source, width, height, std::async(std::launch::async, [picture, source, width, height] {
                                         static constexpr std::uint8_t White[3] = {255, 255, 255};
                                         return PictureScaler::Scale(*picture, source, width, height, White);
                                     })});
                return StandIn(t, *picture, source);
            }
            if (job->pixels.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return StandIn(t, *picture, source);
            const auto pixels = job->pixels.get();
            t.pending.erase(job);
            return KeepScaled(t, source, width, height, tint, pixels);
        }
        return KeepScaled(t, source, width, height, tint, PictureScaler::Scale(*picture, source, width, height, tint.data()));
    }

    // While a resampling runs, what the renderer scales instead: the latest untinted copy of the same
    // part at another size (a picture growing or a window resized stays in sight), else a small
    // picture itself; nothing for a large one.
    SDL_Texture* StandIn(PictureTexture& t, const Picture& picture, const ScreenRect& source) {
        const auto found = std::find_if(t.scaled.begin(), t.scaled.end(), [&](const ScaledTexture& s) {
            return s.source == source && s.tint == std::array<std::uint8_t, 3>{255, 255, 255};
        });
        if (found != t.scaled.end()) return found->texture;
        return static_cast<long>(picture.Width()) * picture.Height() <= StandInPixels ? OwnSizeTexture(t, picture) : nullptr;
    }

    // The colour of a part of at most a few pixels, all alike (the middle of a nine-sliced box), which
    // is drawn as a fill however large: no resampled copy of megabytes for one colour.
    static std::optional<SDL_Color> UniformPart(const Picture& picture, const ScreenRect& source) {
        const auto whole = [](float v) { return std::floor(v) == v; };
        if (source.size.x * source.size.y > UniformPartPixels || !whole(source.min.x) || !whole(source.min.y) ||
            !whole(source.size.x) || !whole(source.size.y) || source.min.x < 0 || source.min.y < 0 ||
            source.Max().x > static_cast<float>(picture.Width()) || source.Max().y > static_cast<float>(picture.Height()))
            return std::nullopt;
        const auto x0 = static_cast<std::size_t>(source.min.x), y0 = static_cast<std::size_t>(source.min.y);
        const auto w = static_cast<std::size_t>(source.size.x), h = static_cast<std::size_t>(source.size.y);
        const auto pw = static_cast<std::size_t>(picture.Width());
        const std::uint8_t* first = picture.Pixels() + (y0 * pw + x0) * 4;
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x)
                if (!std::equal(first, first + 4, picture.Pixels() + ((y0 + y) * pw + x0 + x) * 4)) return std::nullopt;
        return SDL_Color{first[0], first[1], first[2], first[3]};
    }

    SDL_Texture* KeepScaled(PictureTexture& t, const ScreenRect& source, int width, int height, const std::array<std::uint8_t, 3>& tint,
                            const std::vector<std::uint8_t>& pixels) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!texture) return nullptr;
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        if (t.scaled.size() >= ScaledSizesKept) {
            SDL_DestroyTexture(t.scaled.back().texture);
            t.scaled.pop_back();
        }
        t.scaled.insert(t.scaled.begin(), {source, width, height, tint, texture});
        return texture;
    }

    // Whether a resampling thread has finished (the frame must then be drawn again), or, when `wait`,
    // whether there were any, each waited for.
    bool ScalesDone(bool wait) {
        bool any = false;
        for (auto& [p, t] : pictures)
            for (PendingScale& job : t.pending) {
                if (wait) job.pixels.wait();
                any = any || job.pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            }
        return any;
    }

    void DrawPicture(const DrawCommand& c) {
        PictureTexture* t = c.picture ? TextureOf(c.picture) : nullptr;
        if (!t) return;
        const SDL_Rect target = Snapped(c.rect);
        if (target.w <= 0 || target.h <= 0) return;
        const ScreenRect source = c.source;
        if (const auto colour = UniformPart(*c.picture, source)) {
            // As the texture is tinted and faded: each channel times the command's, rounded.
            const auto tinted = [](Uint8 channel, float by) { return static_cast<Uint8>((channel * Channel(by) + 127) / 255); };
            const Uint8 alpha = tinted(colour->a, c.color.a);
            SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, tinted(colour->r, c.color.r), tinted(colour->g, c.color.g), tinted(colour->b, c.color.b), alpha);
            SDL_RenderFillRect(renderer, &target);
            return;
        }
        SDL_Texture* texture = SizedTexture(*t, c.picture, source, target.w, target.h,
                                            {Channel(c.color.r), Channel(c.color.g), Channel(c.color.b)});
        if (!texture) return;
        SDL_SetTextureAlphaMod(texture, Channel(c.color.a));
        const bool blends = !t->opaque || Channel(c.color.a) < 255;
        SDL_SetTextureBlendMode(texture, blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const SDL_Rect whole{0, 0, target.w, target.h};
        const SDL_Rect part = ToSdlInt(source);
        SDL_RenderCopy(renderer, texture, texture == t->texture ? &part : &whole, &target);
    }

    // Splits the run where the face changes (spaces stay with their neighbours) and hands each part,
    // with the place its texture goes, to `use`.
    template <class Use>
    void ForEachTextPiece(const DrawCommand& c, Use&& use) {
        if (fonts.Empty()) return;
        // Works on whole code points, so a run is never cut inside a UTF-8 sequence.
        const std::u32string codes = Utf8ToUtf32(c.text);
        float x = c.rect.min.x;
        std::size_t begin = 0;
        while (begin < codes.size()) {
            // The first character sets the face for the run. If face 0 lacks only ǎ, "hǎo 好"
            // splits into "h", "ǎ" and "o 好".
            const std::size_t face = fonts.FaceFor(codes[begin]);
            std::size_t end = begin + 1;
            while (end < codes.size() && (codes[end] == ' ' || fonts.FaceFor(codes[end]) == face)) ++end;
            const TextCache::Piece& piece = text->Get(face, c.fontSize, Utf32ToUtf8(codes.substr(begin, end - begin)),
                                                      {Channel(c.color.r), Channel(c.color.g), Channel(c.color.b)});
            // The command gives the baseline, while a texture is placed by its top: baseline 100
            // with ascent 30 puts the top at 70.
            const SDL_FRect target{x, c.rect.min.y - static_cast<float>(piece.ascent), static_cast<float>(piece.width),
                                   static_cast<float>(piece.height)};
            use(piece, target);
            // Moves on by the piece's width even when it has no texture, so the following text
            // keeps its place.
            x += static_cast<float>(piece.width);
            begin = end;
        }
    }

    void DrawText(const DrawCommand& c) {
        ForEachTextPiece(c, [&](const TextCache::Piece& piece, const SDL_FRect& target) {
            if (!piece.texture) return;
            SDL_SetTextureAlphaMod(piece.texture, Channel(c.color.a));  // the colour is in the piece already
            SDL_RenderCopyF(renderer, piece.texture, nullptr, &target);
        });
    }

    // The pixels a command may touch (a clip: all it encloses); empty for the end of a clip.
    SDL_Rect Bounds(const DrawCommand& c) {
        if (c.kind == DrawCommand::Kind::PopClip) return {0, 0, 0, 0};
        if (c.kind != DrawCommand::Kind::Text) return ToSdlInt(c.rect);
        // SDL_UnionRect ignores an empty rectangle, so starting from zero size does not pull the
        // origin into the result.
        SDL_Rect all{0, 0, 0, 0};
        ForEachTextPiece(c, [&](const TextCache::Piece&, const SDL_FRect& target) {
            const SDL_Rect piece = ToSdlInt(ScreenRect{{target.x, target.y}, {target.w, target.h}});
            SDL_UnionRect(&all, &piece, &all);
        });
        return all;
    }

    // What differs between the last frame and this one: the commands between their common start and
    // common end, in either frame. Nothing when the frames are equal. Once it covers half the frame
    // (which is then drawn whole) the rest is not looked at: a text's bounds take its layout.
    SDL_Rect Changed(const DrawList& frame) {
        const auto& a = last.commands;
        const auto& b = frame.commands;
        std::size_t head = 0;
        while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
        std::size_t tail = 0;
        while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
        SDL_Rect dirty{0, 0, 0, 0};
        for (const auto* list : {&a, &b})
            for (std::size_t i = head; i + tail < list->size(); ++i) {
                const SDL_Rect r = Bounds((*list)[i]);
                if (r.w > 0 && r.h > 0) SDL_UnionRect(&dirty, &r, &dirty);
                if (!IsPartial(dirty, frame)) return dirty;
            }
        return dirty;
    }

    // Whether only `dirty` is drawn again: when it is under half the frame.
    static bool IsPartial(const SDL_Rect& dirty, const DrawList& frame) {
        return 2 * static_cast<long>(dirty.w) * dirty.h < static_cast<long>(frame.width) * frame.height;
    }

    // The frame's first command is an opaque fill over all of it.
    static bool CoversFrame(const DrawList& frame) {
        if (frame.commands.empty()) return false;
        const DrawCommand& c = frame.commands.front();
        const SDL_Rect r = ToSdlInt(c.rect);
        // Being the first command, it runs before any PushClip could cut it down.
        return c.kind == DrawCommand::Kind::Fill && Channel(c.color.a) == 255 && r.x <= 0 && r.y <= 0 &&
               r.x + r.w >= frame.width && r.y + r.h >= frame.height;
    }

    // Draws the frame inside `area` only (all of it without one): the background, then every command
    // that reaches into the area, clipped to it.
    void Run(const DrawList& frame, const SDL_Rect* area) {
        clips.clear();
        if (area) clips.push_back(*area);
        SetClip();
        const Color& bg = frame.background;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
        if (area) SDL_RenderFillRect(renderer, area);
        else if (!CoversFrame(frame)) SDL_RenderClear(renderer);  // an opaque page over it all: no need
        for (const DrawCommand& c : frame.commands) {
            if (area && c.kind != DrawCommand::Kind::PushClip && c.kind != DrawCommand::Kind::PopClip) {
                const SDL_Rect r = Bounds(c);
                if (!SDL_HasIntersection(&r, area)) continue;
            }
            switch (c.kind) {
            case DrawCommand::Kind::Fill: Fill(c); break;
            case DrawCommand::Kind::Picture: DrawPicture(c); break;
            case DrawCommand::Kind::Text: DrawText(c); break;
            case DrawCommand::Kind::PushClip: PushClip(c.rect); break;
            case DrawCommand::Kind::PopClip: PopClip(); break;
            }
        }
        Show(area);
        text->EndFrame();
        ++framesDrawn;
    }

    // The drawn frame to the window. In a browser only the area drawn goes to the page's canvas
    // (web/pre.js), made opaque here (the window's pixels leave their fourth byte unused), so the
    // page only copies rows: SDL's own present copies the whole window pixel by pixel in script,
    // most of a frame's cost there.
    void Show([[maybe_unused]] const SDL_Rect* area) {
#ifdef __EMSCRIPTEN__
        SDL_Surface* target = window ? SDL_GetWindowSurface(window) : nullptr;
        if (target && target->format->format == SDL_PIXELFORMAT_XBGR8888 && SDL_RenderFlush(renderer) == 0) {
            const SDL_Rect whole{0, 0, target->w, target->h};
            SDL_Rect shown;
            if (!SDL_IntersectRect(area ? area : &whole, &whole, &shown)) return;
            for (int y = shown.y; y < shown.y + shown.h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch);
                for (int x = shown.x; x < shown.x + shown.w; ++x) row[x] |= 0xff000000u;
            }
            EM_ASM({ Module.tandlePresent($0, $1, $2, $3, $4, $5, $6, $7); }, target->pixels, target->pitch, target->w, target->h, shown.x,
                   shown.y, shown.w, shown.h);
            return;
        }
#endif
        SDL_RenderPresent(renderer);
    }

    // Waits for the resampling threads and draws the last frame again with their pictures.
    void FinishScales() {
        if (haveLast && ScalesDone(true)) Run(last, nullptr);
    }

    // Commands that changed but touch no pixel (empty text, zero-size fills): nothing to draw.
    void PresentUnchanged() { text->EndFrame(); }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
SdlRenderer::~SdlRenderer() = default;

// Gives nullptr, after a log line, when SDL cannot make the renderer. The window is only borrowed
// and must outlive the result.
std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        Log::Error("cannot draw into the window: {}", SDL_GetError());
        return nullptr;
    }
    impl->text = std::make_unique<TextCache>(impl->renderer, impl->fonts);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

// Nothing is allocated for drawing until the first Draw, which knows the size; before that Capture
// gives an empty picture and SavePng fails.
std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen() {
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::make_unique<Impl>()));
}

// Only what changed since the last frame is drawn again, unless that is most of the screen.
void SdlRenderer::Draw(const DrawList& frame) {
    Impl& impl = *impl_;
    if (impl.ScalesDone(false)) impl.haveLast = false;  // a resampled picture to draw in place of the coarse one
    const bool sameCanvas = impl.haveLast && frame.width == impl.last.width && frame.height == impl.last.height &&
                            frame.background == impl.last.background;
    if (sameCanvas && frame.commands == impl.last.commands) return;
    if (!impl.window && !impl.MakeOffscreen(std::max(1, frame.width), std::max(1, frame.height))) return;
    std::optional<SDL_Rect> dirty;
    if (sameCanvas) dirty = impl.Changed(frame);
    const bool partial = dirty && Impl::IsPartial(*dirty, frame);
    if (dirty && dirty->w <= 0) impl.PresentUnchanged();
    else impl.Run(frame, partial ? &*dirty : nullptr);
    impl.last = frame;
    impl.haveLast = true;
    // Once the last frame holding a picture is replaced, nothing else may: its texture goes at once, so
    // stepping quickly through levels holds only the pictures on screen.
    impl.DropExpiredPictures();
}

// Only the flag is cleared. The old list stays, and keeps its pictures alive, until the next Draw
// replaces it with a full redraw.
void SdlRenderer::Invalidate() { impl_->haveLast = false; }

Picture SdlRenderer::Capture() const {
    impl_->FinishScales();  // what is captured is what the frame settles to, whatever the threads' timing
    int width = 0, height = 0;
    if (!impl_->renderer || SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0) return {0, 0, {}};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) return {0, 0, {}};
    return {width, height, std::move(rgba)};
}

// Read off the screen a band of rows at a time as the encoder asks: no copy of the whole frame.
bool SdlRenderer::SavePng(const std::string& path) {
    impl_->FinishScales();  // what is written is what the frame settles to, whatever the threads' timing
    int width = 0, height = 0;
    std::string error;
    if (!impl_->renderer || SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0) error = "nothing was drawn";
    const auto readRows = [&](int first, int count, std::uint8_t* rgba) {
        const SDL_Rect band{0, first, width, count};
        return SDL_RenderReadPixels(impl_->renderer, &band, SDL_PIXELFORMAT_RGBA32, rgba, width * 4) == 0;
    };
    const bool ok = error.empty() && PngFile::Write(width, height, readRows, path, error);
    if (!ok) Log::Error("cannot write screenshot {}: {}", path, error);
    return ok;
}

// Counts runs that painted something anew; equal frames, and changes that touch no pixel, are left
// out.
std::uint64_t SdlRenderer::FramesDrawn() const { return impl_->framesDrawn; }

std::size_t SdlRenderer::PictureTextures() const { return impl_->pictures.size(); }

// Asks the current text cache, which MakeOffscreen replaces at each new size; 0 while there is
// none.
std::uint64_t SdlRenderer::TextRenders() const { return impl_->text ? impl_->text->Renders() : 0; }

bool SdlRenderer::HasFonts() const { return !impl_->fonts.Empty(); }

}  // namespace engine
