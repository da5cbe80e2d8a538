#include "engine/Graphics.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace Engine {

// Two triangles that tile an axis-aligned rectangle in one colour, the texture (if any) unrotated and unflipped
// on it: SDL copies or fills such a rectangle many times faster than its triangle rasteriser draws it.
struct AlignedQuad {
    SDL_FRect Target;
    SDL_Rect Source;
    Color32 Colour;
};

namespace {

bool IsOpaque(const Image& pixels) {
    const uint8_t* data = pixels.Data();
    for (size_t alpha = 3; alpha < static_cast<size_t>(pixels.Width()) * pixels.Height() * 4; alpha += 4)
        if (data[alpha] != 255)
            return false;
    return true;
}

// In the frame's own format where no alpha is needed: SDL then copies without converting each pixel.
SDL_Texture* CreateStatic(SDL_Renderer* renderer, const Image& pixels, bool opaque) {
    const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* native =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, pixels.Width(), pixels.Height());
    if (!native)
        return nullptr;
    // Converted a band of rows at a time, so a large picture needs no whole third copy beside itself and the
    // texture.
    constexpr int BandRows = 64;
    const int pitch = pixels.Width() * 4;
    std::vector<uint8_t> converted(static_cast<size_t>(pitch) * std::min(BandRows, pixels.Height()));
    for (int top = 0; top < pixels.Height(); top += BandRows) {
        const SDL_Rect band{0, top, pixels.Width(), std::min(BandRows, pixels.Height() - top)};
        SDL_ConvertPixels(band.w, band.h, SDL_PIXELFORMAT_RGBA32, pixels.Data() + static_cast<size_t>(top) * pitch,
                          pitch, format, converted.data(), pitch);
        SDL_UpdateTexture(native, &band, converted.data(), pitch);
    }
    return native;
}

// The longest run of rows whose every pixel is opaque, as [top, bottom).
std::pair<int, int> OpaqueRows(const Image& pixels) {
    std::pair<int, int> longest{0, 0};
    int runStart = 0;
    for (int y = 0; y <= pixels.Height(); ++y) {
        bool opaque = y < pixels.Height();
        for (int x = 0; opaque && x < pixels.Width(); ++x)
            opaque = pixels.Data()[(static_cast<size_t>(y) * pixels.Width() + x) * 4 + 3] == 255;
        if (opaque)
            continue;
        if (y - runStart > longest.second - longest.first)
            longest = {runStart, y};
        runStart = y + 1;
    }
    return longest;
}

SDL_Texture* CreateTarget(SDL_Renderer* renderer, const Texture& texture) {
    SDL_Texture* native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            texture.Width(), texture.Height());
    if (native) {
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, native);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, previous);
    }
    return native;
}

// Whole pixels and texels as SDL's software rasteriser takes the corners (truncated), so both draw the same
// pixels. trunc keeps far-off corners defined where a cast to int would not be.
float Whole(float coordinate) { return std::trunc(coordinate); }

// The texels under a rectangle whose corners (top-left, top-right, bottom-left, bottom-right) have these
// texture coordinates; none when the texture lies flipped, turned or skewed on it, or shows less than a texel.
std::optional<SDL_Rect> SourceRect(const Vector2 (&uvAt)[4], const Texture& texture) {
    const Vector2 topLeft = uvAt[0], topRight = uvAt[1], bottomLeft = uvAt[2], bottomRight = uvAt[3];
    if (topLeft.X != bottomLeft.X || topRight.X != bottomRight.X || topLeft.Y != topRight.Y ||
        bottomLeft.Y != bottomRight.Y)
        return std::nullopt;
    if (!(0 <= topLeft.X && topLeft.X < topRight.X && topRight.X <= 1) ||
        !(0 <= topLeft.Y && topLeft.Y < bottomLeft.Y && bottomLeft.Y <= 1))
        return std::nullopt;
    const float width = static_cast<float>(texture.Width()), height = static_cast<float>(texture.Height());
    const int left = static_cast<int>(topLeft.X * width), top = static_cast<int>(topLeft.Y * height);
    const SDL_Rect source{left, top, static_cast<int>(topRight.X * width) - left,
                          static_cast<int>(bottomLeft.Y * height) - top};
    if (source.w <= 0 || source.h <= 0)
        return std::nullopt;
    return source;
}

std::optional<AlignedQuad> FindAlignedQuad(std::span<const ScreenVertex> vertices, std::span<const int> six,
                                           const Texture* texture) {
    int corners[4];
    int count = 0;
    for (const int index : six) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size())
            return std::nullopt;
        if (std::find(corners, corners + count, index) != corners + count)
            continue;
        if (count == 4)
            return std::nullopt;
        corners[count++] = index;
    }
    // Four corners, two of them in both triangles (which then have three each).
    const auto first = six.first(3), second = six.last(3);
    const auto inBoth = [&](int index) {
        return std::find(first.begin(), first.end(), index) != first.end() &&
               std::find(second.begin(), second.end(), index) != second.end();
    };
    if (count != 4 || std::count_if(corners, corners + 4, inBoth) != 2)
        return std::nullopt;

    const ScreenVertex& any = vertices[corners[0]];
    float left = any.Position.X, right = left, top = any.Position.Y, bottom = top;
    for (const int index : corners) {
        left = std::min(left, vertices[index].Position.X);
        right = std::max(right, vertices[index].Position.X);
        top = std::min(top, vertices[index].Position.Y);
        bottom = std::max(bottom, vertices[index].Position.Y);
    }
    if (!(left < right && top < bottom))
        return std::nullopt;
    // Each corner's place (bit 0 right, bit 1 bottom) and texture coordinates; the shared corners must be
    // opposite, else the triangles overlap instead of tiling.
    Vector2 uvAt[4];
    int seen = 0, sharedPlaces = 0;
    for (const int index : corners) {
        const ScreenVertex& vertex = vertices[index];
        if (!(vertex.Colour == any.Colour))
            return std::nullopt;
        const bool atRight = vertex.Position.X == right, atBottom = vertex.Position.Y == bottom;
        if ((!atRight && vertex.Position.X != left) || (!atBottom && vertex.Position.Y != top))
            return std::nullopt;
        const int place = (atRight ? 1 : 0) | (atBottom ? 2 : 0);
        seen |= 1 << place;
        uvAt[place] = vertex.Uv;
        if (inBoth(index))
            sharedPlaces ^= place;
    }
    if (seen != 0b1111 || sharedPlaces != 0b11)
        return std::nullopt;

    AlignedQuad quad{{Whole(left), Whole(top), Whole(right) - Whole(left), Whole(bottom) - Whole(top)}, {}, any.Colour};
    if (!texture)
        return quad;
    const auto source = SourceRect(uvAt, *texture);
    if (!source)
        return std::nullopt;
    quad.Source = *source;
    return quad;
}

} // namespace

Graphics::Graphics(SDL_Renderer* renderer) : renderer(renderer) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void Graphics::Uploaded::Release() const {
    SDL_DestroyTexture(Native);
    for (const Prepared& copy : Copies)
        SDL_DestroyTexture(copy.Native);
}

Graphics::~Graphics() {
    SDL_SetRenderTarget(renderer, nullptr);
    for (auto& [key, entry] : uploaded)
        entry.Release();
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
    const Uploaded* native = nullptr;
    if (newTarget && !(native = Upload(newTarget)))
        return;
    target = std::move(newTarget);
    SDL_SetRenderTarget(renderer, native ? native->Native : nullptr);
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
    DrawRectangle(nullptr, nullptr, AlignedQuad{{area.X, area.Y, area.Width, area.Height}, {}, color});
}

void Graphics::DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& area,
                           Color32 tint) {
    Uploaded* native = Upload(texture);
    if (!native)
        return;
    const SDL_Rect from{static_cast<int>(std::lround(source.X)), static_cast<int>(std::lround(source.Y)),
                        static_cast<int>(std::lround(source.Width)), static_cast<int>(std::lround(source.Height))};
    DrawRectangle(texture.get(), native, AlignedQuad{{area.X, area.Y, area.Width, area.Height}, from, tint});
}

void Graphics::DrawGeometry(const std::shared_ptr<Texture>& texture, std::span<const ScreenVertex> vertices,
                            std::span<const int> indices) {
    Uploaded* native = nullptr;
    if (texture && !(native = Upload(texture)))
        return;
    // Quads go as rectangles; the triangles between them, in their order, through the rasteriser.
    size_t undrawn = 0;
    for (size_t first = 0; first + 6 <= indices.size();) {
        const auto quad = FindAlignedQuad(vertices, indices.subspan(first, 6), texture.get());
        if (!quad) {
            first += 3;
            continue;
        }
        DrawTriangles(native, vertices, indices.subspan(undrawn, first - undrawn));
        DrawRectangle(texture.get(), native, *quad);
        undrawn = first += 6;
    }
    DrawTriangles(native, vertices, indices.subspan(undrawn));
}

void Graphics::DrawTriangles(const Uploaded* texture, std::span<const ScreenVertex> vertices,
                             std::span<const int> indices) {
    if (indices.empty())
        return;
    // A rectangle may have left blending off; the colours come from the vertices alone.
    if (texture)
        SDL_SetTextureBlendMode(texture->Native, SDL_BLENDMODE_BLEND);
    else
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    static_assert(sizeof(ScreenVertex) == sizeof(SDL_Vertex) &&
                      offsetof(ScreenVertex, Colour) == offsetof(SDL_Vertex, color) &&
                      offsetof(ScreenVertex, Uv) == offsetof(SDL_Vertex, tex_coord),
                  "a screen vertex is laid out as SDL's");
    // One triangle a call: SDL's software renderer looks for rectangles in a call's pairs of triangles too, and
    // shows a texture turned a quarter on one as if flipped.
    for (size_t first = 0; first < indices.size(); first += 3)
        SDL_RenderGeometry(renderer, texture ? texture->Native : nullptr,
                           reinterpret_cast<const SDL_Vertex*>(vertices.data()), static_cast<int>(vertices.size()),
                           indices.data() + first, static_cast<int>(std::min<size_t>(3, indices.size() - first)));
}

void Graphics::DrawRectangle(const Texture* texture, Uploaded* native, const AlignedQuad& quad) {
    const Color32 colour = quad.Colour;
    // Blended, a rectangle of no opacity changes no pixel (an invisible button's area).
    if (colour.A == 0)
        return;
    // Blending an opaque pixel gives the pixel itself, at several times the cost.
    const SDL_BlendMode blend =
        colour.A == 255 && (!native || native->Opaque) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (!native) {
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_SetRenderDrawColor(renderer, colour.R, colour.G, colour.B, colour.A);
        SDL_RenderFillRectF(renderer, &quad.Target);
        return;
    }
    // A render texture changes under its copies: drawn as it is.
    if (software && texture->HasPixels()) {
        if (const Uploaded::Prepared* copy = PreparedCopy(*native, quad)) {
            DrawPrepared(*copy, quad, blend == SDL_BLENDMODE_BLEND);
            return;
        }
    }
    SDL_SetTextureColorMod(native->Native, colour.R, colour.G, colour.B);
    SDL_SetTextureAlphaMod(native->Native, colour.A);
    SDL_SetTextureBlendMode(native->Native, blend);
    SDL_RenderCopyF(renderer, native->Native, &quad.Source, &quad.Target);
}

void Graphics::DrawPrepared(const Uploaded::Prepared& copy, const AlignedQuad& quad, bool blended) {
    SDL_SetTextureColorMod(copy.Native, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy.Native, 255);
    // Above, within and below the opaque rows; a card blends only its rounded ends.
    const int height = static_cast<int>(quad.Target.h);
    const int bands[4] = {0, copy.OpaqueTop, copy.OpaqueBottom, height};
    for (int band = 0; band < 3; ++band) {
        const int top = bands[band], bottom = bands[band + 1];
        if (top == bottom)
            continue;
        SDL_SetTextureBlendMode(copy.Native, blended && band != 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const SDL_Rect source{0, top, static_cast<int>(quad.Target.w), bottom - top};
        const SDL_FRect target{quad.Target.x, quad.Target.y + static_cast<float>(top), quad.Target.w,
                               static_cast<float>(bottom - top)};
        SDL_RenderCopyF(renderer, copy.Native, &source, &target);
    }
}

const Graphics::Uploaded::Prepared* Graphics::PreparedCopy(Uploaded& native, const AlignedQuad& quad) {
    // A part drawn larger than a screen is scaled as it is drawn rather than kept.
    constexpr int LargestCopy = 2048;
    const int width = static_cast<int>(quad.Target.w), height = static_cast<int>(quad.Target.h);
    const SDL_Rect& source = quad.Source;
    const bool tinted = quad.Colour != Color32{255, 255, 255, 255};
    if ((!tinted && width == source.w && height == source.h) || width <= 0 || height <= 0 || width > LargestCopy ||
        height > LargestCopy)
        return nullptr;
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(native.Native, nullptr, nullptr, &textureWidth, &textureHeight);
    // A part reaching out of the picture is left to SDL, which clips it.
    if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > textureWidth ||
        source.y + source.h > textureHeight)
        return nullptr;
    const std::array<int, 6> placement{source.x, source.y, source.w, source.h, width, height};
    for (Uploaded::Prepared& copy : native.Copies)
        if (copy.Placement == placement && copy.Tint == quad.Colour) {
            copy.Used = true;
            return &copy;
        }
    const bool opaque = native.Opaque && quad.Colour.A == 255;
    SDL_Texture* made = SDL_CreateTexture(renderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (!made)
        return nullptr;
    // Scaled and tinted by SDL as it would draw the part, into the copy, then the target and its clip restored.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_SetRenderTarget(renderer, made);
    SDL_SetTextureColorMod(native.Native, quad.Colour.R, quad.Colour.G, quad.Colour.B);
    SDL_SetTextureAlphaMod(native.Native, quad.Colour.A);
    SDL_SetTextureBlendMode(native.Native, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, native.Native, &source, nullptr);
    std::pair<int, int> opaqueRows{0, height};
    if (!opaque) {
        Image pixels(width, height);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.Data(), width * 4);
        opaqueRows = OpaqueRows(pixels);
    }
    SDL_SetRenderTarget(renderer, previous);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    return &native.Copies.emplace_back(
        Uploaded::Prepared{placement, quad.Colour, made, opaqueRows.first, opaqueRows.second});
}

Image Graphics::ReadPixels() const {
    const int width = target ? target->Width() : Width();
    const int height = target ? target->Height() : Height();
    Image image(width, height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), width * 4);
    return image;
}

void Graphics::EndFrame() {
    for (auto entry = uploaded.begin(); entry != uploaded.end();) {
        Uploaded& native = entry->second;
        if (native.Owner.expired()) {
            native.Release();
            entry = uploaded.erase(entry);
            continue;
        }
        std::erase_if(native.Copies, [](Uploaded::Prepared& copy) {
            if (std::exchange(copy.Used, false))
                return false;
            SDL_DestroyTexture(copy.Native);
            return true;
        });
        ++entry;
    }
}

Graphics::Uploaded* Graphics::Upload(const std::shared_ptr<Texture>& texture) {
    auto found = uploaded.find(texture.get());
    // A freed texture's address can come back for a new one before EndFrame. Compared by owner, as locking the
    // weak pointer costs an atomic operation on every draw.
    const auto sameOwner = [&](const std::weak_ptr<Texture>& owner) {
        return !owner.owner_before(texture) && !texture.owner_before(owner);
    };
    if (found != uploaded.end() && !sameOwner(found->second.Owner)) {
        found->second.Release();
        uploaded.erase(found);
        found = uploaded.end();
    }
    if (found == uploaded.end()) {
        const Image* pixels = texture->Pixels();
        const bool opaque = pixels && IsOpaque(*pixels);
        SDL_Texture* native = pixels ? CreateStatic(renderer, *pixels, opaque) : CreateTarget(renderer, *texture);
        // The renderer's copy is the one drawn, and its scaled and tinted copies are made from it.
        texture->ReleasePixels();
        if (!native) {
            Log::Warning(std::string("A texture could not be made: ") + SDL_GetError());
            return nullptr;
        }
        found = uploaded.emplace(texture.get(), Uploaded{texture, native, opaque, {}}).first;
    }
    return &found->second;
}

} // namespace Engine
