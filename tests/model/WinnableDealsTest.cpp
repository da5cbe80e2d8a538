#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KlondikeSolver.h"

namespace {

// The decks deck-tool prints, one a line: it runs the real generator in a process of its own.
std::vector<std::string> DeckToolLines(const std::string& mode, int first, int count) {
    const std::string command =
        std::string("'") + DECK_TOOL_PATH + "' " + mode + " " + std::to_string(first) + " " + std::to_string(count);
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> lines;
    if (!pipe)
        return lines;
    std::string line;
    for (int c = std::fgetc(pipe.get()); c != EOF; c = std::fgetc(pipe.get())) {
        if (c == '\n')
            lines.push_back(std::exchange(line, {}));
        else
            line += static_cast<char>(c);
    }
    return lines;
}

using Outcome = KlondikeSolver::Outcome;

struct WinnableCase {
    const char* Mode;
    int Seeds;
    KlondikeSolver::Options Options;
};

void PrintTo(const WinnableCase& test, std::ostream* out) { *out << test.Mode; }

class WinnableDealsTest : public testing::TestWithParam<WinnableCase> {};

TEST_P(WinnableDealsTest, EveryGeneratedDeckIsSolved) {
    const WinnableCase& test = GetParam();
    const std::vector<std::string> decks = DeckToolLines(test.Mode, 1, test.Seeds);
    ASSERT_EQ(decks.size(), static_cast<size_t>(test.Seeds));
    for (const std::string& deck : decks)
        EXPECT_EQ(KlondikeSolver::Solve(deck, test.Options).Status, Outcome::Solved) << deck;
}

// The same solver under the same rules is no pushover: plain random decks often defeat it.
TEST_P(WinnableDealsTest, ManyPlainRandomDecksAreNotSolved) {
    KlondikeSolver::Options options = GetParam().Options;
    options.NodeBudget = 20000;
    const std::vector<std::string> decks = DeckToolLines("random", 1, 60);
    ASSERT_EQ(decks.size(), 60u);
    int unsolved = 0;
    for (const std::string& deck : decks)
        if (KlondikeSolver::Solve(deck, options).Status != Outcome::Solved)
            ++unsolved;
    EXPECT_GE(unsolved, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Generators, WinnableDealsTest,
    testing::Values(WinnableCase{"winnable1", 50, {.DrawCount = 1, .AllowRecycle = true, .NodeBudget = 1000000}},
                    // The draw-three generator plays its waste back in order: no recycle is ever needed.
                    WinnableCase{"winnable3", 200, {.DrawCount = 3, .AllowRecycle = false, .NodeBudget = 1000000}}),
    [](const auto& info) { return std::string(info.param.Mode); });

} // namespace
