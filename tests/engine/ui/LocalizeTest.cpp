/*
 * Checks when a Localize component writes its term's translation into the Label on the same
 * object: at SetTerm, at a language change, on reactivation and on a forced pass. The current
 * language is static state of LocalizationManager, so the tests that first expect "Yes" rely on
 * English being current when they start. The last test needs no scene and resolves, per language
 * code, the assets its terms name.
 */
#include <gtest/gtest.h>

#include <string>

#include "CanvasScene.h"
#include "engine/Localization.h"
#include "engine/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"

namespace {

using Engine::LocalizationManager;
using Engine::UI::Label;
using Engine::UI::Localize;

struct LocalizeTest : testing::Test, CanvasScene {
    // Members initialise in declaration order, so the object exists before its two components are
    // added.
    Engine::GameObject& object = Add("label", Root(), 0, 0, 200, 40).Object();
    Label& label = object.AddComponent<Label>();
    Localize& localize = object.AddComponent<Localize>();
};

} // namespace

TEST_F(LocalizeTest, TheLabelShowsTheTermAndFollowsEveryLanguageChange) {
    localize.SetTerm("main_popup_yes");
    EXPECT_EQ(label.Text(), "Yes");

    LocalizationManager::SetCurrentLanguageCode("ja");
    EXPECT_EQ(label.Text(), "はい");
    localize.SetTerm("main_popup_no");
    EXPECT_EQ(label.Text(), "いいえ");
}

TEST_F(LocalizeTest, ListenersOfTheEventSeeTheLabelsAlreadyTranslated) {
    localize.SetTerm("main_popup_yes");
    std::string seen;
    // Copies the label's text at the moment the event is raised, so a label translated only
    // afterwards would leave "Yes" here.
    const Engine::Subscription listening = LocalizationManager::OnLocalizeEvent().Add([&] { seen = label.Text(); });
    LocalizationManager::SetCurrentLanguageCode("de");
    EXPECT_EQ(seen, "Ja");
}

TEST_F(LocalizeTest, AnInactiveLabelCatchesUpWhenItIsShownAgain) {
    localize.SetTerm("main_popup_yes");
    object.SetActive(false);
    LocalizationManager::SetCurrentLanguageCode("fr");
    EXPECT_EQ(label.Text(), "Yes");
    object.SetActive(true);
    EXPECT_EQ(label.Text(), "Oui");
}

TEST_F(LocalizeTest, AnUnforcedPassLeavesALabelInTheCurrentLanguageAlone) {
    localize.SetTerm("main_popup_yes");
    // The hand-set text is a marker: a pass that rewrites the label brings back "Yes".
    label.SetText("changed by hand");
    LocalizationManager::LocalizeAll(false);
    EXPECT_EQ(label.Text(), "changed by hand");
    LocalizationManager::LocalizeAll(true);
    EXPECT_EQ(label.Text(), "Yes");
}

TEST(LanguageAssetsTest, EachLanguageNamesItsBadgeAndLabelFontInTheGlobalSource) {
    const Engine::LanguageSource& source = LocalizationManager::GlobalSource();
    for (const std::string& code : LocalizationManager::GetAllLanguagesCode()) {
        SCOPED_TRACE(code);
        // The translation of these terms is itself an asset name, which the global source then
        // looks up.
        const auto badge =
            source.GetAsset<Engine::Texture>(LocalizationManager::GetTranslation("system_language_image", code));
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->Width(), 120);
        EXPECT_EQ(source.GetAsset<Engine::UI::Font>(LocalizationManager::GetTranslation("system_font_labels", code)),
                  Engine::UI::Font::Default());
    }
    EXPECT_EQ(source.GetAsset<Engine::Texture>("Generated/Icons/Undo"), nullptr); // a picture the table names not
}
