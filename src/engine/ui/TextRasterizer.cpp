/*
 * Measures rich text and draws it into a white picture whose alpha is the glyph coverage. Faces
 * settles the fonts and line metrics, LayOut cuts the parsed runs into tokens and packs them into
 * lines of pieces, and SizeOf gives the picture's size. Measure stops there, while Rasterize goes
 * on through DrawPiece and Blit. Both share the layout code, so a change to it moves the measured
 * size and the drawn text together.
 */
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

// Counts calls to Rasterize, including those that return an empty image.
int64_t rasterizations = 0;

// A stretch of one line with a single MonospaceEm. X is its distance in pixels from the line's
// start, before alignment.
struct Piece {
    std::string Text;
    float MonospaceEm;
    float X;
};

struct Line {
    std::vector<Piece> Pieces;
    float Width = 0;
};

// The code point at text[at], moving at past it.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The UTF-8 lead byte tells the length, and the mask keeps its payload bits. For E3 81 82 the
    // length is 3, the lead gives 3, and the next two bytes make it 0xC1 and then 0x3042.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && at + k < text.size(); ++k)
        point = (point << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    // Moves by the full length even when the text ends inside the sequence, so at can pass
    // text.size(); callers must loop with < rather than !=.
    at += length;
    return point;
}

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t at = 0; at < text.size();)
        points.push_back(NextCodePoint(text, at));
    return points;
}

// Chinese and Japanese put no spaces between words: a line may break beside any of their characters.
bool BreaksAnywhere(char32_t point) {
    return (point >= 0x2E80 && point <= 0x9FFF) || (point >= 0xF900 && point <= 0xFAFF) ||
           (point >= 0xFF00 && point <= 0xFFEF);
}

// Closing marks stay at the end of the line before.
bool StartsNoLine(char32_t point) {
    static constexpr std::u32string_view Closing =
        U"、。，．！？：；」』）】〉》〕ーぁぃぅぇぉっゃゅょァィゥェォッャュョ・…!?,.:;)]";
    return Closing.find(point) != std::u32string_view::npos;
}

// The label's font at one size and the fallback font that draws the glyphs it lacks, on one baseline.
struct Faces {
    TTF_Font* Main = nullptr;
    // Null when its file is missing: the main font then shows its box for those glyphs.
    TTF_Font* Fallback = nullptr;
    int Ascent = 0;
    int LineSkip = 0;

    // Main can be null afterwards, with both metrics 0, so Measure and Rasterize check it before
    // laying anything out.
    Faces(const Font& font, int pixelSize, std::string_view text) : Main(font.AtSize(pixelSize)) {
        if (!Main)
            return;
        Ascent = TTF_FontAscent(Main);
        LineSkip = TTF_FontLineSkip(Main);
        TTF_Font* fallback = Font::Fallback(&font == Font::Bold().get())->AtSize(pixelSize);
        if (!fallback)
            return;
        for (size_t at = 0; at < text.size();) {
            const char32_t point = NextCodePoint(text, at);
            // The fallback is taken up only when the text needs it, so other labels keep the main
            // font's line height. One such character is enough, as the metrics below do not depend
            // on which it is.
            if (!TTF_GlyphIsProvided32(Main, point) && TTF_GlyphIsProvided32(fallback, point)) {
                // The fallback's taller glyphs get room above and below the main font's.
                Fallback = fallback;
                Ascent = std::max(Ascent, TTF_FontAscent(fallback));
                // SDL_ttf gives descents as negative numbers. With ascents 20 and 24 and descents
                // -5 and -7, Ascent becomes 24, descent 7 and LineSkip at least 31.
                const int descent = std::max(-TTF_FontDescent(Main), -TTF_FontDescent(fallback));
                LineSkip = std::max({LineSkip, TTF_FontLineSkip(fallback), Ascent + descent});
                return;
            }
        }
    }

    TTF_Font* For(char32_t point) const {
        return Fallback && !TTF_GlyphIsProvided32(Main, point) && TTF_GlyphIsProvided32(Fallback, point) ? Fallback
                                                                                                         : Main;
    }

    // Calls visit(face, run) for each stretch of text drawn by one font.
    template <class Visit>
    void ForEachRun(std::string_view text, Visit&& visit) const {
        size_t start = 0;
        TTF_Font* current = Main;
        for (size_t at = 0; at < text.size();) {
            const size_t here = at;
            TTF_Font* face = For(NextCodePoint(text, at));
            // Without here > start, text that opens with a fallback character would first visit an
            // empty run.
            if (face != current && here > start) {
                visit(current, text.substr(start, here - start));
                start = here;
            }
            current = face;
        }
        if (start < text.size())
            visit(current, text.substr(start));
    }
};

float WidthOf(const Faces& faces, std::string_view text, float monospaceEm, int pixelSize) {
    // Counts code points, not bytes: two characters at 0.6 em and size 20 take 24 pixels.
    if (monospaceEm > 0)
        return static_cast<float>(CodePoints(text).size()) * monospaceEm * pixelSize;
    int total = 0;
    faces.ForEachRun(text, [&total](TTF_Font* face, std::string_view run) {
        int width = 0;
        // The run is copied because SDL_ttf needs a terminated string and a string_view need not
        // end in one.
        TTF_SizeUTF8(face, std::string(run).c_str(), &width, nullptr);
        total += width;
    });
    return static_cast<float>(total);
}

// Words, runs of spaces and line breaks, each kept whole; Chinese and Japanese characters are words of their own.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    char32_t previous = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t here = at;
        const char32_t point = NextCodePoint(text, at);
        // A line break splits on both sides, so it is a token of its own, which LayOut's
        // comparison with "\n" relies on. "ab  c\n\nd" gives "ab", two spaces, "c", two separate
        // breaks and "d". A closing mark sticks to the character before it: "日本。" gives "日" and
        // "本。".
        const bool split =
            here > start &&
            (point == '\n' || previous == '\n' || (point == ' ') != (previous == ' ') ||
             ((BreaksAnywhere(point) || BreaksAnywhere(previous)) && point != ' ' && !StartsNoLine(point)));
        if (split) {
            tokens.push_back(text.substr(start, here - start));
            start = here;
        }
        previous = point;
    }
    if (start < text.size())
        tokens.push_back(text.substr(start));
    return tokens;
}

std::vector<Line> LayOut(std::string_view richText, const Faces& faces, int pixelSize, float wrapWidth) {
    // One line exists from the start, so lines.back() is valid for the first token.
    std::vector<Line> lines(1);
    for (const TextRun& run : ParseRichText(richText)) {
        for (const std::string_view token : Tokens(run.Text)) {
            if (token == "\n") {
                lines.emplace_back();
                continue;
            }
            const bool space = token.front() == ' ';
            const float width = WidthOf(faces, token, run.MonospaceEm, pixelSize);
            Line* line = &lines.back();
            // With wrapWidth 100, a 40 pixel word after 70 pixels starts a new line. A line
            // without pieces takes any word, so one wider than wrapWidth overflows instead of
            // leaving an empty line above it. Spaces never cause a wrap, and a wrapWidth of 0 or
            // less turns wrapping off.
            if (!space && wrapWidth > 0 && !line->Pieces.empty() && line->Width + width > wrapWidth) {
                line = &lines.emplace_back();
            }
            // Spaces at the start of a later line are dropped, after a wrap or a line break alike;
            // the first line keeps its indent.
            if (space && line->Pieces.empty() && lines.size() > 1)
                continue;
            // Neighbouring tokens of equal spacing share a piece. A new piece takes the line's
            // width as its X, so the width must grow only afterwards.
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
    // A failed render arrives as null and draws nothing. Any other surface is freed here, so the
    // caller must read what it needs, such as glyph->w, before the call.
    if (!rendered)
        return;
    // In this format alpha is the top byte of each 32-bit pixel, which the shift by 24 below
    // relies on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
        return;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const int row = top + y;
        if (row < 0 || row >= image.Height())
            continue;
        // The pitch counts bytes and may exceed the width times four, so the row is found on a
        // byte pointer before the cast.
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

Vector2 SizeOf(const std::vector<Line>& lines, const Faces& faces) {
    float width = 0;
    for (const Line& line : lines)
        width = std::max(width, line.Width);
    // Monospaced lines can have fractional widths; rounding up keeps the last partial pixel
    // column.
    return {std::ceil(width), static_cast<float>(lines.size() * faces.LineSkip)};
}

// Each glyph's picture holds its font's ascent above the baseline; the line's baseline lies Ascent below top.
void DrawPiece(const Piece& piece, const Faces& faces, int pixelSize, Image& image, int left, int top) {
    const SDL_Color white{255, 255, 255, 255};
    // A font with ascent 20 in a line with Ascent 24 starts 4 pixels lower, which puts both
    // baselines on the same row.
    const auto topOf = [&](TTF_Font* face) { return top + faces.Ascent - TTF_FontAscent(face); };
    if (piece.MonospaceEm <= 0) {
        int x = left;
        faces.ForEachRun(piece.Text, [&](TTF_Font* face, std::string_view run) {
            const std::string text(run);
            int width = 0;
            TTF_SizeUTF8(face, text.c_str(), &width, nullptr);
            Blit(TTF_RenderUTF8_Blended(face, text.c_str(), white), image, x, topOf(face));
            // Advances by the same measure that WidthOf used, so the drawn runs match the layout.
            x += width;
        });
        return;
    }
    const float cell = piece.MonospaceEm * pixelSize;
    float x = static_cast<float>(left);
    for (const char32_t point : CodePoints(piece.Text)) {
        TTF_Font* face = faces.For(point);
        SDL_Surface* glyph = TTF_RenderGlyph32_Blended(face, point, white);
        const int width = glyph ? glyph->w : 0;
        // Centres the glyph in its cell: 8 pixels in a cell of 12 start 2 in. A glyph wider than
        // the cell spills over both sides. Rounding applies to the drawn position only, while x
        // keeps its fraction, so errors do not add up along the line.
        Blit(glyph, image, static_cast<int>(std::round(x + (cell - width) / 2)), topOf(face));
        x += cell;
    }
}

} // namespace

Vector2 TextRasterizer::Measure(std::string_view richText, const Font& font, int pixelSize, float wrapWidth) {
    const Faces faces(font, pixelSize, richText);
    if (!faces.Main || richText.empty())
        return {};
    return SizeOf(LayOut(richText, faces, pixelSize, wrapWidth), faces);
}

Image TextRasterizer::Rasterize(std::string_view richText, const Font& font, int pixelSize, float wrapWidth,
                                float alignment) {
    ++rasterizations;
    const Faces faces(font, pixelSize, richText);
    if (!faces.Main || richText.empty())
        return {};
    const std::vector<Line> lines = LayOut(richText, faces, pixelSize, wrapWidth);
    const Vector2 size = SizeOf(lines, faces);
    // Text made only of tags or line breaks has no width and gives an empty image.
    if (size.X <= 0 || size.Y <= 0)
        return {};
    // The colour is white from the start because Blit writes nothing but alpha.
    Image image(static_cast<int>(size.X), static_cast<int>(size.Y), {255, 255, 255, 0});
    for (size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        // Alignment is the share of the free space put on the left: a 60 pixel line in a 100 pixel
        // picture at 0.5 shifts by 20.
        const float shift = std::round((size.X - line.Width) * alignment);
        for (const Piece& piece : line.Pieces)
            DrawPiece(piece, faces, pixelSize, image, static_cast<int>(shift + piece.X),
                      static_cast<int>(row) * faces.LineSkip);
    }
    return image;
}

int64_t TextRasterizer::Rasterizations() { return rasterizations; }

} // namespace Engine::UI
