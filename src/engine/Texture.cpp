/*
 * Makes textures either from pixels already in memory or from a size and a decoder that supplies
 * the pixels on demand. An asset whose header gives its size takes the second way, so finding it
 * reads a few bytes only. Pixels fills the cache and ReleasePixels empties it, after which the
 * next Pixels call decodes again.
 */
#include "engine/Texture.h"

#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine {
namespace {

constexpr std::string_view PictureExtensions[] = {".pixels", ".png"};

std::optional<Image::Size> ReadSize(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    char header[Image::HeaderBytes] = {};
    file.read(header, sizeof header);
    // Only the bytes actually read are passed on: a short file gives a shorter span, a file that
    // did not open an empty one.
    return Image::ReadSize(std::as_bytes(std::span(header, static_cast<size_t>(file.gcount()))));
}

} // namespace

Texture::Texture(int width, int height, std::optional<Image> pixels, Decoder decode)
    : width(width), height(height), pixels(std::move(pixels)), decode(std::move(decode)) {}

std::shared_ptr<Texture> Texture::FromImage(Image image) {
    // The size is read before the image is moved into the constructor.
    const int width = image.Width();
    const int height = image.Height();
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(image)));
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, Decoder decode) {
    return std::shared_ptr<Texture>(new Texture(width, height, std::nullopt, std::move(decode)));
}

std::shared_ptr<Texture> Texture::FromAsset(std::string_view name) {
    const auto path = Resources::Find(name, PictureExtensions);
    if (!path)
        return nullptr;
    if (const auto size = ReadSize(*path))
        return Deferred(size->Width, size->Height, [path = *path] { return Image::Load(path); });
    // A format whose header we do not read: decoded now, so a sprite is only made for a picture.
    std::optional<Image> image = Image::Load(*path);
    return image ? FromImage(std::move(*image)) : nullptr;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path) {
    std::optional<Image> image = Image::Load(path);
    return image ? FromImage(std::move(*image)) : nullptr;
}

const Image* Texture::Pixels() const {
    if (!pixels && decode) {
        pixels = decode();
        // The size promised at creation is kept: if 64 by 32 was announced and the decoder returns
        // 64 by 64, a transparent 64 by 32 picture takes its place. It is cached like a good one,
        // so decoding is not tried again until ReleasePixels.
        if (!pixels || pixels->Width() != width || pixels->Height() != height) {
            Log::Warning("A picture could not be decoded again; it shows transparent");
            pixels = Image(width, height, Color32{0, 0, 0, 0});
        }
    }
    return pixels ? &*pixels : nullptr;
}

void Texture::ReleasePixels() const {
    // Without a decoder the pixels could not be brought back, so they stay.
    if (decode)
        pixels.reset();
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    return std::shared_ptr<RenderTexture>(new RenderTexture(width, height));
}

} // namespace Engine
