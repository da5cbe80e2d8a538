#include "engine/ui/TextRasterizer.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace Engine::UI {
namespace {

int64_t rasterizations = 0;

struct Piece {
    std::string Text;
    float MonospaceEm;
    float X;
};

struct Line {
    std::vector<Piece> Pieces;
    float Width = 0;
};

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

float WidthOf(TTF_Font* font, std::string_view text, float monospaceEm, int pixelSize) {
    if (monospaceEm > 0)
        return static_cast<float>(CodePoints(text).size()) * monospaceEm * pixelSize;
    int width = 0;
    TTF_SizeUTF8(font, std::string(text).c_str(), &width, nullptr);
    return static_cast<float>(width);
}

// Words, runs of spaces and line breaks, each kept whole.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start + 1;
        if (text[start] != '\n') {
            const bool space = text[start] == ' ';
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == space)
                ++end;
        }
        tokens.push_back(text.substr(start, end - start));
        start = end;
    }
    return tokens;
}

std::vector<Line> LayOut(std::string_view richText, TTF_Font* font, int pixelSize, float wrapWidth) {
    std::vector<Line> lines(1);
    for (const TextRun& run : ParseRichText(richText)) {
        for (const std::string_view token : Tokens(run.Text)) {
            if (token == "\n") {
                lines.emplace_back();
                continue;
            }
            const bool space = token.front() == ' ';
            const float width = WidthOf(font, token, run.MonospaceEm, pixelSize);
            Line* line = &lines.back();
            if (!space && wrapWidth > 0 && !line->Pieces.empty() && line->Width + width > wrapWidth) {
                line = &lines.emplace_back();
            }
            if (space && line->Pieces.empty() && lines.size() > 1)
                continue;
            if (!line->Pieces.empty() && line->Pieces.back().MonospaceEm == run.MonospaceEm)
                line->Pieces.back().Text += token;
            else
                line->Pieces.push_back({std::string(token), run.MonospaceEm, line->Width});
            line->Width += width;
        }
    }
    return lines;
}

// Lays glyph coverage into the picture's alpha, keeping the larger where glyphs overlap.
void Blit(SDL_Surface* rendered, Image& image, int left, int top) {
    if (!rendered)
        return;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
        return;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const int row = top + y;
        if (row < 0 || row >= image.Height())
            continue;
        const auto* source =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const int column = left + x;
            if (column < 0 || column >= image.Width())
                continue;
            uint8_t& alpha = image.Data()[(row * image.Width() + column) * 4 + 3];
            alpha = std::max(alpha, static_cast<uint8_t>(source[x] >> 24));
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

Vector2 SizeOf(const std::vector<Line>& lines, TTF_Font* font) {
    float width = 0;
    for (const Line& line : lines)
        width = std::max(width, line.Width);
    return {std::ceil(width), static_cast<float>(lines.size() * TTF_FontLineSkip(font))};
}

} // namespace

Vector2 TextRasterizer::Measure(std::string_view richText, const Font& font, int pixelSize, float wrapWidth) {
    TTF_Font* native = font.AtSize(pixelSize);
    if (!native || richText.empty())
        return {};
    return SizeOf(LayOut(richText, native, pixelSize, wrapWidth), native);
}

Image TextRasterizer::Rasterize(std::string_view richText, const Font& font, int pixelSize, float wrapWidth,
                                float alignment) {
    ++rasterizations;
    TTF_Font* native = font.AtSize(pixelSize);
    if (!native || richText.empty())
        return {};
    const std::vector<Line> lines = LayOut(richText, native, pixelSize, wrapWidth);
    const Vector2 size = SizeOf(lines, native);
    if (size.X <= 0 || size.Y <= 0)
        return {};
    Image image(static_cast<int>(size.X), static_cast<int>(size.Y), {255, 255, 255, 0});
    const SDL_Color white{255, 255, 255, 255};
    const int lineSkip = TTF_FontLineSkip(native);
    for (size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        const int top = static_cast<int>(row) * lineSkip;
        const float shift = std::round((size.X - line.Width) * alignment);
        for (const Piece& piece : line.Pieces) {
            const int left = static_cast<int>(shift + piece.X);
            if (piece.MonospaceEm <= 0) {
                Blit(TTF_RenderUTF8_Blended(native, piece.Text.c_str(), white), image, left, top);
                continue;
            }
            const float cell = piece.MonospaceEm * pixelSize;
            float x = static_cast<float>(left);
            for (const char32_t point : CodePoints(piece.Text)) {
                SDL_Surface* glyph = TTF_RenderGlyph32_Blended(native, point, white);
                const int width = glyph ? glyph->w : 0;
                Blit(glyph, image, static_cast<int>(std::round(x + (cell - width) / 2)), top);
                x += cell;
            }
        }
    }
    return image;
}

int64_t TextRasterizer::Rasterizations() { return rasterizations; }

} // namespace Engine::UI
