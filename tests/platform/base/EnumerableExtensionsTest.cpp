/*
 * Checks the sequence helpers on lists, a plain array and vectors. The random tests rely on the
 * process-wide generator: they seed it, record what it yields, seed it again with the same number
 * and compare.
 */
#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "platform/base/EnumerableExtensions.h"

namespace Velmora {
namespace {

TEST(EnumerableExtensionsTest, ForEachVisitsElementsInOrder) {
    const std::list<std::string> sequence = {"a", "b", "c"};
    std::string seen;
    EnumerableExtensions::ForEach(sequence, [&](const std::string& element) { seen += element; });
    EXPECT_EQ(seen, "abc");
}

TEST(EnumerableExtensionsTest, ForEachWithIndexCountsFromZero) {
    const char array[] = {'x', 'y', 'z'};
    std::vector<std::pair<char, int>> seen;
    EnumerableExtensions::ForEach(array, [&](char element, int index) { seen.emplace_back(element, index); });
    EXPECT_EQ(seen, (std::vector<std::pair<char, int>>{{'x', 0}, {'y', 1}, {'z', 2}}));
}

TEST(EnumerableExtensionsTest, RandomElementDrawsTheIndexFromTheGlobalGenerator) {
    // A std::list has no index operator, so the picked element has to be reached by walking.
    const std::list<int> sequence = {10, 20, 30, 40, 50};
    Engine::Random::InitState(99);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) {
        // Range(0, 5) yields an index from 0 to 4, and the element there is (index + 1) * 10: a
        // draw of 3 stands for 40.
        expected.push_back((Engine::Random::Range(0, 5) + 1) * 10);
    }
    Engine::Random::InitState(99);
    std::vector<int> picked;
    for (int i = 0; i < 20; ++i) {
        picked.push_back(EnumerableExtensions::RandomElement(sequence));
    }
    EXPECT_EQ(picked, expected);
}

TEST(EnumerableExtensionsTest, RandomElementOfAnEmptySequenceIsAnInvalidOperation) {
    Engine::Random::InitState(5);
    // This is the generator's first output after seeding; seeing it again after the throw proves
    // that the empty check comes before the draw.
    const uint32_t next = Engine::Random::NextBits();
    Engine::Random::InitState(5);
    EXPECT_THROW(EnumerableExtensions::RandomElement(std::vector<int>{}), std::logic_error);
    EXPECT_EQ(Engine::Random::NextBits(), next) << "nothing was drawn";
}

} // namespace
} // namespace Velmora
