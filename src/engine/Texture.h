#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Image.h"

namespace Engine {

// A picture the renderer can draw from. Shared by whatever shows it (sprites, meshes, the frame being drawn),
// so it lives as long as anything still shows it; the renderer frees its own copy after the frame in which
// the last owner let go.
class Texture {
public:
    static std::shared_ptr<Texture> FromImage(Image image);
    // Null (with a warning) when the file is missing or no picture.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& path);

    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    // The pixels; none for a render texture, whose pixels live in the renderer.
    const Image* Pixels() const { return pixels ? &*pixels : nullptr; }

protected:
    Texture(int width, int height, std::optional<Image> pixels);

private:
    int width;
    int height;
    std::optional<Image> pixels;
};

// A texture that cameras draw into (see Camera::TargetTexture); its pixels start transparent black.
class RenderTexture final : public Texture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height);

private:
    RenderTexture(int width, int height) : Texture(width, height, std::nullopt) {}
};

} // namespace Engine
