#include "engine/Graphics.h"

#include <SDL.h>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/Log.h"

namespace Engine {
namespace {

SDL_Texture* CreateNative(SDL_Renderer* renderer, const Texture& texture) {
    SDL_Texture* native = nullptr;
    if (const Image* pixels = texture.Pixels()) {
        native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                   texture.Height());
        if (native)
            SDL_UpdateTexture(native, nullptr, pixels->Data(), texture.Width() * 4);
    } else {
        native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, texture.Width(),
                                   texture.Height());
        if (native) {
            SDL_Texture* previous = SDL_GetRenderTarget(renderer);
            SDL_SetRenderTarget(renderer, native);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            SDL_SetRenderTarget(renderer, previous);
        }
    }
    if (!native) {
        Log::Warning(std::string("A texture could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    return native;
}

} // namespace

Graphics::Graphics(SDL_Renderer* renderer) : renderer(renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

Graphics::~Graphics() {
    SDL_SetRenderTarget(renderer, nullptr);
    for (const auto& [key, entry] : uploaded)
        SDL_DestroyTexture(entry.Native);
}

int Graphics::Width() const {
    int width = 0;
    SDL_GetRendererOutputSize(renderer, &width, nullptr);
    return width;
}

int Graphics::Height() const {
    int height = 0;
    SDL_GetRendererOutputSize(renderer, nullptr, &height);
    return height;
}

void Graphics::SetTarget(std::shared_ptr<RenderTexture> newTarget) {
    SDL_Texture* native = nullptr;
    if (newTarget && !(native = Native(newTarget)))
        return;
    target = std::move(newTarget);
    SDL_SetRenderTarget(renderer, native);
    SDL_RenderSetClipRect(renderer, nullptr);
}

void Graphics::SetClipRect(std::optional<Rect> area) {
    if (!area) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect pixels{static_cast<int>(std::lround(area->X)), static_cast<int>(std::lround(area->Y)),
                          static_cast<int>(std::lround(area->Width)), static_cast<int>(std::lround(area->Height))};
    SDL_RenderSetClipRect(renderer, &pixels);
}

void Graphics::Clear(Color32 color) {
    SDL_SetRenderDrawColor(renderer, color.R, color.G, color.B, color.A);
    SDL_RenderClear(renderer);
}

void Graphics::FillRect(const Rect& area, Color32 color) {
    const SDL_FRect pixels{area.X, area.Y, area.Width, area.Height};
    SDL_SetRenderDrawColor(renderer, color.R, color.G, color.B, color.A);
    // An opaque colour replaces what lies below, the same as blending it would, but much faster.
    if (color.A == 255)
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer, &pixels);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Graphics::DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& area,
                           Color32 tint) {
    SDL_Texture* native = Native(texture);
    if (!native)
        return;
    const SDL_Rect from{static_cast<int>(std::lround(source.X)), static_cast<int>(std::lround(source.Y)),
                        static_cast<int>(std::lround(source.Width)), static_cast<int>(std::lround(source.Height))};
    const SDL_FRect to{area.X, area.Y, area.Width, area.Height};
    SDL_SetTextureColorMod(native, tint.R, tint.G, tint.B);
    SDL_SetTextureAlphaMod(native, tint.A);
    SDL_RenderCopyF(renderer, native, &from, &to);
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
}

void Graphics::DrawGeometry(const std::shared_ptr<Texture>& texture, std::span<const ScreenVertex> vertices,
                            std::span<const int> indices) {
    SDL_Texture* native = nullptr;
    if (texture && !(native = Native(texture)))
        return;
    static_assert(sizeof(ScreenVertex) == sizeof(SDL_Vertex) &&
                      offsetof(ScreenVertex, Colour) == offsetof(SDL_Vertex, color) &&
                      offsetof(ScreenVertex, Uv) == offsetof(SDL_Vertex, tex_coord),
                  "a screen vertex is laid out as SDL's");
    SDL_RenderGeometry(renderer, native, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

Image Graphics::ReadPixels() const {
    const int width = target ? target->Width() : Width();
    const int height = target ? target->Height() : Height();
    Image image(width, height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), width * 4);
    return image;
}

void Graphics::EndFrame() {
    std::erase_if(uploaded, [](const auto& entry) {
        if (!entry.second.Owner.expired())
            return false;
        SDL_DestroyTexture(entry.second.Native);
        return true;
    });
}

SDL_Texture* Graphics::Native(const std::shared_ptr<Texture>& texture) {
    auto found = uploaded.find(texture.get());
    // A freed texture's address can come back for a new one before EndFrame.
    if (found != uploaded.end() && found->second.Owner.lock() != texture) {
        SDL_DestroyTexture(found->second.Native);
        uploaded.erase(found);
        found = uploaded.end();
    }
    if (found == uploaded.end()) {
        SDL_Texture* native = CreateNative(renderer, *texture);
        if (!native)
            return nullptr;
        found = uploaded.emplace(texture.get(), Uploaded{texture, native}).first;
    }
    return found->second.Native;
}

} // namespace Engine
