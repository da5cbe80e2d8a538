/*
 * Ties the names of the shell's screens to the code that builds them. A name leads to a builder in
 * the engine's templates and to a screen type in the factory, and the builder adds that type's
 * component to the root it is given. Three of the popups share one builder and differ only in
 * their type; the daily, results and settings screens register through functions of their own.
 */
#include "app/InterfaceTemplates.h"

#include <string>

#include "app/CanvasBuilding.h"
#include "app/CrossPromoPopup.h"
#include "app/DailyTemplates.h"
#include "app/GameScreenLayout.h"
#include "app/GameScreenMinimalistic.h"
#include "app/GameScreenStandard.h"
#include "app/ResultsTemplates.h"
#include "app/SettingsTemplates.h"
#include "app/ShufflePopup.h"
#include "app/SolitaireExitPopup.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Vector.h"
#include "ui/SimplePopup.h"
#include "ui/UIScreenFactory.h"

namespace {

using CanvasBuilding::AddLabel;
using CanvasBuilding::AddRect;
using CanvasBuilding::Place;
using Engine::Vector2;
namespace Palette = CanvasBuilding::Palette;

// Canvas units of the phone layout; the panel fits the short side of either orientation.
constexpr Vector2 PanelSize{600, 420};
// Kept free on both sides of the texts, which leaves 600 - 2 * 40 = 520 units for a line.
constexpr float PanelMargin = 40;

// A dimmed backdrop over the whole screen that takes every tap, and a light panel in the middle with the title,
// the message and the Yes and No buttons.
template <class Popup>
void BuildSimplePopup(Engine::GameObject& root) {
    Engine::GameObject& panel = CanvasBuilding::AddDimmedPanel(root, PanelSize);
    // Popup can be any component with the title, text and button members filled in below; a type
    // without one of them does not compile.
    auto& popup = root.AddComponent<Popup>();
    // Title and message get their places but no text here. The title covers 30 to 110 below the
    // panel's top and the message 115 to 245, which leaves the lowest 175 of the 420 units for the
    // buttons.
    popup.title = AddLabel(Place(AddRect(panel, "Title"), {0.5f, 1}, {PanelSize.X - 2 * PanelMargin, 80}, {0, -30}), 44,
                           Palette::TitleText, true);
    popup.text = AddLabel(Place(AddRect(panel, "Message"), {0.5f, 1}, {PanelSize.X - 2 * PanelMargin, 130}, {0, -115}),
                          32, Palette::MessageText, false);
    const auto yes = CanvasBuilding::AddCornerButton(panel, "Yes", Palette::PrimaryFill, 0, 36);
    popup.yesButton = yes.Button.Object();
    popup.yesButtonText = yes.Caption;
    const auto no = CanvasBuilding::AddCornerButton(panel, "No", Palette::SecondaryFill, 1, 36);
    popup.noButton = no.Button.Object();
    popup.noButtonText = no.Caption;
}

} // namespace

void RegisterInterfaceTemplates(Velmora::UI::UIScreenFactory& factory) {
    // The name must be the same in both calls, as it is all that links the builder to the type,
    // and the type given to the builder must be the one given to the factory.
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
    Engine::Templates::Register("CrossPromoPopup", BuildCrossPromoPopup);
    factory.Register<CrossPromoPopup>("CrossPromoPopup");
    RegisterDailyTemplates(factory);
    RegisterResultsTemplates(factory);
    RegisterSettingsTemplates(factory);
}
