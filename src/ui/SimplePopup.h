#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Label.h"
#include "ui/SimplePopupIntent.h"
#include "ui/UIScreen.h"

namespace Velmora::UI {

// The yes/no popup, filled from its intent. Its answer is its CloseTask's result: Yes or No as pressed; any other
// way of closing (the back key, a pop from elsewhere) answers No, or Yes when there is only one button. The
// answer's action runs when the popup leaves the stack, before it animates out.
class SimplePopup : public UIScreen<SimplePopupIntent> {
public:
    // Parts of the template, each optional but yesButton.
    Engine::ObjectHandle<Engine::UI::Label> title;
    Engine::ObjectHandle<Engine::UI::Label> text;
    Engine::ObjectHandle<Engine::UI::Label> yesButtonText;
    Engine::ObjectHandle<Engine::UI::Label> noButtonText;
    // Their buttons' clicks answer the popup.
    Engine::ObjectHandle<Engine::GameObject> yesButton;
    Engine::ObjectHandle<Engine::GameObject> noButton;

    void YesButtonClicked();
    void NoButtonClicked();

    void OnClose() override;
    std::optional<Event> ScreenShownEvent() const override;

protected:
    void Awake() override;
    void OnScreenLoading() override;

private:
    // Fills the labels for the current language.
    void GetLocalizedText();

    std::function<void()> closeAction;
    std::function<void()> yesAction;
    std::function<void()> noAction;
    Engine::Subscription languageChanged;
    std::vector<Engine::Subscription> clicks;
};

} // namespace Velmora::UI
