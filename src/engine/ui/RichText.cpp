/*
 * Splits label text into runs in one pass from left to right. At each position ParseRichText tries
 * an opening tag through OpeningTag, then the closing tag, and otherwise copies one byte into the
 * current run. Tags do not nest: a second opening tag replaces the width, and one closing tag
 * returns to proportional text.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace Engine::UI {
namespace {

constexpr std::string_view Open = "<mspace=";
constexpr std::string_view Close = "</mspace>";

// The width of an opening tag at the start of text, with the tag's length.
std::optional<std::pair<float, size_t>> OpeningTag(std::string_view text) {
    if (!text.starts_with(Open))
        return std::nullopt;
    const size_t end = text.find('>');
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view value = text.substr(Open.size(), end - Open.size());
    if (value.ends_with("em"))
        value.remove_suffix(2);
    float width = 0;
    // The whole value must be a number: "0.6em" and "0.6" both give 0.6, while "6px" or an empty
    // value is refused and the tag stays in the text.
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), width);
    if (error != std::errc() || rest != value.data() + value.size() || width < 0)
        return std::nullopt;
    return std::pair{width, end + 1};
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    TextRun current;
    const auto startRun = [&](float width) {
        // Adjacent tags, or a tag at the very start, leave no empty run behind.
        if (!current.Text.empty())
            runs.push_back(current);
        current = {"", width};
    };
    size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (const auto tag = OpeningTag(rest)) {
            startRun(tag->first);
            i += tag->second;
        } else if (rest.starts_with(Close)) {
            startRun(0);
            i += Close.size();
        } else {
            current.Text += text[i++];
        }
    }
    if (!current.Text.empty())
        runs.push_back(current);
    return runs;
}

} // namespace Engine::UI
