/*
 * Checks how JSON text becomes a ChaptersConfig, a template whose chapters carry a settings type
 * chosen by the caller, here Theme. Member names match without regard to case, and absent, null or
 * unknown members are tolerated, while a value of the wrong kind or out of range makes the read
 * throw.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/Json.h"
#include "platform/network/ChaptersConfig.h"

namespace Velmora {
namespace {

struct Theme {
    std::string Background;
};

// Found by the JSON library through argument-dependent lookup, so it must stay in Theme's
// namespace. A missing background gives empty text.
void from_json(const Lib::Json& json, Theme& theme) { theme.Background = json.value("background", ""); }

TEST(ChaptersConfigTest, AConfigurationReadsLenientlyWithEachChaptersOwnSettings) {
    const auto config = Lib::ParseJsonOrThrow(R"({
        "chapters": [
            {"ID": 1, "levelsCount": 20, "Name": "Spring", "NameTranslationKey": "chapter_spring", "UITheme": "green",
             "Rewards": [{"id": 3, "reward_type": "coins", "quantity": 500}], "Config": {"background": "meadow"}},
            {"Id": 2, "Name": null, "Rewards": []},
            {"Id": 3}
        ],
        "LEVELPACKS": [{"From": 1, "to": 50, "hash": "ab12", "FileUrl": "https://cdn.example.com/p1.zip"}],
        "Unknown": true
    })")
                            .get<ChaptersConfig<Theme>>();

    ASSERT_EQ(config.Chapters.size(), 3u);
    const Chapter<Theme>& spring = config.Chapters[0];
    EXPECT_EQ(spring.Id, 1);
    EXPECT_EQ(spring.LevelsCount, 20);
    EXPECT_EQ(spring.Name, "Spring");
    EXPECT_EQ(spring.NameTranslationKey, "chapter_spring");
    EXPECT_EQ(spring.UITheme, "green");
    EXPECT_EQ(spring.Config.Background, "meadow");
    ASSERT_TRUE(spring.HasRewards());
    // The reward's "id" member lands in the field called Name, as a number.
    EXPECT_EQ((*spring.Rewards)[0].Name, 3);
    EXPECT_EQ((*spring.Rewards)[0].quantity, 500);
    EXPECT_EQ(config.Chapters[1].Name, "") << "null keeps the default";
    EXPECT_FALSE(config.Chapters[1].HasRewards()) << "an empty list";
    EXPECT_FALSE(config.Chapters[2].HasRewards()) << "no list";
    // HasRewards() is false for an empty list too; only has_value() tells that no list was given.
    EXPECT_FALSE(config.Chapters[2].Rewards.has_value());

    ASSERT_EQ(config.LevelPacks.size(), 1u);
    EXPECT_EQ(config.LevelPacks[0].From, 1);
    EXPECT_EQ(config.LevelPacks[0].To, 50);
    EXPECT_EQ(config.LevelPacks[0].Hash, "ab12");
    EXPECT_EQ(config.LevelPacks[0].FileUrl, "https://cdn.example.com/p1.zip");
}

TEST(ChaptersConfigTest, AMemberOfTheWrongKindFailsTheRead) {
    EXPECT_THROW(Lib::ParseJsonOrThrow(R"({"From": "one"})").get<LevelPack>(), Lib::Json::type_error);
    // 4294967296 is 2^32, too large for 32 bits: the right kind of value, yet refused rather than
    // cut down to 0.
    EXPECT_THROW(Lib::ParseJsonOrThrow(R"({"From": 4294967296})").get<LevelPack>(), std::out_of_range);
}

} // namespace
} // namespace Velmora
