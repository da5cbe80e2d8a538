#pragma once

#include <vector>

#include "app/ButtonBindings.h"
#include "app/StatsScript.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/EmptyIntent.h"
#include "ui/UIScreen.h"

// The statistics of each game kind on a tab of its own, and their reset.
class StatsScreen : public Velmora::UI::UIScreen<Velmora::UI::EmptyIntent> {
public:
    // Parts of the template.
    std::vector<Engine::ObjectHandle<StatsScript>> statPanels;
    bool isFirstTabShow = true;
    Engine::ObjectHandle<Engine::GameObject> tab1;
    Engine::ObjectHandle<Engine::GameObject> tab2;
    // The tab buttons, which show which tab is chosen.
    struct TabButton {
        Engine::ObjectHandle<Engine::UI::Image> Fill;
        Engine::ObjectHandle<Engine::UI::Label> Caption;
    };
    TabButton leftTab;
    TabButton rightTab;
    ButtonBindings buttons;

    void OnLeftTabClick() { OnTabClick(true); }
    void OnRightTabClick() { OnTabClick(false); }
    // Asks first; yes deletes every finished game at once and empties the panels.
    void OnResetClick();
    void OnCloseClick() { Close(); }
    void OnAndroidBackPressed() override { Close(); }

protected:
    void OnScreenLoading() override;

private:
    void OnTabClick(bool left);
    void LoadAllStats();
};
