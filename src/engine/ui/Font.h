#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

struct _TTF_Font;

namespace Engine::UI {

// A TrueType font file, opened once per pixel size that text is drawn at.
class Font {
public:
    // emboldened: drawn heavier than the file's own weight, for a family without a bold file.
    explicit Font(std::filesystem::path path, bool emboldened = false)
        : path(std::move(path)), emboldened(emboldened) {}
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans, regular and bold, as the system's fonts-dejavu-core installs them.
    static std::shared_ptr<const Font> Default();
    static std::shared_ptr<const Font> Bold();
    // WenQuanYi Micro Hei (fonts-wqy-microhei): text draws the Chinese, Japanese and Korean glyphs that its own
    // font lacks with it, emboldened beside bold text.
    static std::shared_ptr<const Font> Fallback(bool bold = false);
    // The font a term names: "DejaVuSans" or "DejaVuSans-Bold"; null for any other name.
    static std::shared_ptr<const Font> FromAsset(std::string_view name);

    const std::filesystem::path& Path() const { return path; }
    // Null (with a warning, once) when the file cannot be opened.
    _TTF_Font* AtSize(int pixelSize) const;
    // Whether the font has a glyph of its own for the code point (false when the file cannot be opened).
    bool Provides(char32_t point) const;

private:
    std::filesystem::path path;
    bool emboldened = false;
    mutable std::map<int, _TTF_Font*> sizes;
    mutable bool warned = false;
};

} // namespace Engine::UI
