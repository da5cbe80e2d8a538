/*
 * Lays out the invitation: a dimmed panel with a title, a message and two corner buttons wired to
 * the popup component on root.
 */
#include "app/CanvasBuilding.h"
#include "app/CrossPromoPopup.h"
#include "app/InterfaceTemplates.h"

using namespace CanvasBuilding;

namespace {

// Canvas units of the upright phone; turned sideways the panel is drawn smaller, leaving the table in sight.
constexpr Engine::Vector2 PanelSize{600, 460};
constexpr float Margin = 40;
constexpr float LandscapeScale = 0.85f;

} // namespace

void BuildCrossPromoPopup(Engine::GameObject& root) {
    Engine::GameObject& panel = AddDimmedPanel(root, PanelSize);
    auto& popup = root.AddComponent<CrossPromoPopup>();
    // The panel returned is the inner fill; its parent is the edge, so scaling that shrinks rim
    // and contents together and leaves the backdrop full size.
    popup.mainContainer = panel.Parent();
    popup.scaleInLandscapeMode = {LandscapeScale, LandscapeScale, 1};
    AddLocalizedLabel(Place(AddRect(panel, "Title"), {0.5f, 1}, {PanelSize.X - 2 * Margin, 80}, {0, -30}), 44,
                      Palette::TitleText, true, "main_crosspromo_title");
    // The title ends 30 + 80 = 110 units below the top, so the message starts at 115 and ends at
    // 285.
    AddLocalizedLabel(Place(AddRect(panel, "Message"), {0.5f, 1}, {PanelSize.X - 2 * Margin, 170}, {0, -115}), 32,
                      Palette::MessageText, false, "main_crosspromo_text");
    popup.buttons.Bind(AddCornerButton(panel, "Accept", Palette::PrimaryFill, 0, 32, "main_crosspromo_accept").Button,
                       [&popup] { popup.OnAcceptClick(); });
    popup.buttons.Bind(
        AddCornerButton(panel, "Discard", Palette::SecondaryFill, 1, 32, "main_crosspromo_discard").Button,
        [&popup] { popup.OnDiscardClick(); });
}
