#pragma once

#include <string>

#include "app/ButtonBindings.h"
#include "ui/EmptyIntent.h"
#include "ui/UIScreen.h"

// Stands over everything while this version is too old to play: its one button opens the game's store page.
class ForceUpdatePopup : public Velmora::UI::UIScreen<Velmora::UI::EmptyIntent> {
public:
    ButtonBindings buttons;

    // The store's app-details page of this game.
    static std::string StorePageAddress();

    void OnUpdateClick();
};
