// deck-tool winnable1|winnable3|random FIRST COUNT
// Prints the deck text of COUNT seeds from FIRST, one a line: the draw-one or draw-three winnable generator,
// or the plain random deck.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>

#include "model/DealThreeSolitaire.h"
#include "model/Deck.h"
#include "model/Solitaire.h"

namespace {

using Solitaire::Common::Deck;
using Solitaire::Games::Solitaire::DealThreeSolitaire;

bool ParseInt(std::string_view text, int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

int Usage() {
    std::fputs("usage: deck-tool winnable1|winnable3|random FIRST COUNT\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int32_t first = 0;
    int32_t count = 0;
    if (argc != 4 || !ParseInt(argv[2], first) || !ParseInt(argv[3], count) || count < 0)
        return Usage();
    const std::string_view mode = argv[1];
    std::function<Deck(int32_t)> make;
    if (mode == "winnable1")
        make = Solitaire::Games::Solitaire::Solitaire::GenerateSolvableDeck;
    else if (mode == "winnable3")
        make = DealThreeSolitaire::GenerateSolvableDeck;
    else if (mode == "random")
        make = Deck::GetRandomDeck;
    else
        return Usage();
    for (int32_t i = 0; i < count; ++i) {
        // Seeds wrap like 32-bit integers instead of overflowing.
        const auto seed = static_cast<int32_t>(static_cast<uint32_t>(first) + static_cast<uint32_t>(i));
        std::printf("%s\n", make(seed).SerializeToString().c_str());
    }
    return 0;
}
