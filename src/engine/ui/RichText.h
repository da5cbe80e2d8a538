#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

// A stretch of text drawn one way: proportionally, or monospaced with every character MonospaceEm font sizes
// wide.
struct TextRun {
    std::string Text;
    float MonospaceEm = 0;

    bool operator==(const TextRun&) const = default;
};

// The runs of a label's text. "<mspace=Nem>" (or "<mspace=N>") monospaces what follows, up to "</mspace>" or
// the end; any other tag stays in the text as written.
std::vector<TextRun> ParseRichText(std::string_view text);

} // namespace Engine::UI
