/*
 * Opens font files through SDL_ttf when a size is first asked for and keeps each opened size until
 * the Font is destroyed. The shared fonts are created on first use and live until the program
 * ends. Opening and coverage checks both go through AtSize, which also starts the library.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>
#include <string>

#include "engine/Log.h"

namespace Engine::UI {
namespace {

constexpr const char* FontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* FallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Glyph coverage is the same at every size.
constexpr int CoverageSize = 16;

// The library is started once, at the first call, and a failure is remembered and not retried.
bool Initialised() {
    static const bool initialised = TTF_Init() == 0;
    return initialised;
}

} // namespace

Font::~Font() {
    for (const auto& [size, font] : sizes)
        if (font)
            TTF_CloseFont(font);
}

std::shared_ptr<const Font> Font::Default() {
    static const auto font = std::make_shared<const Font>(std::string(FontFolder) + "DejaVuSans.ttf");
    return font;
}

std::shared_ptr<const Font> Font::Bold() {
    static const auto font = std::make_shared<const Font>(std::string(FontFolder) + "DejaVuSans-Bold.ttf");
    return font;
}

std::shared_ptr<const Font> Font::Fallback(bool bold) {
    // Two separate objects, because the bold style is set on the opened font itself and each Font
    // keeps its own opened sizes.
    static const auto regular = std::make_shared<const Font>(FallbackFile);
    static const auto emboldened = std::make_shared<const Font>(FallbackFile, true);
    return bold ? emboldened : regular;
}

std::shared_ptr<const Font> Font::FromAsset(std::string_view name) {
    if (name == "DejaVuSans")
        return Default();
    if (name == "DejaVuSans-Bold")
        return Bold();
    return nullptr;
}

TTF_Font* Font::AtSize(int pixelSize) const {
    if (const auto found = sizes.find(pixelSize); found != sizes.end())
        return found->second;
    TTF_Font* font = Initialised() ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (font && emboldened)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // One warning per Font, however many sizes fail.
    if (!font && !warned) {
        warned = true;
        Log::Warning("The font " + path.string() + " could not be opened: " + TTF_GetError());
    }
    // A null is stored too, so a size that failed is not tried again at every call.
    sizes.emplace(pixelSize, font);
    return font;
}

bool Font::Provides(char32_t point) const {
    TTF_Font* font = AtSize(CoverageSize);
    return font && TTF_GlyphIsProvided32(font, point);
}

} // namespace Engine::UI
