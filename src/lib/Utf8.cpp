/*
 * Checks UTF-8 and converts between it and UTF-16 without ever failing: what cannot be converted
 * is replaced and the work goes on. Validation and the conversion to UTF-16 share DecodeOne, so
 * they agree on what is malformed. The way back joins surrogate pairs itself and writes bytes
 * through AppendUtf8.
 */
#include "lib/Utf8.h"

#include <cstdint>

namespace Lib {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one code point at text[index], advancing index; Replacement (one byte consumed) when malformed.
char32_t DecodeOne(std::string_view text, size_t& index, bool& valid) {
    // The caller must make sure that index is inside the text.
    const auto lead = static_cast<uint8_t>(text[index]);
    valid = true;
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    int length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    // The high bits of the lead byte give the length, and the rest start the code point. The
    // minimum is the smallest code point that needs this length, kept to detect overlong forms
    // below.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        valid = false;
        ++index;
        return Replacement;
    }
    // A sequence cut off by the end gives up only its lead byte, so the bytes left are judged one
    // by one: E2 82 at the end yields two replacements.
    if (index + length > text.size()) {
        valid = false;
        ++index;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto continuation = static_cast<uint8_t>(text[index + i]);
        // Only the lead byte is skipped, so a good character after it survives: C3 41 becomes
        // U+FFFD and "A".
        if ((continuation & 0xC0) != 0x80) {
            valid = false;
            ++index;
            return Replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (continuation & 0x3F);
    }
    // C0 80, for example, decodes to 0, which is below the two-byte minimum 0x80.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        valid = false;
        ++index;
        return Replacement;
    }
    index += length;
    return codePoint;
}

// Does not check for surrogates or values past U+10FFFF; the caller below passes neither.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    size_t index = 0;
    bool valid = true;
    while (index < text.size()) {
        DecodeOne(text, index, valid);
        // The flag is tested rather than the result, since a correctly encoded U+FFFD is valid
        // text.
        if (!valid)
            return false;
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    size_t index = 0;
    bool valid = true;
    while (index < text.size()) {
        const char32_t codePoint = DecodeOne(text, index, valid);
        if (codePoint >= 0x10000) {
            // U+1F600 leaves the offset 0xF600, whose upper ten bits give D83D and lower ten DE00.
            const char32_t offset = codePoint - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(codePoint));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low surrogate has been used up with the high one and must not be read again.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // Reached by a low surrogate on its own and by a high one at the end or before
            // anything but a low one.
            AppendUtf8(out, Replacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace Lib
