#include "app/InterfaceTemplates.h"

#include <string>

#include "app/CanvasBuilding.h"
#include "app/GameScreenLayout.h"
#include "app/GameScreenMinimalistic.h"
#include "app/GameScreenStandard.h"
#include "app/SettingsTemplates.h"
#include "app/ShufflePopup.h"
#include "app/SolitaireExitPopup.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/Vector.h"
#include "ui/SimplePopup.h"
#include "ui/UIScreenFactory.h"

namespace {

using CanvasBuilding::AddImage;
using CanvasBuilding::AddLabel;
using CanvasBuilding::AddRect;
using CanvasBuilding::Place;
using Engine::Color;
using Engine::Vector2;
using Engine::UI::RectTransform;

// Canvas units of the phone layout; the panel fits the short side of either orientation.
constexpr Vector2 PanelSize{600, 420};
constexpr Vector2 ButtonSize{240, 96};
constexpr float PanelMargin = 40;

using namespace CanvasBuilding::Palette;

// A filled rect that clicks, with its caption over the whole of it.
Engine::GameObject& AddButton(Engine::GameObject& panel, std::string name, Color fill, float side,
                              Engine::ObjectHandle<Engine::UI::Label>& caption) {
    auto& image = AddImage(panel, std::move(name), fill);
    Place(*image.GetComponent<RectTransform>(), {side, 0}, ButtonSize,
          {side == 0 ? PanelMargin : -PanelMargin, PanelMargin});
    image.Object().AddComponent<Engine::UI::Button>().TargetGraphic = &image;
    auto& text = AddRect(image.Object(), "Label");
    text.Stretch();
    caption = AddLabel(text, 36, ButtonText, true);
    return image.Object();
}

// A dimmed backdrop over the whole screen that takes every tap, and a light panel in the middle with the title,
// the message and the Yes and No buttons.
template <class Popup>
void BuildSimplePopup(Engine::GameObject& root) {
    root.AddComponent<RectTransform>().Stretch();
    auto& popup = root.AddComponent<Popup>();
    AddImage(root, "Backdrop", Backdrop).GetComponent<RectTransform>()->Stretch();

    auto& edge = AddImage(root, "Panel", PanelEdge);
    Place(*edge.GetComponent<RectTransform>(), {0.5f, 0.5f}, PanelSize);
    auto& fill = AddImage(edge.Object(), "Fill", PanelFill);
    CanvasBuilding::Fill(*fill.GetComponent<RectTransform>(), 3);

    Engine::GameObject& panel = fill.Object();
    popup.title = AddLabel(Place(AddRect(panel, "Title"), {0.5f, 1}, {PanelSize.X - 2 * PanelMargin, 80}, {0, -30}), 44,
                           TitleText, true);
    popup.text = AddLabel(Place(AddRect(panel, "Message"), {0.5f, 1}, {PanelSize.X - 2 * PanelMargin, 130}, {0, -115}),
                          32, MessageText, false);
    popup.yesButton = AddButton(panel, "Yes", YesFill, 0, popup.yesButtonText);
    popup.noButton = AddButton(panel, "No", NoFill, 1, popup.noButtonText);
}

} // namespace

void RegisterInterfaceTemplates(Velmora::UI::UIScreenFactory& factory) {
    Engine::Templates::Register("SimplePopup", BuildSimplePopup<Velmora::UI::SimplePopup>);
    factory.Register<Velmora::UI::SimplePopup>("SimplePopup");
    Engine::Templates::Register("SolitaireExitPopup", BuildSimplePopup<SolitaireExitPopup>);
    factory.Register<SolitaireExitPopup>("SolitaireExitPopup");
    Engine::Templates::Register("ShufflePopup", BuildSimplePopup<ShufflePopup>);
    factory.Register<ShufflePopup>("ShufflePopup");
    Engine::Templates::Register("GameScreenMinimalistic", BuildGameScreen<GameScreenMinimalistic>);
    factory.Register<GameScreenMinimalistic>("GameScreenMinimalistic");
    Engine::Templates::Register("GameScreenStandard", BuildGameScreen<GameScreenStandard>);
    factory.Register<GameScreenStandard>("GameScreenStandard");
    RegisterSettingsTemplates(factory);
}
