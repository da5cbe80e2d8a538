#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "app/ButtonBindings.h"
#include "engine/CallbackList.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "ui/UIScreen.h"

struct CrossPromoPopupIntent {
    // The other app's page.
    std::string Url;
    // Runs once, when the popup closes.
    std::function<void()> Callback;
};

// Invites the player to another app of ours; accepting opens the app's page, either answer closes the popup.
class CrossPromoPopup : public Velmora::UI::UIScreen<CrossPromoPopupIntent> {
public:
    static constexpr std::string_view clicksCountPrefsKey = "CrossPromoClicksCount";

    // The panel, scaled to fit a screen turned sideways.
    Engine::ObjectHandle<Engine::GameObject> mainContainer;
    std::array<float, 3> scaleInLandscapeMode{1, 1, 1};
    // The clicks of the template's buttons.
    ButtonBindings buttons;

    // The accepted invitations of the app's life.
    static int ClicksCount();

    // Counts the click, reports it and opens the page (https only); a failure there still closes the popup.
    void OnAcceptClick();
    void OnDiscardClick() { Close(); }
    // Only the first call closes and runs the intent's callback.
    void Close() override;

protected:
    void Start() override;

private:
    void ApplyOrientation();

    std::array<float, 3> originalScale{1, 1, 1};
    bool isClosing = false;
    Engine::Subscription screenChanged;
};
