/*
 * Polls for Escape every frame and decides by the type of the topmost screen on the navigation
 * stack. The checks run in order: an open exit question swallows the key, a game or win screen
 * raises that question, and otherwise navigation handles it.
 */
#include "app/ExitOnBack.h"

#include <memory>

#include "app/GameScreen.h"
#include "app/SolitaireExitPopup.h"
#include "app/WinScreen.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "ui/NavigationScreen.h"
#include "ui/SimplePopupIntent.h"

namespace {

// Only Yes is given an action here, and it quits the application.
std::shared_ptr<Velmora::UI::SimplePopupIntent> ExitQuestion() {
    auto intent = std::make_shared<Velmora::UI::SimplePopupIntent>();
    intent->TitleKey = "main_popup_header_exit";
    intent->MessageKey = "main_popup_text_exit";
    intent->YesButtonTextKey = "main_popup_yes";
    intent->NoButtonTextKey = "main_popup_no";
    intent->YesButtonAction = [] { Engine::Application::Quit(); };
    return intent;
}

} // namespace

void ExitOnBack::Update() {
    if (!navigation || !Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
        return;
    const auto& stack = navigation->Stack();
    if (stack.empty()) {
        Engine::Log::Error("Navigation.Stack is empty");
        return;
    }
    Velmora::UI::UIScreenWithoutIntent* top = stack.back().Get();
    if (dynamic_cast<SolitaireExitPopup*>(top))
        return;
    // The casts also match derived classes, so DailyChallengeWinScreen counts as a win screen. If
    // top is null, both casts fail and the key goes to navigation.
    if (dynamic_cast<GameScreen*>(top) || dynamic_cast<WinScreen*>(top))
        (void)navigation->ShowPopup<SolitaireExitPopup>(ExitQuestion());
    else
        navigation->OnAndroidBackPressed();
}
