#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Image.h"

namespace Engine {

// A picture the renderer can draw from. Shared by whatever shows it (sprites, meshes, the frame being drawn),
// so it lives as long as anything still shows it; the renderer frees its own copy after the frame in which
// the last owner let go.
class Texture {
public:
    using Decoder = std::function<std::optional<Image>()>;

    static std::shared_ptr<Texture> FromImage(Image image);
    // A picture of a known size decoded on first use, and again when wanted after ReleasePixels. A decode that
    // fails then (or gives another size) shows the texture transparent, with a warning.
    static std::shared_ptr<Texture> Deferred(int width, int height, Decoder decode);
    // The picture asset of that name, the generated fast form preferred over PNG, deferred when its header
    // tells the size; null when it is missing or no picture.
    static std::shared_ptr<Texture> FromAsset(std::string_view name);
    // Null (with a warning) when the file is missing or no picture.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& path);

    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    // False for a render texture, whose pixels live in the renderer.
    bool HasPixels() const { return pixels || decode; }
    // The pixels, decoded now if deferred; none for a render texture.
    const Image* Pixels() const;
    // Frees the pixels of a deferred texture once the renderer holds its own copy; others keep theirs.
    void ReleasePixels() const;

protected:
    Texture(int width, int height, std::optional<Image> pixels, Decoder decode = {});

private:
    int width;
    int height;
    mutable std::optional<Image> pixels;
    Decoder decode;
};

// A texture that cameras draw into (see Camera::TargetTexture); its pixels start transparent black.
class RenderTexture final : public Texture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height);

private:
    RenderTexture(int width, int height) : Texture(width, height, std::nullopt) {}
};

} // namespace Engine
