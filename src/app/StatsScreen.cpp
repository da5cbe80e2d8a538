/*
 * Fills the statistics panels and switches between the two tabs. Loading the screen reads the
 * figures into every panel at once, so a tab click only changes which content is active and how
 * the buttons are coloured. A confirmed reset deletes the stored games and then takes the same
 * loading path again.
 */
#include "app/StatsScreen.h"

#include <memory>

#include "app/CanvasBuilding.h"
#include "records/GameStore.h"
#include "ui/INavigation.h"
#include "ui/SimplePopup.h"
#include "ui/SimplePopupIntent.h"

namespace {

namespace Palette = CanvasBuilding::Palette;

constexpr Engine::Color OtherTabFill{0.86f, 0.85f, 0.82f, 1};

void ShowChosen(const StatsScreen::TabButton& tab, bool chosen) {
    // Either part may be missing from the template, so each is checked by itself.
    if (tab.Fill)
        tab.Fill->Color = chosen ? Palette::PrimaryFill : OtherTabFill;
    if (tab.Caption)
        tab.Caption->Color = chosen ? Palette::ButtonText : Palette::MessageText;
}

} // namespace

void StatsScreen::OnScreenLoading() {
    UIScreen::OnScreenLoading();
    LoadAllStats();
    OnTabClick(isFirstTabShow);
}

void StatsScreen::OnTabClick(bool left) {
    if (tab1)
        tab1->SetActive(left);
    if (tab2)
        tab2->SetActive(!left);
    ShowChosen(leftTab, left);
    ShowChosen(rightTab, !left);
}

void StatsScreen::OnResetClick() {
    if (!Navigation)
        return;
    auto intent = std::make_shared<Velmora::UI::SimplePopupIntent>();
    intent->HasNoButton = true;
    intent->TitleKey = "main_popup_header_resetstats";
    intent->MessageKey = "main_popup_text_resetstats";
    intent->YesButtonTextKey = "main_popup_yes";
    intent->NoButtonTextKey = "main_popup_no";
    const Engine::ObjectHandle<StatsScreen> self(this);
    // The deletion does not depend on the screen: if it has closed meanwhile, the games still go
    // and only the refresh is skipped.
    intent->YesButtonAction = [self] {
        Solitaire::Persistence::Entities::GameStore::DeleteAll();
        if (self)
            self->LoadAllStats();
    };
    (void)Navigation->ShowPopup<Velmora::UI::SimplePopup>(intent);
}

void StatsScreen::LoadAllStats() {
    for (const auto& panel : statPanels)
        if (panel)
            panel->LoadStats();
}
