#include "engine/Texture.h"

namespace Engine {

Texture::Texture(int width, int height, std::optional<Image> pixels)
    : width(width), height(height), pixels(std::move(pixels)) {}

std::shared_ptr<Texture> Texture::FromImage(Image image) {
    const int width = image.Width();
    const int height = image.Height();
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(image)));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path) {
    std::optional<Image> image = Image::Load(path);
    return image ? FromImage(std::move(*image)) : nullptr;
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    return std::shared_ptr<RenderTexture>(new RenderTexture(width, height));
}

} // namespace Engine
