#pragma once

#include "app/common/BottomControlPanel.h"
#include "engine/ObjectHandle.h"
#include "ui/EmptyIntent.h"
#include "ui/UIScreen.h"

// The screen the game is played on, the bottom of the screen stack for the whole run: it hands the HUD its two
// button panels and the table area's insets, and pauses the board while another screen lies over it.
class GameScreen : public Velmora::UI::UIScreen<Velmora::UI::EmptyIntent> {
public:
    // Canvas units between the screen's edges and the table area.
    float tableAreaOffset = 0;
    float tableAreaOffsetBottom = 0;
    Engine::ObjectHandle<BottomControlPanel> bottomPanelPortrait;
    Engine::ObjectHandle<BottomControlPanel> bottomPanelLandscape;

    void OnResume() override;
    void OnSuspend() override;

protected:
    void OnScreenLoading() override;

    // Shows the panel that fits the screen's orientation and hides the other; true in portrait.
    bool ShowPanelForOrientation() const;
};
