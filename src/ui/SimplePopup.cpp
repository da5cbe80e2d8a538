/*
 * Fills a yes/no popup from its intent and turns however it closes into one answer. Loading
 * prepares a yes and a no action and picks the default; a click only swaps closeAction and then
 * asks for the close, and OnClose runs whichever action is chosen by then.
 */
#include "ui/SimplePopup.h"

#include "engine/ui/Button.h"
#include "ui/Localization.h"
#include "ui/LocalizationUtils.h"

namespace Velmora::UI {
namespace {

void SetText(const Engine::ObjectHandle<Engine::UI::Label>& label, const std::optional<std::string>& key,
             const std::string& fallback) {
    if (label)
        label->SetText(LocalizationUtils::GetLocalizedText(key, fallback));
}

} // namespace

void SimplePopup::Awake() {
    const auto bind = [this](const Engine::ObjectHandle<Engine::GameObject>& button, void (SimplePopup::*answer)()) {
        // A part that is unset or holds no Button is skipped, so a template may leave noButton
        // out.
        if (auto* clickable = button ? button->GetComponent<Engine::UI::Button>() : nullptr)
            clicks.push_back(clickable->OnClick.Add([this, answer] { (this->*answer)(); }));
    };
    bind(yesButton, &SimplePopup::YesButtonClicked);
    bind(noButton, &SimplePopup::NoButtonClicked);
}

void SimplePopup::OnScreenLoading() {
    UIScreen::OnScreenLoading();
    // Without an intent the three actions stay empty, so OnClose runs nothing and closeTaskResult
    // is left alone.
    if (!Intent())
        return;
    GetLocalizedText();
    languageChanged = Localization::LanguageChanged().Add([this] { GetLocalizedText(); });
    const SimplePopupIntent& intent = *Intent();
    if (noButton)
        noButton->SetActive(intent.HasNoButton);
    yesAction = [this] {
        // Set before the intent's action runs, so that action already finds the answer in place.
        closeTaskResult = true;
        if (Intent()->YesButtonAction)
            Intent()->YesButtonAction();
    };
    noAction = [this] {
        closeTaskResult = false;
        if (Intent()->NoButtonAction)
            Intent()->NoButtonAction();
    };
    // This copies the function, so both actions must be assigned first: an earlier copy would be
    // empty and OnClose would skip it.
    closeAction = intent.HasNoButton ? noAction : yesAction;
}

void SimplePopup::GetLocalizedText() {
    const SimplePopupIntent& intent = *Intent();
    SetText(title, intent.TitleKey, intent.Title);
    SetText(text, intent.MessageKey, intent.Message);
    SetText(yesButtonText, intent.YesButtonTextKey, intent.YesButtonText);
    SetText(noButtonText, intent.NoButtonTextKey, intent.NoButtonText);
}

void SimplePopup::YesButtonClicked() {
    closeAction = yesAction;
    Close();
}

void SimplePopup::NoButtonClicked() {
    closeAction = noAction;
    Close();
}

void SimplePopup::OnClose() {
    languageChanged.Reset();
    if (closeAction)
        closeAction();
}

std::optional<Event> SimplePopup::ScreenShownEvent() const {
    return Intent() ? Intent()->ScreenShownEvent : std::nullopt;
}

} // namespace Velmora::UI
