/*
 * Checks which background, card back and foundation border the HUD shows for the player's choice.
 * The test fills a catalogue of plain table backgrounds or of skin sets, sets the preferences, and
 * lets UIManager update the picture. Plain backgrounds may be downloaded from a loopback server,
 * so an update is a task to be pumped to its end; skin sets appear as objects under a root and are
 * remembered in PlayerPrefs. Objects that were replaced still count as children until the scene
 * flushes them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "PngBytes.h"
#include "RecordingAnalytics.h"
#include "app/common/CustomizationManager.h"
#include "app/common/SolitaireResourceManager.h"
#include "app/common/BackgroundUIScript.h"
#include "app/common/UIManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Texture.h"
#include "gamedata/Preferences.h"
#include "platform/network/FileDownloader.h"

namespace {

using Engine::PlayerPrefs;
using Engine::Sprite;
using Solitaire::Persistence::Preferences;
using Names = std::vector<std::string>;

Sprite SpriteOfSize(int width, int height) {
    return Sprite::FromTexture(Engine::Texture::FromImage(Engine::Image(width, height)));
}

// Without a sprite and with an address the background has to be downloaded. The daily logo's
// colour differs from the picture's, so mixing up the two would be noticed.
TableBackground Table(std::string name, std::optional<Sprite> sprite, std::string url = "") {
    TableBackground table;
    table.name = std::move(name);
    table.sprite = std::move(sprite);
    table.url = std::move(url);
    table.color = {0.5f, 0.5f, 0.5f, 1};
    table.dailyChallengeColor = {1, 1, 1, 0.25f};
    return table;
}

// The card back's name is derived from the background, which lets a test check that both come from
// the same set. Each call also makes a border texture of its own, so borders can be told apart by
// pointer.
SkinSet Skin(std::string background) {
    SkinSet skinSet;
    skinSet.Background = background;
    skinSet.CardBack.name = "Back of " + background;
    skinSet.FoundationBorder = SpriteOfSize(2, 3);
    return skinSet;
}

// A HUD with a background image, a daily logo and two foundation borders of a board, over a catalogue the test
// fills.
class UIManagerLooksTest : public testing::Test {
protected:
    // Wires by hand what the HUD needs: the catalogue and loader on one object, the images and the
    // skin set root below the HUD, and the two borders through SetBoardTable.
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        auto& looks = Engine::GameObject::Create("Looks");
        catalogue = &looks.AddComponent<CustomizationManager>();
        loader = &looks.AddComponent<SolitaireResourceManager>();
        loader->defaultlBackgroundSprite = SpriteOfSize(7, 7);
        auto& hud = Engine::GameObject::Create("Hud");
        manager = &hud.AddComponent<UIManager>();
        manager->gameBackground = &Engine::GameObject::Create("Background", &hud).AddComponent<Engine::UI::Image>();
        manager->backgroundUi = &hud.AddComponent<BackgroundUIScript>();
        manager->backgroundUi->dailyLogo = &Engine::GameObject::Create("Logo", &hud).AddComponent<Engine::UI::Image>();
        manager->backgroundRoot = &Engine::GameObject::Create("BackgroundRoot", &hud);
        auto& table = Engine::GameObject::Create("Table");
        for (int i = 0; i < 2; ++i)
            borders.push_back(&Engine::GameObject::Create("Border", &table).AddComponent<Engine::SpriteRenderer>());
        manager->SetBoardTable(borders);
        // Skin sets are shown by the template of their name, so each name used needs one; an empty
        // template is enough to count the objects and read their names.
        for (const char* name : {"Background_BG21", "Background_A", "Background_B"})
            Engine::Templates::Register(name, [](Engine::GameObject&) {});
    }
    // The resolver is static and would otherwise outlive the objects of this test.
    void TearDown() override { Preferences::SetLookResolver(nullptr); }

    // Waits for the whole update, including a download if the choice needs one.
    void Update() {
        const auto task = manager->UpdateTableBackground();
        EXPECT_TRUE(LoopbackServer::PumpUntil([&] { return task.IsCompleted(); }));
    }

    Engine::UI::Image& Background() const { return *manager->gameBackground; }
    std::shared_ptr<Engine::Texture> ShownTexture() const {
        return Background().Sprite ? Background().Sprite->Texture : nullptr;
    }
    // Call FlushDestroyed on the scene first when a set has been replaced, or the old object may
    // still be counted.
    size_t SkinSetObjects() const { return manager->backgroundRoot->ChildCount(); }

    Engine::Scene scene;
    RecordingAnalytics analytics;
    LoopbackServer server;
    CustomizationManager* catalogue = nullptr;
    SolitaireResourceManager* loader = nullptr;
    UIManager* manager = nullptr;
    std::vector<Engine::ObjectHandle<Engine::SpriteRenderer>> borders;
};

TEST_F(UIManagerLooksTest, TheChosenEmbeddedPictureIsShownInItsColourWithItsDailyLogoColour) {
    catalogue->TableBackgrounds = {Table("Green", SpriteOfSize(1, 1)), Table("Wood", SpriteOfSize(2, 2))};
    catalogue->TableBackgrounds[1].color = {0.8f, 0.6f, 0.4f, 1};
    // The choice is stored by name, not by position in the catalogue.
    Preferences::Instance().SetTableBackground("Wood");
    Update();
    EXPECT_EQ(ShownTexture(), catalogue->TableBackgrounds[1].sprite->Texture);
    EXPECT_EQ(Background().Color, (Engine::Color{0.8f, 0.6f, 0.4f, 1}));
    EXPECT_EQ(manager->backgroundUi->dailyLogo->Color, (Engine::Color{1, 1, 1, 0.25f}));
}

TEST_F(UIManagerLooksTest, AFailedDownloadShowsTheDefaultBackgroundInTheChosenColourAndNoSpriteIsTransparent) {
    catalogue->TableBackgrounds = {Table("Green", SpriteOfSize(1, 1)), Table("Far", std::nullopt, server.Url("/x"))};
    Preferences::Instance().SetTableBackground("Far");
    Update();
    // Nothing answers at "/x", so the default picture stands in, but it still takes the colour of
    // the chosen background.
    EXPECT_EQ(ShownTexture(), loader->defaultlBackgroundSprite->Texture);
    EXPECT_EQ(Background().Color, catalogue->TableBackgrounds[1].color);

    // With the default gone too, there is no sprite left to draw, and an image without one must be
    // transparent instead of a plain coloured area.
    loader->defaultlBackgroundSprite.reset();
    Update();
    EXPECT_FALSE(Background().Sprite);
    EXPECT_EQ(Background().Color, SolitaireResourceManager::TransparentColor);
}

TEST_F(UIManagerLooksTest, APictureThatFinishesLoadingAfterANewerChoiceIsNotShown) {
    catalogue->TableBackgrounds = {Table("Green", SpriteOfSize(1, 1)), Table("Far", std::nullopt, server.Url("/far")),
                                   Table("Wood", SpriteOfSize(3, 3))};
    server.Answer("/far", PngBytes(4, 4));
    // The held answer keeps the first update unfinished while a newer choice is made and
    // completed.
    server.Hold("/far");
    Preferences::Instance().SetTableBackground("Far");
    const auto slow = manager->UpdateTableBackground();
    // While the download is under way, the first background of the catalogue is on screen.
    EXPECT_EQ(ShownTexture(), catalogue->TableBackgrounds[0].sprite->Texture);
    Preferences::Instance().SetTableBackground("Wood");
    Update();
    server.Release("/far");
    // The older task still runs to its end, but it must notice that its choice is out of date and
    // leave the newer picture alone.
    EXPECT_TRUE(LoopbackServer::PumpUntil([&] { return slow.IsCompleted(); }));
    EXPECT_EQ(ShownTexture(), catalogue->TableBackgrounds[2].sprite->Texture);
}

TEST_F(UIManagerLooksTest, LeavingADownloadedPictureForgetsItsTextureAndShowsTheDefaultMeanwhile) {
    server.Answer("/far", PngBytes(4, 4));
    // The first background has no sprite here, so the default picture is what remains once the
    // downloaded one is dropped.
    catalogue->TableBackgrounds = {Table("Green", std::nullopt), Table("Far", std::nullopt, server.Url("/far"))};
    Preferences::Instance().SetTableBackground("Far");
    Update();
    // Held weakly, so that the test itself does not keep the texture alive past the cleanup.
    const std::weak_ptr<Engine::Texture> downloaded = ShownTexture();
    ASSERT_FALSE(downloaded.expired());
    EXPECT_EQ(downloaded.lock()->Width(), 4);

    manager->CleanupPreviousBackground();
    EXPECT_TRUE(downloaded.expired());
    EXPECT_EQ(ShownTexture(), loader->defaultlBackgroundSprite->Texture);
    EXPECT_EQ(Background().Color, SolitaireResourceManager::DefaultColor);
    // False shows that the cleanup has already removed the texture from the downloader's cache.
    EXPECT_FALSE(Velmora::FileDownloader::Instance().RemoveFromCache(server.Url("/far")));
}

TEST_F(UIManagerLooksTest, TheFirstStartWithSkinSetsShowsBackgroundBG21AndReportsItOnce) {
    // The expected set stands second in the list, so it has to be found by its name and not by
    // being first.
    catalogue->SkinSets = {Skin("Background_A"), Skin("Background_BG21"), Skin("Background_B")};
    Update();
    // A repeated update finds the stored choice and must not report the first background again.
    Update();
    EXPECT_EQ(analytics.Names(), (Names{"Background_First"}));
    EXPECT_EQ(*analytics.Events()[0].PayloadString, (Velmora::StringPayload{{"name", "Background_BG21"}}));
    EXPECT_EQ(PlayerPrefs::GetString("DefaultBackground"), "Background_BG21");
    EXPECT_EQ(PlayerPrefs::GetString("CardBackgroundName"), "Back of Background_BG21");
    // The plain image is switched off while a skin set is shown.
    EXPECT_FALSE(Background().Object().ActiveSelf());
    scene.FlushDestroyed();
    ASSERT_EQ(SkinSetObjects(), 1u);
    EXPECT_EQ(manager->backgroundRoot->Child(0).Name, "Background_BG21");
    for (const auto& border : borders)
        EXPECT_EQ(border->Sprite.Texture, catalogue->SkinSets[1].FoundationBorder->Texture);
}

TEST_F(UIManagerLooksTest, ClassicModeShowsThePlainBackgroundWithTheDefaultBorderAndNoSkinSetObject) {
    // Neither name is the preferred first background, so the first update has to settle for one of
    // these two sets.
    catalogue->SkinSets = {Skin("Background_A"), Skin("Background_B")};
    catalogue->DefaultFoundationBorder = SpriteOfSize(5, 5);
    Update();
    Preferences::Instance().SetClassicMode(true);
    // The first update put a skin set on screen, so this one has to remove it, bring the plain
    // image back and reset the borders.
    Update();
    scene.FlushDestroyed();
    EXPECT_TRUE(Background().Object().ActiveSelf());
    EXPECT_EQ(SkinSetObjects(), 0u);
    for (const auto& border : borders)
        EXPECT_EQ(border->Sprite.Texture, catalogue->DefaultFoundationBorder->Texture);
}

TEST_F(UIManagerLooksTest, NewGamesRotateThroughTheSkinSetsWithoutRepeatingOneInARow) {
    catalogue->SkinSets = {Skin("Background_BG21"), Skin("Background_A"), Skin("Background_B")};
    Update();
    // A fixed seed makes the order the same on each run, so a failure can be repeated.
    Engine::Random::InitState(7);
    std::vector<std::string> shown{PlayerPrefs::GetString("DefaultBackground")};
    for (int game = 0; game < 12; ++game) {
        manager->SetRandomBackground();
        shown.push_back(PlayerPrefs::GetString("DefaultBackground"));
        EXPECT_NE(shown[shown.size() - 1], shown[shown.size() - 2]) << game;
    }
    // Each pass shows the two skin sets not on screen when it began.
    for (size_t pass = 1; pass + 1 < shown.size(); pass += 2)
        EXPECT_NE(shown[pass], shown[pass + 1]) << pass;
    // One event for the first background and one for each of the twelve new games.
    EXPECT_EQ(analytics.Events().size(), 13u);
    EXPECT_EQ(analytics.Names().back(), "Background_Changed");
    EXPECT_EQ(PlayerPrefs::GetString("CardBackgroundName"), "Back of " + shown.back());
    scene.FlushDestroyed();
    EXPECT_EQ(SkinSetObjects(), 1u);
}

TEST_F(UIManagerLooksTest, TheBagOfSkinSetsLeftIsStoredAsAJsonList) {
    catalogue->SkinSets = {Skin("Background_BG21"), Skin("Background_A"), Skin("Background_B"), Skin("Background_C")};
    PlayerPrefs::SetString("DefaultBackground", "Background_BG21");
    // The list holds positions in the catalogue: 3 is Background_C and 1 is Background_A, so one
    // of these two must be picked.
    PlayerPrefs::SetString("BackgroundsLeft", "[3,1]");
    // The fixture registers no template for this name.
    Engine::Templates::Register("Background_C", [](Engine::GameObject&) {});
    manager->SetRandomBackground();
    const std::string picked = PlayerPrefs::GetString("DefaultBackground");
    // The position picked is taken out and the rest is stored: picking Background_C leaves "[1]",
    // picking Background_A leaves "[3]".
    EXPECT_EQ(PlayerPrefs::GetString("BackgroundsLeft"), picked == "Background_C" ? "[1]" : "[3]");
    manager->SetRandomBackground();
    // Once the last position is used, an empty text is stored and not "[]".
    EXPECT_EQ(PlayerPrefs::GetString("BackgroundsLeft"), "");
}

} // namespace
