/*
 * Opens the settings screen, brings up the card, table and language pickers over it, and checks
 * which option is marked, what the settings rows take over and what reaches the preferences. A
 * card or table choice changes its row at once, Done leaves the picker, and the preferences
 * receive the choice when the apply button is tapped; a language takes effect at the tap itself.
 * Ids and OptionsOf flatten a picker's object tree into id lists that compare directly with
 * expected ones. Catalogue and preferences are shared singletons, so their state is prepared
 * before the picker that reads them opens.
 */
#include "SettingsScreens.h"

#include <functional>
#include <string>
#include <vector>

#include "RecordingAnalytics.h"
#include "app/CardDesignPickerPanel.h"
#include "app/LanguagePickerButtonScript.h"
#include "app/LanguagePickerPopup.h"
#include "app/TableDesignPickerPopup.h"
#include "app/common/CustomizationManager.h"
#include "app/common/SolitaireResourceManager.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Texture.h"
#include "gamedata/Preferences.h"

namespace {

using Solitaire::Persistence::Preferences;

// The ids of a picker's options, and which ones are marked.
std::vector<std::string> Ids(const std::vector<PickerButtonScript*>& options, bool selectedOnly) {
    // Keeps the order of the options, so results compare element by element; with selectedOnly,
    // two marked options give two ids and fail against a single expected one.
    std::vector<std::string> ids;
    for (const PickerButtonScript* option : options)
        if (!selectedOnly || option->Selected())
            ids.push_back(option->itemId);
    return ids;
}

// The true argument matters for the card picker: its front options are read while the back tab is
// the active one.
std::vector<PickerButtonScript*> OptionsOf(const Engine::GameObject& root) {
    return root.GetComponentsInChildren<PickerButtonScript>(true);
}

class PickersTest : public SettingsScreens {
protected:
    // The rows of the looks lie below the fold of the list: their buttons are clicked where they are.
    void Click(const Engine::GameObject& button) {
        // Raises the event on the component itself instead of tapping a screen position, so the
        // button need not be in view.
        button.GetComponent<Engine::UI::Button>()->OnClick.Raise();
        Play("wait 2\n");
    }

    // Hands out the shared catalogue by reference, not a copy: what a test writes through it is
    // what the pickers list.
    CustomizationManager& Catalogue() const { return *CustomizationManager::Instance(); }

    // Event names in the order they were recorded, without their parameters.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Velmora::Event& event : analytics.Events())
            names.push_back(event.Name);
        return names;
    }

    RecordingAnalytics analytics;
};

TEST_P(PickersTest, TheBackRowOpensTheCardPickerOnTheBacksWithBothCurrentDesignsMarked) {
    // Differs from the stored default, CardBack_Blue, so a picker that ignored the preference
    // would mark the wrong back.
    Preferences::Instance().SetCardBack("CardBack_Green");
    SettingsScreen& settings = Open();
    // Drops what opening the settings recorded; the list compared at the end must hold the
    // picker's events alone.
    analytics.Clear();
    Click(*settings.cardDesign->backPickObject);
    const CardDesignPickerPanel* picker = Top<CardDesignPickerPanel>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->backTabRoot->ActiveSelf());
    EXPECT_FALSE(picker->frontTabRoot->ActiveSelf());
    EXPECT_EQ(Ids(OptionsOf(*picker->backContent), true), std::vector<std::string>{"CardBack_Green"});
    EXPECT_EQ(Ids(OptionsOf(*picker->frontContent), true), std::vector<std::string>{"CardFront_Classic"});
    EXPECT_EQ(Ids(OptionsOf(*picker->backContent), false).size(), Catalogue().CardBacks.size());
    // Opening alone gives three events in this order, a menu one and two selections, although
    // nothing was tapped inside the picker.
    EXPECT_EQ(Names(), (std::vector<std::string>{"CardDesign_Menu", "CardDesign_Selected", "CardDesign_Selected"}));
}

TEST_P(PickersTest, EveryChoiceInTheCardPickerReportsBothDesignsAndApplyStoresThem) {
    SettingsScreen& settings = Open();
    Click(*settings.cardDesign->frontPickObject);
    const CardDesignPickerPanel* picker = Top<CardDesignPickerPanel>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->frontTabRoot->ActiveSelf()) << "the front row opens the fronts";
    // Options are chosen by position throughout, so these tests depend on the order of the
    // catalogue: the last front is CardFront_Large, the back at index 2 is CardBack_Green.
    TapOn(*OptionsOf(*picker->frontContent).back());
    EXPECT_EQ(settings.cardDesign->frontName, "CardFront_Large");
    TapOn(*picker->backTabButton);
    ASSERT_TRUE(picker->backTabRoot->ActiveSelf());
    TapOn(*OptionsOf(*picker->backContent)[2]);
    EXPECT_EQ(Ids(OptionsOf(*picker->backContent), true), std::vector<std::string>{"CardBack_Green"});
    // Choosing a back must not lose the front chosen on the other tab before it.
    EXPECT_EQ(settings.cardDesign->frontName, "CardFront_Large");
    EXPECT_EQ(settings.cardDesign->backName, "CardBack_Green");
    EXPECT_EQ(Preferences::Instance().CardBack(), "CardBack_Blue") << "stored only when applied";
    // The apply button belongs to the settings below, so the picker has to be left first.
    TapOn(*picker->doneButton);
    TapOn(*settings.applyButton);
    EXPECT_EQ(Preferences::Instance().CardFront(), "CardFront_Large");
    EXPECT_EQ(Preferences::Instance().CardBack(), "CardBack_Green");
}

TEST_P(PickersTest, ATableChoiceIsReportedAtOnceAndShownInTheRow) {
    SettingsScreen& settings = Open();
    Click(settings.tableBackground->button->Object());
    const TableDesignPickerPopup* picker = Top<TableDesignPickerPopup>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(Ids(OptionsOf(picker->Object()), true), std::vector<std::string>{"TableBackground_Green"});
    TapOn(*OptionsOf(picker->Object())[1]);
    EXPECT_EQ(settings.tableBackground->backgroundName, "TableBackground_Blue");
    EXPECT_EQ(Ids(OptionsOf(picker->Object()), true), std::vector<std::string>{"TableBackground_Blue"});
    TapOn(*picker->doneButton);
    // Compares addresses: the same settings screen must be back on top, not a new one.
    EXPECT_EQ(Top<SettingsScreen>(), &settings);
    EXPECT_EQ(settings.tableBackground->icon->Sprite->Texture, Catalogue().TableBackgrounds[1].previewSprite->Texture);
    TapOn(*settings.applyButton);
    EXPECT_EQ(Preferences::Instance().TableBackground(), "TableBackground_Blue");
}

TEST_P(PickersTest, ACurrentIdThatNoOptionHasMarksTheFirstOption) {
    struct Case {
        const char* Picker;
        std::function<void(SettingsScreen&)> Show;
        std::function<std::vector<std::string>()> Marked;
    };
    // The two card cases pair one unknown id with a known one, so each tab has to fall back on its
    // own. Marked is a function because its picker exists only after Show has run.
    const std::vector<Case> cases{
        {"table", [](SettingsScreen& s) { s.ShowTableDesignPanel("Gone", {}); },
         [&] { return Ids(OptionsOf(Top<TableDesignPickerPopup>()->Object()), true); }},
        {"language", [](SettingsScreen& s) { s.ShowLanguagePanel("xx", {}); },
         [&] { return Ids(OptionsOf(Top<LanguagePickerPopup>()->Object()), true); }},
        {"card fronts", [](SettingsScreen& s) { s.ShowCardDesignPanel("Gone", "CardBack_Red", false, {}); },
         [&] { return Ids(OptionsOf(*Top<CardDesignPickerPanel>()->frontContent), true); }},
        {"card backs", [](SettingsScreen& s) { s.ShowCardDesignPanel("CardFront_Large", "Gone", false, {}); },
         [&] { return Ids(OptionsOf(*Top<CardDesignPickerPanel>()->backContent), true); }},
    };
    // Matched to cases by index; a case added or moved above needs the same change here.
    const std::vector<std::vector<std::string>> first{
        {"TableBackground_Green"}, {"en"}, {"CardFront_Classic"}, {"CardBack_Blue"}};
    SettingsScreen& settings = Open();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Picker);
        cases[i].Show(settings);
        Play("wait 2\n");
        EXPECT_EQ(cases[i].Marked(), first[i]);
        // Takes the picker off before the next case, which would otherwise open on top of it.
        Navigation().Pop(false);
        Play("wait 2\n");
    }
}

TEST_P(PickersTest, ATableWithoutPreviewIsListedWithTheFirstTablesPreviewAndTint) {
    TableBackground& plain = Catalogue().TableBackgrounds[3];
    // Both go, so this table has neither a sprite to show nor an address to load one from.
    plain.previewSprite.reset();
    plain.previewUrl.clear();
    // An unusual colour on the first table proves that the tint is borrowed along with the
    // picture.
    Catalogue().TableBackgrounds[0].color = {0.5f, 0.6f, 0.7f, 1};
    SettingsScreen& settings = Open();
    settings.ShowTableDesignPanel("TableBackground_Green", {});
    Play("wait 2\n");
    const Engine::UI::Image& icon = *OptionsOf(Top<TableDesignPickerPopup>()->Object())[3]->icon;
    ASSERT_TRUE(icon.Sprite);
    EXPECT_EQ(icon.Sprite->Texture, Catalogue().TableBackgrounds[0].previewSprite->Texture);
    EXPECT_EQ(icon.Color, (Engine::Color{0.5f, 0.6f, 0.7f, 1}));
}

TEST_P(PickersTest, ClosingTheTablePickerForgetsTheDownloadedPreviewsButTheCurrentOnes) {
    // Given after the first frame, so the preview prefetch does not go after them.
    SettingsScreen& settings = Open();
    for (TableBackground& table : Catalogue().TableBackgrounds)
        table.previewUrl = "https://tables.example/" + table.name + ".png";
    // One table without an address, to cover the second reason for keeping a sprite.
    Catalogue().TableBackgrounds[5].previewUrl.clear();
    settings.ShowTableDesignPanel("TableBackground_Blue", {});
    Play("wait 2\n");
    TableDesignPickerPopup& picker = *Top<TableDesignPickerPopup>();
    picker.Close();
    // A sprite survives exactly when its table is the current one or has no address.
    // TableBackground_Green, for example, has an address and is not current, so it must lose its
    // sprite.
    for (const TableBackground& table : Catalogue().TableBackgrounds)
        EXPECT_EQ(table.previewSprite.has_value(), table.name == "TableBackground_Blue" || table.previewUrl.empty())
            << table.name;
    // Every option, even the current one, falls back to the default look, so no icon keeps showing
    // a dropped preview.
    for (const PickerButtonScript* option : OptionsOf(picker.Object())) {
        EXPECT_EQ(option->icon->Sprite.has_value(), SolitaireResourceManager::DefaultPreviewSprite().has_value());
        EXPECT_EQ(option->icon->Color, SolitaireResourceManager::DefaultColor);
    }
}

TEST_P(PickersTest, ChoosingALanguageTranslatesTheSettingsAtOnce) {
    SettingsScreen& settings = Open();
    // Taken before the language changes and read again afterwards, so the label already on screen
    // has to change its text.
    const Engine::UI::Label& title =
        *settings.Object().FindChild("Panel/Fill/Title")->GetComponent<Engine::UI::Label>();
    EXPECT_EQ(title.Text(), "Settings");
    Click(*settings.Object().FindChild("Panel/Fill/Viewport/Content/Language"));
    const LanguagePickerPopup* picker = Top<LanguagePickerPopup>();
    ASSERT_TRUE(picker);
    std::vector<std::string> labels;
    for (PickerButtonScript* option : OptionsOf(picker->Object()))
        labels.push_back(static_cast<LanguagePickerButtonScript*>(option)->label->Text());
    // Each language is named in itself, whatever the current language is; the order also fixes the
    // index tapped next.
    EXPECT_EQ(labels, (std::vector<std::string>{"English", "Deutsch", "Français", "Español", "Italiano", "Português",
                                                "日本語", "한국어", "简体中文"}));
    // Index 6 is the Japanese entry. Neither Done nor apply is tapped before the checks.
    TapOn(*OptionsOf(picker->Object())[6]);
    EXPECT_EQ(Engine::LocalizationManager::CurrentLanguageCode(), "ja");
    EXPECT_EQ(title.Text(), "設定");
    EXPECT_EQ(settings.cardDesign->frontName, Preferences::Instance().CardFront()) << "the rows keep their choices";
}

INSTANTIATE_TEST_SUITE_P(Upright, PickersTest, testing::Values(Size{720, 1280}), SizeName);

} // namespace
