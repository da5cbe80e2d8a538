/*
 * Copies the stored preferences into sliders and picker rows on loading, lets the player edit
 * those, and copies them back on apply. Listeners bound once in Awake drive the edits, while the
 * analytics listeners live from each loading to the next close. Taps and drags share
 * touchedSlider, timeChanged and needChange, which tell one from the other. The vegas and
 * cumulative sliders depend on each other and may ask a question first. The pickers open on top
 * with an intent that carries the current id and a callback.
 */
#include "app/SettingsScreen.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "app/CardDesignPickerPanel.h"
#include "app/LanguagePickerPopup.h"
#include "app/SettingsLinks.h"
#include "app/SliderPress.h"
#include "app/SolitaireApplication.h"
#include "app/StatsScreen.h"
#include "app/TableDesignPickerPopup.h"
#include "app/TutorialScript.h"
#include "app/common/CustomizationManager.h"
#include "app/common/SolitaireAnalytics.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/JavaBridge.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/OpenURL.h"
#include "engine/SystemInfo.h"
#include "gamedata/GlobalConfig.h"
#include "gamedata/Preferences.h"
#include "platform/core/SDK.h"
#include "platform/native/BuildNumber.h"
#include "platform/native/EmailHelper.h"
#include "platform/native/IDFAHelper.h"
#include "platform/native/SupportConfig.h"
#include "platform/native/VMRScreen.h"
#include "ui/INavigation.h"
#include "ui/SimplePopup.h"

namespace {

using Engine::UI::Slider;
using Solitaire::Persistence::Preferences;

// A missing slider reads as off.
bool IsOn(const Engine::ObjectHandle<Slider>& slider) { return slider && slider->Value() > 0; }

// Sets the value silently; a notifying call would run the change listeners, which record a touch,
// send analytics and may open a question.
void SetOn(const Engine::ObjectHandle<Slider>& slider, bool on) {
    if (slider)
        slider->SetValueWithoutNotify(on ? 1.0f : 0.0f);
}

// Hides the slider's parent, which takes the rest of the row with it.
void HideRowOf(const Engine::ObjectHandle<Slider>& slider) {
    if (slider && slider->Object().Parent())
        slider->Object().Parent()->SetActive(false);
}

// Holds what both questions share; the caller adds the button actions before showing it.
std::shared_ptr<Velmora::UI::SimplePopupIntent> YesNoQuestion(std::string titleKey, std::string messageKey) {
    auto intent = std::make_shared<Velmora::UI::SimplePopupIntent>();
    intent->TitleKey = std::move(titleKey);
    intent->MessageKey = std::move(messageKey);
    intent->YesButtonTextKey = "main_popup_yes";
    intent->NoButtonTextKey = "main_popup_no";
    return intent;
}

// Without the package bridge (a bare desktop run) the build's own number stands in for the package's.
std::string PackageBuildNumber() {
    try {
        return Velmora::BuildNumber::GetBuildNumber();
    } catch (const Engine::JavaException&) {
        return std::to_string(Engine::Application::VersionCode());
    }
}

} // namespace

void SettingsScreen::Awake() {
    for (Slider* slider : Sliders())
        BindSlider(*slider);
    // The new value is dropped because the handlers read the sliders themselves. Unset sliders are
    // skipped, so a layout may leave some out.
    const auto onChange = [this](const Engine::ObjectHandle<Slider>& slider, void (SettingsScreen::*action)()) {
        if (slider)
            bindings.push_back(slider->OnValueChanged.Add([this, action](float) { (this->*action)(); }));
    };
    onChange(vegasToggle, &SettingsScreen::OnVegasScoringToggle);
    onChange(cumulativeToggle, &SettingsScreen::OnVegasCumulativeScoringToggle);
    onChange(classicMode, &SettingsScreen::OnClassicMode);
    const auto onClick = [this](const Engine::ObjectHandle<Engine::UI::Button>& button,
                                void (SettingsScreen::*action)()) {
        if (button)
            bindings.push_back(button->OnClick.Add([this, action] { (this->*action)(); }));
    };
    onClick(applyButton, &SettingsScreen::OnApplyClick);
    onClick(closeButton, &SettingsScreen::OnCloseClick);
    onClick(howToPlayButton, &SettingsScreen::OnHowToPlayClick);
    onClick(myStatsButton, &SettingsScreen::OnMyStatsClick);
    onClick(contactUsButton, &SettingsScreen::OnContactUsClick);
    onClick(privacyPolicyButton, &SettingsScreen::OnPrivacyPolicyClick);
    onClick(termsConditionsButton, &SettingsScreen::OnTermsConditionsClick);
    onClick(faqButton, &SettingsScreen::OnFaqClick);
    onClick(debugMenuButton, &SettingsScreen::OnDebugMenu);
}

// A tap arms needChange on the press and flips the slider on the release. A drag changes the value
// in between, which disarms it, so the release leaves the dragged value alone. A slider without
// SliderPress can only be changed by its own input.
void SettingsScreen::BindSlider(Slider& slider) {
    bindings.push_back(slider.OnValueChanged.Add([this, &slider](float) { OnSliderChange(slider); }));
    if (auto* press = slider.GetComponent<SliderPress>()) {
        bindings.push_back(press->OnDown.Add([this, &slider] { OnSliderDown(slider); }));
        bindings.push_back(press->OnUp.Add([this, &slider] { OnSliderUp(slider); }));
    }
}

// Sliders in this list get the tap and drag handling, so a new one has to be added here as well as
// loaded and applied.
std::vector<Slider*> SettingsScreen::Sliders() const {
    std::vector<Slider*> sliders;
    for (const auto* slider :
         {&dealThreeToggle, &lastThreeCardsToggle, &autoplayToggle, &undoToggle, &timerToggle, &leftHandModeToggle,
          &soundToggle, &vegasToggle, &cumulativeToggle, &winAnimationToggle, &classicMode})
        if (*slider)
            sliders.push_back(slider->Get());
    return sliders;
}

void SettingsScreen::OnScreenLoading() {
    UIScreen::OnScreenLoading();
    if (versionLabel)
        versionLabel->SetText("V. " + Engine::Application::Version() + " (" + PackageBuildNumber() + ")");
    // OnContactUsClick appends the subject and body to this, so it relies on loading having run.
    androidContactUsLink = "mailto:" + std::string(SettingsLinks::SupportEmail);
    // With a single scoring mode there is nothing to choose. The cumulative row goes only in
    // normal mode, as it still applies to vegas scoring. A hidden row's slider is still filled
    // below, so applying writes its stored value back.
    if (GlobalConfig::IsNormalModeOnly || GlobalConfig::IsVegasModeOnly)
        HideRowOf(vegasToggle);
    if (GlobalConfig::IsNormalModeOnly)
        HideRowOf(cumulativeToggle);
    if (GlobalConfig::Is1CardOnly || GlobalConfig::Is3CardsOnly)
        HideRowOf(dealThreeToggle);
    const CustomizationManager* catalogue = CustomizationManager::Instance();
    // The number of table backgrounds decides for the card pickers too: with no catalogue or no
    // backgrounds, all the look rows are hidden.
    if (!catalogue || catalogue->GetTableBackgroundCount() == 0) {
        if (cardDesign) {
            if (cardDesign->backPickObject)
                cardDesign->backPickObject->SetActive(false);
            if (cardDesign->frontPickObject)
                cardDesign->frontPickObject->SetActive(false);
        }
        if (tableBackground)
            tableBackground->Object().SetActive(false);
    }

    // The silent setters let the sliders be filled one by one without listeners seeing a
    // half-loaded state.
    const Preferences& preferences = Preferences::Instance();
    SetOn(dealThreeToggle, preferences.DealThreeCards());
    SetOn(lastThreeCardsToggle, preferences.LastThreeCards());
    SetOn(autoplayToggle, preferences.AutoplayOnTap());
    SetOn(undoToggle, preferences.AllowUndo());
    SetOn(timerToggle, preferences.EnableTimer());
    SetOn(leftHandModeToggle, preferences.LeftHandMode());
    SetOn(winAnimationToggle, preferences.ShowWinAnimation());
    SetOn(soundToggle, preferences.SoundEnabled());
    if (cardDesign) {
        cardDesign->SetFrontItemId(preferences.CardFront());
        cardDesign->SetBackItemId(preferences.CardBack());
    }
    if (tableBackground)
        tableBackground->SetItemId(preferences.TableBackground());
    SetOn(classicMode, preferences.ClassicMode());
    SetOn(vegasToggle, preferences.VegasScoring());
    SetOn(cumulativeToggle, preferences.CumulativeVegasScoring());
    // Called by hand because the silent filling ran no listener. Both sliders must be filled
    // first: the vegas one then equals its preference, so no question opens and only the
    // cumulative slider is brought into line.
    OnVegasScoringToggle();

    TrackValueChanges(lastThreeCardsToggle, "Settings_Last_Three_Cards");
    TrackValueChanges(timerToggle, "Settings_Timer");
    TrackValueChanges(leftHandModeToggle, "Settings_Left_Hand_Mode");
    SolitaireAnalytics::TrackEvent("Settings_Menu");
}

// The listener keeps the eventName pointer, not a copy of the text, so callers must pass a string
// that outlives it, such as a literal.
void SettingsScreen::TrackValueChanges(const Engine::ObjectHandle<Slider>& slider, const char* eventName) {
    if (!slider)
        return;
    valueListeners.push_back(slider->OnValueChanged.Add([eventName](float value) {
        SolitaireAnalytics::TrackEvent(eventName, "Value", std::abs(value - 1) < 1e-5f ? "True" : "False");
    }));
}

// Only reports the change; the preference itself waits for OnApplyClick.
void SettingsScreen::OnClassicMode() {
    SolitaireAnalytics::TrackEvent("Settings_Classic_Mode", "active", IsOn(classicMode) ? "True" : "False");
}

// Any notified change disarms the pending flip and starts the settle time, including the change
// made by the flip in OnSliderUp.
void SettingsScreen::OnSliderChange(Slider& slider) {
    timeChanged = Engine::Clock::RealtimeSinceStartup();
    touchedSlider = &slider;
    needChange = false;
}

// A press can reach the slider's value before it reaches this handler, and such a press must not
// flip the slider back. With a change at 5.00 s, a press at 5.05 is ignored and one at 5.20 arms
// the flip.
void SettingsScreen::OnSliderDown(Slider& slider) {
    if (touchedSlider.Get() == &slider && Engine::Clock::RealtimeSinceStartup() - timeChanged < DragSettleSeconds)
        return;
    needChange = true;
    touchedSlider = &slider;
}

// Flips only the slider that was pressed last and hasn't changed since: 0 becomes 1 and 1 becomes
// 0. A locked slider, such as the cumulative one while vegas is off, stays as it is.
void SettingsScreen::OnSliderUp(Slider& slider) {
    if (touchedSlider.Get() == &slider && needChange && slider.Interactable())
        slider.SetValue(1 - slider.Value());
    needChange = false;
}

// Asks only when the slider differs from the stored preference, so moving it back to the stored
// side asks nothing. The cumulative slider follows at once, without waiting for the answer.
void SettingsScreen::OnVegasScoringToggle() {
    if (IsOn(vegasToggle) != Preferences::Instance().VegasScoring() && Navigation) {
        auto intent = YesNoQuestion("main_popup_header_newscoring", "main_popup_text_startnewgame");
        // The popup may outlive this screen, so its action holds a handle and tests it instead of
        // using a raw this.
        const Engine::ObjectHandle<SettingsScreen> self(this);
        // Applying comes first, so the new scoring is stored before the new game starts. The game
        // starts even if the screen is gone.
        intent->YesButtonAction = [self] {
            if (self)
                self->OnApplyClick();
            if (SolitaireApplication* application = SolitaireApplication::Instance())
                application->StartGameRandomDeck("vegas_mode_change");
        };
        (void)Navigation->ShowPopup<Velmora::UI::SimplePopup>(intent);
    }
    // Cumulative scoring has no meaning without vegas scoring, so it is switched off, silently so
    // that its own question doesn't open.
    if (!IsOn(vegasToggle)) {
        SetOn(cumulativeToggle, false);
        // Points the touch record away from the cumulative slider, so a press on it that is still
        // held no longer flips it on release.
        touchedSlider = vegasToggle;
    }
    if (cumulativeToggle)
        cumulativeToggle->SetInteractable(IsOn(vegasToggle));
}

// Unlike the sliders' settings, this choice is stored at once. Saving is the default that each
// change restores, and only a no to the question turns it off.
void SettingsScreen::OnVegasCumulativeScoringToggle() {
    Preferences::Instance().SetSaveCumulativeScore(true);
    // The question is for a player who turns cumulative scoring off while vegas scoring stays on;
    // a locked slider or one turned on asks nothing.
    if (cumulativeToggle && cumulativeToggle->Interactable() && cumulativeToggle->Value() < 0.1f && IsOn(vegasToggle) &&
        Navigation) {
        auto intent = YesNoQuestion("main_popup_header_vegascumulative", "main_popup_text_savecumulative");
        intent->YesButtonAction = [] { Preferences::Instance().SetSaveCumulativeScore(true); };
        intent->NoButtonAction = [] { Preferences::Instance().SetSaveCumulativeScore(false); };
        (void)Navigation->ShowPopup<Velmora::UI::SimplePopup>(intent);
    }
}

// Writes the plain settings first, then the two that the application must also hear about, and
// closes the screen. Without an application the preferences are still stored.
void SettingsScreen::OnApplyClick() {
    Preferences& preferences = Preferences::Instance();
    preferences.SetAllowUndo(IsOn(undoToggle));
    preferences.SetEnableTimer(IsOn(timerToggle));
    preferences.SetLeftHandMode(IsOn(leftHandModeToggle));
    preferences.SetSoundEnabled(IsOn(soundToggle));
    preferences.SetShowWinAnimation(IsOn(winAnimationToggle));
    preferences.SetVegasScoring(IsOn(vegasToggle));
    // Never stored as on without vegas scoring, whatever the slider shows.
    preferences.SetCumulativeVegasScoring(IsOn(cumulativeToggle) && IsOn(vegasToggle));
    if (cardDesign) {
        preferences.SetCardFront(cardDesign->frontName);
        preferences.SetCardBack(cardDesign->backName);
    }
    if (tableBackground)
        preferences.SetTableBackground(tableBackground->backgroundName);
    preferences.SetClassicMode(IsOn(classicMode));
    SolitaireApplication* application = SolitaireApplication::Instance();
    // The slider is compared with the old preference before that is overwritten; the other way
    // round no change would ever be seen.
    if (IsOn(lastThreeCardsToggle) != preferences.LastThreeCards()) {
        preferences.SetLastThreeCards(IsOn(lastThreeCardsToggle));
        // Last-three mode is passed on only when the deal-three slider is off; otherwise just the
        // preference changes.
        if (!IsOn(dealThreeToggle) && application)
            application->ChangeLastThreeCardsMode(IsOn(lastThreeCardsToggle));
    }
    // The application is told only of a real change, so applying with this slider untouched leaves
    // the deal mode alone.
    if (IsOn(dealThreeToggle) != preferences.DealThreeCards()) {
        preferences.SetDealThreeCards(IsOn(dealThreeToggle));
        if (application)
            application->ChangeGameDealMode(IsOn(dealThreeToggle));
    }
    Close();
}

void SettingsScreen::OnCloseClick() { Close(); }

void SettingsScreen::OnHowToPlayClick() {
    if (Navigation)
        Navigation->Push<TutorialScript>();
}

void SettingsScreen::OnMyStatsClick() {
    SolitaireAnalytics::TrackEvent("Settings_Stats");
    if (Navigation)
        Navigation->Push<StatsScreen>();
}

// Static and free of screen state: everything is read from the platform and the localisation at
// the moment of the call.
std::string SettingsScreen::SupportDiagnostics() {
    std::string text = "\n\n\n____________________\nVersion: " + Engine::Application::Version();
    text += "\nIDFA: " + Velmora::IDFAHelper::Get();
    text += "\nIDFV: " + Engine::SystemInfo::DeviceUniqueIdentifier();
    text += "\nUser:  " + Velmora::SDK::GameServer().ExternalId();
    text += "\nLanguage:  " + Engine::LocalizationManager::CurrentLanguage();
    text += "\n";
    text += fmt::format("Region: {}\n", Engine::LocalizationManager::CurrentLanguageCode());
    text += fmt::format("TimeZone: {}\n", Velmora::SupportConfig::TimeZoneText());
    text += "Device: " + Engine::SystemInfo::DeviceModel();
    text += "\nOS: " + Engine::SystemInfo::OperatingSystem();
    text += "\n";
    text += fmt::format("Resolution: {}:{}\n", Engine::SystemInfo::ScreenWidth(), Engine::SystemInfo::ScreenHeight());
    text += fmt::format("DPI: {}", Velmora::VMRScreen::dpi());
    return text;
}

// Subject and body are escaped because the line breaks, spaces and any & in the diagnostics would
// otherwise break up the mail link's query.
void SettingsScreen::OnContactUsClick() {
    Engine::OpenURL(androidContactUsLink + "?subject=" + Engine::EscapeURL("Support") +
                    "&body=" + Engine::EscapeURL(SupportDiagnostics()));
}

void SettingsScreen::OnPrivacyPolicyClick() { Engine::OpenURL(SettingsLinks::PrivacyPolicy); }

void SettingsScreen::OnTermsConditionsClick() { Engine::OpenURL(SettingsLinks::TermsOfService); }

void SettingsScreen::OnFaqClick() { Engine::OpenURL(SettingsLinks::Faq); }

void SettingsScreen::OnDebugMenu() {
    if (++debugClicksCounter >= DebugClicksToOpen)
        Engine::Log::Info("The developer screen is not part of this build");
}

// The ids are copied into the intent, so the caller's strings need not outlive the call. Without
// navigation nothing opens and the callback is dropped.
void SettingsScreen::ShowCardDesignPanel(const std::string& frontItemId, const std::string& backItemId,
                                         bool showBackTab, CardDesignPickerHandler callback) {
    if (Navigation)
        Navigation->Push<CardDesignPickerPanel>(
            std::make_shared<CardDesignPickerPanelIntent>(
                CardDesignPickerPanelIntent{frontItemId, backItemId, showBackTab, std::move(callback)}),
            true);
}

void SettingsScreen::ShowTableDesignPanel(const std::string& itemId, std::function<void(const std::string&)> callback) {
    if (Navigation)
        Navigation->Push<TableDesignPickerPopup>(
            std::make_shared<PickerPanelScriptIntent>(PickerPanelScriptIntent{itemId, std::move(callback)}), true);
}

// The id ends up in the picker's loading, which marks the option with that code; the callback then
// receives each code clicked.
void SettingsScreen::ShowLanguagePanel(const std::string& itemId, std::function<void(const std::string&)> callback) {
    if (Navigation)
        Navigation->Push<LanguagePickerPopup>(
            std::make_shared<PickerPanelScriptIntent>(PickerPanelScriptIntent{itemId, std::move(callback)}), true);
}

// Each loading adds the analytics listeners again, so keeping the old ones would send every event
// twice after a reopening. The listeners in bindings stay, since Awake made them.
void SettingsScreen::OnClose() {
    UIScreen::OnClose();
    valueListeners.clear();
}

// No Close is needed here, as applying ends with it.
void SettingsScreen::OnAndroidBackPressed() { OnApplyClick(); }
