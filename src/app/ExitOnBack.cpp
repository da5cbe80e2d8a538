#include "app/ExitOnBack.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Input.h"
#include "ui/NavigationScreen.h"
#include "app/SolitaireExitPopup.h"
#include "ui/SimplePopupIntent.h"

namespace {

std::shared_ptr<Velmora::UI::SimplePopupIntent> ExitQuestion() {
    auto intent = std::make_shared<Velmora::UI::SimplePopupIntent>();
    intent->Title = "Exit";
    intent->Message = "Leave the game?";
    intent->YesButtonAction = [] { Engine::Application::Quit(); };
    return intent;
}

} // namespace

void ExitOnBack::Update() {
    if (!navigation || !Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
        return;
    const auto& stack = navigation->Stack();
    if (stack.empty())
        (void)navigation->ShowPopup<SolitaireExitPopup>(ExitQuestion());
    else if (!dynamic_cast<SolitaireExitPopup*>(stack.back().Get()))
        navigation->OnAndroidBackPressed();
}
