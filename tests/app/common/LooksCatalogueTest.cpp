/*
 * Checks how the catalogue of card fronts, card backs, table backgrounds and skin sets is loaded
 * from its JSON text, and how stored preferences are resolved against it. A test either uses the
 * project's own catalogue or creates a LooksAssets and fills it with texts and pictures. That has
 * to happen before AddCatalogue(), which loads what is there at that moment. From then on the look
 * names in Preferences go through the catalogue, so the later tests write raw PlayerPrefs values
 * and read the resolved names back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LooksFixture.h"
#include "app/common/CustomizationManager.h"
#include "app/common/LooksScene.h"
#include "app/common/SolitaireResourceManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "gamedata/Preferences.h"

namespace {

using Engine::PlayerPrefs;
using Names = std::vector<std::string>;
using Solitaire::Common::Denomination;
using Solitaire::Common::Suit;
using Solitaire::Persistence::Preferences;

// Works for each kind of look, as it needs nothing but a name member. The order is kept, so
// comparing the result also checks the order of the catalogue.
template <class Item>
Names NamesOf(const std::vector<Item>& items) {
    Names names;
    for (const Item& item : items)
        names.push_back(item.name);
    return names;
}

std::string ProjectCatalogueText() {
    std::ifstream file(Engine::Resources::AssetsPath() / "Looks" / "Catalogue.json");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class LooksCatalogueTest : public testing::Test {
protected:
    // The resolver is static and would outlive the catalogue of this test's scene. TearDown runs
    // before the fixture's members are destroyed, so it is taken away while the scene still
    // exists.
    void TearDown() override { Preferences::SetLookResolver(nullptr); }

    // The catalogue is ready as soon as this returns, with no frame run. Assets that a test wants
    // in it must be added beforehand.
    CustomizationManager& AddCatalogue() {
        AddLooks(Engine::GameObject::Create("Looks"));
        return *CustomizationManager::Instance();
    }

    Engine::Scene scene;
};

TEST_F(LooksCatalogueTest, TheProjectCatalogueHasThePictureModelsLooksInOrder) {
    const CustomizationManager& catalogue = AddCatalogue();
    EXPECT_EQ(NamesOf(catalogue.CardFronts), (Names{"CardFront_Classic", "CardFront_Large"}));
    EXPECT_EQ(NamesOf(catalogue.CardBacks), (Names{"CardBack_Blue", "CardBack_Red", "CardBack_Green",
                                                   "CardBack_Christmas_2020", "CardBack_NewYear_2020"}));
    EXPECT_EQ(NamesOf(catalogue.TableBackgrounds),
              (Names{"TableBackground_Green", "TableBackground_Blue", "TableBackground_Red", "TableBackground_Wood",
                     "TableBackground_16_Christmas", "TableBackground_17_NewYear"}));
    // This counts the skin sets and not the table backgrounds, so it is 0 beside the six
    // backgrounds above.
    EXPECT_EQ(catalogue.GetBackgroundCount(), 0);
    for (const auto& table : catalogue.TableBackgrounds)
        EXPECT_TRUE(table.url.empty()) << table.name;
    EXPECT_NE(SolitaireResourceManager::Instance(), nullptr);
}

TEST_F(LooksCatalogueTest, WithoutTheArtTheCatalogueLoadsWithNoSpritesAndOneLogLine) {
    // Read before the LooksAssets below takes the place of the project's assets. The catalogue
    // then has its real entries but none of their pictures.
    const std::string projectCatalogue = ProjectCatalogueText();
    const LooksAssets assets;
    assets.AddText("Looks/Catalogue.json", projectCatalogue);
    const Engine::LogCapture log;
    const CustomizationManager& catalogue = AddCatalogue();

    // The two counts together mean that the missing pictures share one line and that nothing else
    // is logged.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count("missing pictures"), 1u);
    // The entries stay in the catalogue without their pictures, so names and counts can still be
    // used.
    EXPECT_EQ(catalogue.GetCardBackCount(), 5);
    for (const auto& back : catalogue.CardBacks)
        EXPECT_FALSE(back.sprite || back.previewSprite) << back.name;
    for (const auto& table : catalogue.TableBackgrounds)
        EXPECT_FALSE(table.sprite || table.previewSprite) << table.name;
    EXPECT_FALSE(catalogue.GetCardFront(0).GetSpriteForCard({Suit::Hearts, Denomination::Ace}));
    EXPECT_FALSE(SolitaireResourceManager::DefaultBackgroundSprite());
}

TEST_F(LooksCatalogueTest, WithoutTheCatalogueAssetTheCatalogueIsEmpty) {
    const LooksAssets assets;
    const CustomizationManager& catalogue = AddCatalogue();
    EXPECT_EQ(catalogue.GetCardBackCount() + catalogue.GetCardFrontCount() + catalogue.GetTableBackgroundCount(), 0);
    // With no first item to fall back on, a lookup still returns an item, one with an empty name.
    // The preference resolves to an empty name in the same way.
    EXPECT_EQ(catalogue.GetCardBack("CardBack_Red").name, "");
    EXPECT_EQ(Preferences::Instance().CardBack(), "");
}

// Each 2 x 2 cell of a 13 x 4 atlas painted with its column and row from the top.
Engine::Image NumberedAtlas() {
    // 13 columns and 4 rows of 2 x 2 cells make 26 x 8 pixels. Halving a pixel position gives its
    // cell: x = 24 and x = 25 both belong to column 12. A pixel's red and green values thus tell
    // which cell it came from.
    Engine::Image atlas(26, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 26; ++x)
            atlas.SetPixel(x, y, {static_cast<uint8_t>(x / 2), static_cast<uint8_t>(y / 2), 0, 255});
    return atlas;
}

TEST_F(LooksCatalogueTest, FrontFacesAreAtlasCellsWithTwoFirstAndAceLastInRowsFromTheTop) {
    const LooksAssets assets;
    assets.AddPicture("Fronts/Small", NumberedAtlas());
    assets.AddText("Looks/Catalogue.json", R"({"CardFronts": [{"name": "Small", "atlas": "Fronts/Small"}]})");
    const CardSkin& front = AddCatalogue().GetCardFront("Small");

    // A face with the atlas cell it should come from. The column is the rank minus two, so Ten is
    // in column 8 and Ace, the highest, in column 12. The rows from the top are spades, hearts,
    // diamonds and clubs.
    struct Case {
        Solitaire::Common::Card Face;
        int Column;
        int RowFromTop;
    };
    for (const Case& c :
         {Case{{Suit::Spades, Denomination::Two}, 0, 0}, Case{{Suit::Spades, Denomination::Ace}, 12, 0},
          Case{{Suit::Hearts, Denomination::King}, 11, 1}, Case{{Suit::Diamonds, Denomination::Ten}, 8, 2},
          Case{{Suit::Clubs, Denomination::Two}, 0, 3}, Case{{Suit::Clubs, Denomination::Ace}, 12, 3}}) {
        const auto sprite = front.GetSpriteForCard(c.Face);
        ASSERT_TRUE(sprite) << c.Face.ToString();
        // Sprite rects count y from the bottom, the atlas rows from the top. Row 0 of 4 therefore
        // starts at (3 - 0) * 2 = 6, and row 3 at 0.
        EXPECT_EQ(sprite->Rect, (Engine::Rect{c.Column * 2.0f, (3 - c.RowFromTop) * 2.0f, 2, 2})) << c.Face.ToString();
        // The rect's top row in the picture, which counts rows from the top.
        const auto* pixels = sprite->Texture->Pixels();
        // Turns the rect's upper edge back into a picture row: for y = 6 and height 2 it is 8 - 8
        // = 0, the first row. The colour found there confirms the cell independently of the rect.
        const auto pixel = pixels->GetPixel(static_cast<int>(sprite->Rect.X),
                                            8 - static_cast<int>(sprite->Rect.Y + sprite->Rect.Height));
        EXPECT_EQ(pixel, (Engine::Color32{static_cast<uint8_t>(c.Column), static_cast<uint8_t>(c.RowFromTop), 0, 255}))
            << c.Face.ToString();
    }
    // Ranks run from 2 to 14 and suits from 0 to 3. The values just outside give no sprite rather
    // than a neighbouring cell.
    EXPECT_FALSE(front.GetSpriteForCard({Suit::Spades, static_cast<Denomination>(1)}));
    EXPECT_FALSE(front.GetSpriteForCard({Suit::Spades, static_cast<Denomination>(15)}));
    EXPECT_FALSE(front.GetSpriteForCard({static_cast<Suit>(4), Denomination::Ace}));
}

TEST_F(LooksCatalogueTest, SkinSetsCarryTheirBackgroundCardBackAndFoundationBorder) {
    const LooksAssets assets;
    // The two pictures differ in size, so the height of 3 checked below can only come from the
    // card back.
    assets.AddPicture("Board/Border", 4, 6);
    assets.AddPicture("Backs/Night", 2, 3);
    assets.AddText("Looks/Catalogue.json", R"({"CardBacks": [{"name": "Day"}],
        "SkinSets": [{"Background": "Background_BG21", "FoundationBorder": "Board/Border",
                      "CardBack": {"name": "Night", "sprite": "Backs/Night", "color": [1, 0.5, 0, 1]}}],
        "DefaultFoundationBorder": "Board/Border"})");
    const CustomizationManager& catalogue = AddCatalogue();
    ASSERT_EQ(catalogue.GetBackgroundCount(), 1);
    const SkinSet& set = catalogue.SkinSets[0];
    EXPECT_EQ(set.Background, "Background_BG21");
    EXPECT_EQ(set.CardBack.name, "Night");
    ASSERT_TRUE(set.CardBack.sprite);
    EXPECT_EQ(set.CardBack.sprite->Texture->Height(), 3);
    EXPECT_EQ(set.CardBack.color, (Engine::Color{1, 0.5f, 0, 1}));
    ASSERT_TRUE(set.FoundationBorder);
    // The set and the default name the same picture, and both must end up with the same texture.
    EXPECT_EQ(set.FoundationBorder->Texture, catalogue.DefaultFoundationBorder->Texture);
}

TEST_F(LooksCatalogueTest, LookupsByUnknownNameOrIndexOutOfRangeGiveTheFirstItem) {
    const CustomizationManager& catalogue = AddCatalogue();
    struct Case {
        std::string Name;
        std::string Expected;
    };
    // Names are compared with their case, so the lower-case spelling is as unknown as a made-up
    // name and gives the first item.
    for (const Case& c : {Case{"CardBack_Green", "CardBack_Green"}, Case{"NoSuchBack", "CardBack_Blue"},
                          Case{"", "CardBack_Blue"}, Case{"cardback_green", "CardBack_Blue"}})
        EXPECT_EQ(catalogue.GetCardBack(c.Name).name, c.Expected) << c.Name;
    // The five card backs have the indices 0 to 4, so 5 is the first one past the end.
    for (const int index : {-1, 5, 100})
        EXPECT_EQ(catalogue.GetCardBack(index).name, "CardBack_Blue") << index;
    EXPECT_EQ(catalogue.GetCardBack(4).name, "CardBack_NewYear_2020");
    EXPECT_EQ(catalogue.GetCardFront("Nope").name, "CardFront_Classic");
    EXPECT_EQ(catalogue.GetTableBackground(9).name, "TableBackground_Green");
    EXPECT_EQ(catalogue.GetTableBackground("TableBackground_Wood").name, "TableBackground_Wood");
}

// The settings' look names as the installed catalogue resolves what is stored.
struct StoredLooks {
    // Texts and Numbers are the raw preference keys and values to store; the last three fields are
    // the names expected back. The description is printed when a check fails.
    std::string Description;
    std::vector<std::pair<std::string, std::string>> Texts;
    std::vector<std::pair<std::string, int>> Numbers;
    std::string CardBack;
    std::string CardFront;
    std::string TableBackground;
};

TEST_F(LooksCatalogueTest, StoredLookNamesResolveAgainstTheCatalogue) {
    AddCatalogue();
    // A stored name decides when it is not blank, and an unknown one gives the first item. A name
    // that is missing, empty or made of spaces leaves the choice to the index, which counts from
    // 0: card back 3 is CardBack_Christmas_2020. An index out of range gives the first item again.
    const std::vector<StoredLooks> cases = {
        {"fresh install", {}, {}, "CardBack_Blue", "CardFront_Classic", "TableBackground_Green"},
        {"stored names",
         {{"CardBackgroundName", "CardBack_Red"},
          {"CardFrontName", "CardFront_Large"},
          {"TableBackgroundName", "TableBackground_Wood"}},
         {},
         "CardBack_Red",
         "CardFront_Large",
         "TableBackground_Wood"},
        {"unknown names",
         {{"CardBackgroundName", "Ocean"}, {"CardFrontName", "Huge"}, {"TableBackgroundName", "Felt"}},
         {},
         "CardBack_Blue",
         "CardFront_Classic",
         "TableBackground_Green"},
        {"indices of older versions",
         {},
         {{"CardBackground", 3}, {"TableBackground", 2}},
         "CardBack_Christmas_2020",
         "CardFront_Classic",
         "TableBackground_Red"},
        {"a blank name reads the index",
         {{"CardBackgroundName", "  "}, {"TableBackgroundName", ""}},
         {{"CardBackground", 1}, {"TableBackground", 5}},
         "CardBack_Red",
         "CardFront_Classic",
         "TableBackground_17_NewYear"},
        {"a name wins over the index",
         {{"CardBackgroundName", "CardBack_Green"}},
         {{"CardBackground", 1}},
         "CardBack_Green",
         "CardFront_Classic",
         "TableBackground_Green"},
        {"indices out of range",
         {},
         {{"CardBackground", 9}, {"TableBackground", -2}},
         "CardBack_Blue",
         "CardFront_Classic",
         "TableBackground_Green"},
    };
    const Preferences& preferences = Preferences::Instance();
    for (const StoredLooks& c : cases) {
        // Clears the values of the case before, since a name left over from it would win over this
        // case's index. The values are written past the setters, so the getters have to resolve
        // what is stored at the time of the call.
        PlayerPrefs::DeleteAll();
        for (const auto& [key, text] : c.Texts)
            PlayerPrefs::SetString(key, text);
        for (const auto& [key, number] : c.Numbers)
            PlayerPrefs::SetInt(key, number);
        EXPECT_EQ(preferences.CardBack(), c.CardBack) << c.Description;
        EXPECT_EQ(preferences.CardFront(), c.CardFront) << c.Description;
        EXPECT_EQ(preferences.TableBackground(), c.TableBackground) << c.Description;
    }
}

TEST_F(LooksCatalogueTest, AnIndexOfAnOlderVersionIsReplacedByTheNameOnTheNextChange) {
    AddCatalogue();
    PlayerPrefs::SetInt("CardBackground", 3);
    Preferences& preferences = Preferences::Instance();
    // Reading turns index 3 into a name, and setting that name stores it. From then on the index
    // no longer counts, which the change to 0 below shows.
    preferences.SetCardBack(preferences.CardBack());
    EXPECT_EQ(PlayerPrefs::GetString("CardBackgroundName"), "CardBack_Christmas_2020");
    PlayerPrefs::SetInt("CardBackground", 0);
    EXPECT_EQ(preferences.CardBack(), "CardBack_Christmas_2020");
}

TEST_F(LooksCatalogueTest, WithoutTableBackgroundsTheTableBackgroundIsNoneWhateverIsStored) {
    const LooksAssets assets;
    // The catalogue has a card back and a skin set but no list of table backgrounds. The stored
    // name and index then have nothing to match and no first item to fall back on, while the card
    // back still resolves to its only entry.
    assets.AddText("Looks/Catalogue.json", R"({"CardBacks": [{"name": "Day"}], "SkinSets": [{"Background": "A"}]})");
    AddCatalogue();
    PlayerPrefs::SetString("TableBackgroundName", "TableBackground_Green");
    PlayerPrefs::SetInt("TableBackground", 1);
    EXPECT_EQ(Preferences::Instance().TableBackground(), "");
    EXPECT_EQ(Preferences::Instance().CardBack(), "Day");
}

} // namespace
