#include "app/ExitOnBack.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Input.h"
#include "ui/NavigationScreen.h"
#include "ui/SimplePopup.h"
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
    if (navigation->Stack().empty())
        (void)navigation->ShowPopup<Velmora::UI::SimplePopup>(ExitQuestion());
    else
        navigation->OnAndroidBackPressed();
}
