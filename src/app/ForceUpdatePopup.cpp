/*
 * Builds the store address from the application's own identifier, escaped for use in a URL, and
 * opens it on a click.
 */
#include "app/ForceUpdatePopup.h"

#include "engine/Application.h"
#include "engine/OpenURL.h"

std::string ForceUpdatePopup::StorePageAddress() {
    return "https://play.google.com/store/apps/details?id=" + Engine::EscapeURL(Engine::Application::Identifier());
}

void ForceUpdatePopup::OnUpdateClick() { Engine::OpenURL(StorePageAddress()); }
