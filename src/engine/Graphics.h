#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Rect.h"
#include "engine/Texture.h"
#include "engine/Vector.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

struct AlignedQuad;

// A vertex in target pixels from the top-left corner; texture coordinates from the texture's top-left corner.
struct ScreenVertex {
    Vector2 Position;
    Color32 Colour;
    Vector2 Uv;
};

// Draws triangles into the frame or a render texture. Both backends draw through it, so the window and the
// headless frame show the same pixels. The cameras draw the world through it; whatever draws over the world in
// screen space (the interface) draws through it afterwards.
class Graphics {
public:
    // The renderer stays the backend's.
    explicit Graphics(SDL_Renderer* renderer);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The frame in pixels.
    int Width() const;
    int Height() const;

    // Later drawing goes into target, or into the frame when null.
    void SetTarget(std::shared_ptr<RenderTexture> target);
    void Clear(Color32 color);
    // Later drawing stays inside area (target pixels from the top-left corner), or anywhere when none; a new
    // target starts unclipped.
    void SetClipRect(std::optional<Rect> area);
    // Axis-aligned quads, as an interface is made of, drawn faster than as triangles (areas in target pixels
    // from the top-left corner): a blended rectangle of one colour, and the part source (texture pixels from
    // the top-left corner) of a texture stretched over area and tinted.
    void FillRect(const Rect& area, Color32 color);
    void DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& area, Color32 tint);
    // Alpha-blended triangles, each three indices one triangle; untextured (vertex colours only) when texture
    // is null. Two triangles in a row that make an upright rectangle of one colour, whatever their order, are
    // copied as a rectangle, many times faster.
    void DrawGeometry(const std::shared_ptr<Texture>& texture, std::span<const ScreenVertex> vertices,
                      std::span<const int> indices);
    // The current target's pixels.
    Image ReadPixels() const;

    // Once the frame is shown: frees the renderer's copies of textures that nothing holds any more, and the
    // prepared copies that this frame did not draw.
    void EndFrame();

private:
    struct Uploaded {
        std::weak_ptr<Texture> Owner;
        SDL_Texture* Native = nullptr;
        // Every pixel fully opaque: drawn without blending unless made see-through.
        bool Opaque = false;
        // The software renderer scales and tints many times slower than it copies, and a scene draws the same
        // parts of its pictures at the same sizes frame after frame: a part drawn scaled or tinted keeps a copy
        // made at that size with that tint for as long as it is drawn every frame.
        struct Prepared {
            // The part's left, top, width and height in texture pixels, then the width and height drawn.
            std::array<int, 6> Placement{};
            Color32 Tint;
            SDL_Texture* Native = nullptr;
            // The longest run of rows opaque all across, [top, bottom): copied rather than blended.
            int OpaqueTop = 0;
            int OpaqueBottom = 0;
            bool Used = true;
        };
        std::vector<Prepared> Copies;

        void Release() const;
    };

    // The renderer's copy of texture, made on first use; null (with a warning) when SDL cannot make it.
    Uploaded* Upload(const std::shared_ptr<Texture>& texture);
    void DrawTriangles(const Uploaded* texture, std::span<const ScreenVertex> vertices, std::span<const int> indices);
    void DrawRectangle(const Texture* texture, Uploaded* native, const AlignedQuad& quad);
    // The renderer's own copy of the quad's part of the texture at the quad's size and tint, drawn by SDL;
    // null when the part is drawn as it is, or no copy can be made.
    const Uploaded::Prepared* PreparedCopy(Uploaded& native, const AlignedQuad& quad);
    void DrawPrepared(const Uploaded::Prepared& copy, const AlignedQuad& quad, bool blended);

    SDL_Renderer* renderer;
    bool software = false;
    std::shared_ptr<RenderTexture> target;
    std::unordered_map<const Texture*, Uploaded> uploaded;
};

} // namespace Engine
