#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/CardDesignPickerPanelIntent.h"
#include "app/CardPickerControlScript.h"
#include "app/TablePickerControlScript.h"
#include "engine/CallbackList.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/EmptyIntent.h"
#include "ui/UIScreen.h"

// Every player setting as a two-state slider, the looks and language rows, and the links. The settings are
// written only when the player applies them (the apply button or the back key); the close button discards
// them. A slider is on when its value is above 0; a tap flips it, a drag sets it.
class SettingsScreen : public Velmora::UI::UIScreen<Velmora::UI::EmptyIntent> {
public:
    // Seconds after a dragged change within which a press of the same slider does not flip it.
    static constexpr double DragSettleSeconds = 0.1;
    // Taps on the hidden spot that open the developer screen.
    static constexpr int32_t DebugClicksToOpen = 10;

    Engine::ObjectHandle<Engine::UI::Slider> dealThreeToggle;
    Engine::ObjectHandle<Engine::UI::Slider> lastThreeCardsToggle;
    // Shows that a tap moves a card where it fits; always on and never written.
    Engine::ObjectHandle<Engine::UI::Slider> autoplayToggle;
    Engine::ObjectHandle<Engine::UI::Slider> undoToggle;
    Engine::ObjectHandle<Engine::UI::Slider> timerToggle;
    Engine::ObjectHandle<Engine::UI::Slider> leftHandModeToggle;
    Engine::ObjectHandle<Engine::UI::Slider> soundToggle;
    Engine::ObjectHandle<Engine::UI::Slider> vegasToggle;
    Engine::ObjectHandle<Engine::UI::Slider> cumulativeToggle;
    Engine::ObjectHandle<Engine::UI::Slider> winAnimationToggle;
    Engine::ObjectHandle<Engine::UI::Slider> classicMode;
    Engine::ObjectHandle<CardPickerControlScript> cardDesign;
    Engine::ObjectHandle<TablePickerControlScript> tableBackground;
    Engine::ObjectHandle<Engine::UI::Label> versionLabel;
    std::string androidContactUsLink;

    // The buttons, bound to the operations below when the screen wakes.
    Engine::ObjectHandle<Engine::UI::Button> applyButton;
    Engine::ObjectHandle<Engine::UI::Button> closeButton;
    Engine::ObjectHandle<Engine::UI::Button> howToPlayButton;
    Engine::ObjectHandle<Engine::UI::Button> myStatsButton;
    Engine::ObjectHandle<Engine::UI::Button> contactUsButton;
    Engine::ObjectHandle<Engine::UI::Button> privacyPolicyButton;
    Engine::ObjectHandle<Engine::UI::Button> termsConditionsButton;
    Engine::ObjectHandle<Engine::UI::Button> faqButton;
    Engine::ObjectHandle<Engine::UI::Button> debugMenuButton;

    void OnApplyClick();
    void OnCloseClick();
    void OnVegasScoringToggle();
    void OnVegasCumulativeScoringToggle();
    void OnClassicMode();
    void OnSliderChange(Engine::UI::Slider& slider);
    void OnSliderDown(Engine::UI::Slider& slider);
    void OnSliderUp(Engine::UI::Slider& slider);
    void OnHowToPlayClick();
    void OnMyStatsClick();
    void OnContactUsClick();
    void OnPrivacyPolicyClick();
    void OnTermsConditionsClick();
    void OnFaqClick();
    void OnDebugMenu();

    // The pickers, pushed over this screen; each choice goes to callback.
    void ShowCardDesignPanel(const std::string& frontItemId, const std::string& backItemId, bool showBackTab,
                             CardDesignPickerHandler callback);
    void ShowTableDesignPanel(const std::string& itemId, std::function<void(const std::string&)> callback);
    void ShowLanguagePanel(const std::string& itemId, std::function<void(const std::string&)> callback);

    // The support mail's body: a gap for the player's text, then the facts support asks for.
    static std::string SupportDiagnostics();

    void OnClose() override;
    void OnAndroidBackPressed() override;

protected:
    void Awake() override;
    void OnScreenLoading() override;

private:
    std::vector<Engine::UI::Slider*> Sliders() const;
    void BindSlider(Engine::UI::Slider& slider);
    void TrackValueChanges(const Engine::ObjectHandle<Engine::UI::Slider>& slider, const char* eventName);

    Engine::ObjectHandle<Engine::UI::Slider> touchedSlider;
    double timeChanged = 0;
    bool needChange = false;
    int32_t debugClicksCounter = 0;
    std::vector<Engine::Subscription> bindings;
    // The analytics listeners added while loading; dropped when the screen closes.
    std::vector<Engine::Subscription> valueListeners;
};
