/*
 * Builds the forced-update popup: a dimmed panel with a title, a message and a single button that
 * opens the store page.
 */
#include "app/CanvasBuilding.h"
#include "app/ForceUpdatePopup.h"
#include "app/ResultsTemplates.h"

namespace ResultsTemplates {

using namespace CanvasBuilding;

// The popup's look with one button in the middle, and no way past it.
void BuildForceUpdatePopup(Engine::GameObject& root) {
    constexpr float PopupWidth = 600;
    Engine::GameObject& panel = AddDimmedPanel(root, {PopupWidth, 420});
    auto& screen = root.AddComponent<ForceUpdatePopup>();
    // Turned off so that the back key does not close the popup, leaving the update button as its
    // only control.
    screen.AndroidBackClosesScreen = false;
    AddLocalizedLabel(Place(AddRect(panel, "Title"), {0.5f, 1}, {PopupWidth - 80, 80}, {0, -30}), 44,
                      Palette::TitleText, true, "main_forceupdate_title");
    // The message takes up 115 to 245 below the top of the 420 panel, and the button starts at
    // 284.
    AddLocalizedLabel(Place(AddRect(panel, "Message"), {0.5f, 1}, {PopupWidth - 80, 130}, {0, -115}), 32,
                      Palette::MessageText, false, "main_forceupdate_text");
    auto& update = Place(AddRect(panel, "Update"), {0.5f, 0}, {300, 96}, {0, 40});
    const TextButton button = AddTextButton(update, Palette::PrimaryFill, 36, "main_forceupdate_button");
    // The lambda refers to the screen whose own member holds the binding.
    screen.buttons.Bind(button.Button, [&screen] { screen.OnUpdateClick(); });
}

} // namespace ResultsTemplates
