#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontSet.h"
#include "engine/render/TextCache.h"
#include "engine/text/Utf.h"

namespace engine {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_FRect ToSdl(const ScreenRect& r) { return {r.min.x, r.min.y, r.size.x, r.size.y}; }

SDL_Rect ToSdlInt(const ScreenRect& r) {
    const int x0 = static_cast<int>(std::floor(r.min.x)), y0 = static_cast<int>(std::floor(r.min.y));
    const int x1 = static_cast<int>(std::ceil(r.Max().x)), y1 = static_cast<int>(std::ceil(r.Max().y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;   // offscreen target
    SDL_Renderer* renderer = nullptr;
    FontSet fonts;
    std::unique_ptr<TextCache> text;
    struct PictureTexture {
        std::weak_ptr<const Picture> picture;
        SDL_Texture* texture;
    };
    std::unordered_map<const Picture*, PictureTexture> pictures;
    std::vector<SDL_Rect> clips;
    DrawList last;
    bool haveLast = false;
    std::uint64_t framesDrawn = 0;

    ~Impl() {
        text.reset();
        for (auto& [p, t] : pictures) SDL_DestroyTexture(t.texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    bool MakeOffscreen(int width, int height) {
        if (surface && surface->w == width && surface->h == height) return true;
        text.reset();
        for (auto& [p, t] : pictures) SDL_DestroyTexture(t.texture);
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

    SDL_Texture* TextureOf(const std::shared_ptr<const Picture>& picture) {
        auto it = pictures.find(picture.get());
        if (it != pictures.end() && it->second.picture.lock() == picture) return it->second.texture;
        if (it != pictures.end()) {
            SDL_DestroyTexture(it->second.texture);
            pictures.erase(it);
        }
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 picture->Width(), picture->Height());
        if (!texture) return nullptr;
        SDL_UpdateTexture(texture, nullptr, picture->Pixels(), picture->Width() * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        pictures[picture.get()] = {picture, texture};
        return texture;
    }

    void DropExpiredPictures() {
        std::erase_if(pictures, [](auto& item) {
            if (!item.second.picture.expired()) return false;
            SDL_DestroyTexture(item.second.texture);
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
            if (!SDL_IntersectRect(&clip, &clips.back(), &both)) both = {clip.x, clip.y, 0, 0};
            clip = both;
        }
        clips.push_back(clip);
        SetClip();
    }

    void PopClip() {
        if (!clips.empty()) clips.pop_back();
        SetClip();
    }

    void Fill(const DrawCommand& c) {
        SDL_SetRenderDrawColor(renderer, Channel(c.color.r), Channel(c.color.g), Channel(c.color.b), Channel(c.color.a));
        const SDL_FRect r = ToSdl(c.rect);
        SDL_RenderFillRectF(renderer, &r);
    }

    void Tint(SDL_Texture* texture, const Color& color) {
        SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
        SDL_SetTextureAlphaMod(texture, Channel(color.a));
    }

    void DrawPicture(const DrawCommand& c) {
        SDL_Texture* texture = c.picture ? TextureOf(c.picture) : nullptr;
        if (!texture) return;
        Tint(texture, c.color);
        const SDL_Rect source = ToSdlInt(c.source);
        const SDL_FRect target = ToSdl(c.rect);
        SDL_RenderCopyF(renderer, texture, &source, &target);
    }

    // Splits the run where the face changes (spaces stay with their neighbours) and draws each part.
    void DrawText(const DrawCommand& c) {
        if (fonts.Empty()) return;
        const std::u32string codes = Utf8ToUtf32(c.text);
        float x = c.rect.min.x;
        std::size_t begin = 0;
        while (begin < codes.size()) {
            const std::size_t face = fonts.FaceFor(codes[begin]);
            std::size_t end = begin + 1;
            while (end < codes.size() && (codes[end] == ' ' || fonts.FaceFor(codes[end]) == face)) ++end;
            const TextCache::Piece& piece = text->Get(face, c.fontSize, Utf32ToUtf8(codes.substr(begin, end - begin)));
            if (piece.texture) {
                Tint(piece.texture, c.color);
                const SDL_FRect target{x, c.rect.min.y - static_cast<float>(piece.ascent), static_cast<float>(piece.width),
                                       static_cast<float>(piece.height)};
                SDL_RenderCopyF(renderer, piece.texture, nullptr, &target);
            }
            x += static_cast<float>(piece.width);
            begin = end;
        }
    }

    void Run(const DrawList& frame) {
        clips.clear();
        SetClip();
        const Color& bg = frame.background;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const DrawCommand& c : frame.commands) {
            switch (c.kind) {
            case DrawCommand::Kind::Fill: Fill(c); break;
            case DrawCommand::Kind::Picture: DrawPicture(c); break;
            case DrawCommand::Kind::Text: DrawText(c); break;
            case DrawCommand::Kind::PushClip: PushClip(c.rect); break;
            case DrawCommand::Kind::PopClip: PopClip(); break;
            }
        }
        SDL_RenderPresent(renderer);
        text->EndFrame();
        ++framesDrawn;
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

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

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen() {
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::make_unique<Impl>()));
}

void SdlRenderer::Draw(const DrawList& frame) {
    if (impl_->haveLast && frame == impl_->last) return;
    if (!impl_->window && !impl_->MakeOffscreen(std::max(1, frame.width), std::max(1, frame.height))) return;
    impl_->Run(frame);
    impl_->last = frame;
    impl_->haveLast = true;
    // Once the last frame holding a picture is replaced, nothing else may: its texture goes at once, so
    // stepping quickly through levels holds only the pictures on screen.
    impl_->DropExpiredPictures();
}

void SdlRenderer::Invalidate() { impl_->haveLast = false; }

Picture SdlRenderer::Capture() const {
    int width = 0, height = 0;
    if (!impl_->renderer || SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0) return {0, 0, {}};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) return {0, 0, {}};
    return {width, height, std::move(rgba)};
}

bool SdlRenderer::SavePng(const std::string& path) {
    Picture shot = Capture();
    SDL_Surface* surface = shot.Width() > 0 ? SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(shot.Pixels()), shot.Width(),
                                                                                  shot.Height(), 32, shot.Width() * 4, SDL_PIXELFORMAT_RGBA32)
                                            : nullptr;
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("cannot write screenshot {}: {}", path, surface ? SDL_GetError() : "nothing was drawn");
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

std::uint64_t SdlRenderer::FramesDrawn() const { return impl_->framesDrawn; }

std::size_t SdlRenderer::PictureTextures() const { return impl_->pictures.size(); }

std::uint64_t SdlRenderer::TextRenders() const { return impl_->text ? impl_->text->Renders() : 0; }

bool SdlRenderer::HasFonts() const { return !impl_->fonts.Empty(); }

}  // namespace engine
