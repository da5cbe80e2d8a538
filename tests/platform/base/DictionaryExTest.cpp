/*
 * Checks the conversion of string-keyed maps to JSON payloads, where a null pointer gives null but
 * an empty map gives an empty payload.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/base/DictionaryEx.h"

namespace Velmora {
namespace {

// The type is spelled out because it can't be deduced from nullptr.
TEST(DictionaryExTest, NoneGivesNone) { EXPECT_EQ(DictionaryEx::ToObjDictionary<StringPayload>(nullptr), nullptr); }

TEST(DictionaryExTest, CopiesEveryEntryAsAJsonValue) {
    const StringPayload texts = {{"mode", ""}, {"level", "7"}};
    const auto fromTexts = DictionaryEx::ToObjDictionary(&texts);
    ASSERT_NE(fromTexts, nullptr);
    EXPECT_EQ(*fromTexts, (ObjectPayload{{"mode", ""}, {"level", "7"}})) << "the entries keep their order";

    const std::map<std::string, int> numbers = {{"moves", 12}};
    const auto fromNumbers = DictionaryEx::ToObjDictionary(&numbers);
    ASSERT_NE(fromNumbers, nullptr);
    // The number's kind is checked apart from its value, since a JSON 12.0 could also compare
    // equal to 12.
    EXPECT_TRUE(fromNumbers->at("moves").is_number_integer());
    EXPECT_EQ(fromNumbers->at("moves"), 12);

    const std::map<std::string, int> empty;
    const auto fromEmpty = DictionaryEx::ToObjDictionary(&empty);
    ASSERT_NE(fromEmpty, nullptr) << "an empty map is not none";
    EXPECT_TRUE(fromEmpty->empty());
}

} // namespace
} // namespace Velmora
