#include <string>

#include "app/CanvasBuilding.h"
#include "app/GameOptionsScript.h"
#include "app/ResultsTemplates.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextAnchor.h"

namespace ResultsTemplates {

namespace {

using namespace CanvasBuilding;
using Engine::Color;
using Engine::UI::RectTransform;

// The dialog's choices, top to bottom.
struct Choice {
    const char* Name;
    const char* Term;
    void (GameOptionsScript::*Handler)();
    bool Primary;
};
constexpr Choice Choices[] = {
    {"Winnable Deal", "main_newgame_winnable", &GameOptionsScript::OnWinningDeckClick, true},
    {"Random Deal", "main_newgame_random", &GameOptionsScript::OnRandomDeckClick, true},
    {"Replay", "main_newgame_replay", &GameOptionsScript::OnReplayDeckClick, true},
    {"Daily Challenge", "main_newgame_daily", &GameOptionsScript::OnDailyChallengeClick, true},
    {"Cancel", "main_newgame_cancel", &GameOptionsScript::OnCancelClick, false},
};

// Lines its children up from the top (or the bottom), each as high as its layout element asks.
Engine::UI::VerticalLayoutGroup& AddColumn(RectTransform& rect, float spacing, Engine::UI::TextAnchor alignment) {
    auto& column = rect.Object().AddComponent<Engine::UI::VerticalLayoutGroup>();
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandHeight(false);
    column.SetSpacing(spacing);
    column.SetChildAlignment(alignment);
    return column;
}

// One button a choice in column, each built by addButton (its caption showing the choice) and bound to the choice's
// handler.
template <class AddButton>
GameOptionsScript& AddChoices(Engine::GameObject& root, Engine::GameObject& column, AddButton addButton) {
    auto& screen = root.AddComponent<GameOptionsScript>();
    for (const Choice& choice : Choices) {
        auto& rect = AddRect(column, choice.Name);
        const TextButton button = addButton(rect, choice);
        screen.buttons.Bind(button.Button, [&screen, handler = choice.Handler] { (screen.*handler)(); });
        if (choice.Handler == &GameOptionsScript::OnWinningDeckClick)
            screen.winnableButton = rect.Object();
    }
    return screen;
}

} // namespace

// A panel in the middle with the title over a column of large buttons.
void BuildNewGamePopupStandard(Engine::GameObject& root) {
    constexpr float Width = 560;
    constexpr float ButtonHeight = 80;
    Engine::GameObject& panel = AddDimmedPanel(root, {Width, 640});
    AddLocalizedLabel(Place(AddRect(panel, "Title"), {0.5f, 1}, {Width - 80, 70}, {0, -28}), 46, Palette::TitleText,
                      true, "main_newgame_title");
    auto& buttons = Fill(AddRect(panel, "Choices"));
    buttons.SetOffsetMin({40, 36});
    buttons.SetOffsetMax({-40, -118});
    AddColumn(buttons, 16, Engine::UI::TextAnchor::MiddleCenter);
    AddChoices(root, buttons.Object(), [](RectTransform& rect, const Choice& choice) {
        rect.Object().AddComponent<Engine::UI::LayoutElement>().SetPreferredHeight(ButtonHeight);
        return AddTextButton(rect, choice.Primary ? Palette::PrimaryFill : Palette::SecondaryFill, 32, choice.Term);
    });
}

// A sheet of plain rows along the bottom of the screen, the way out last.
void BuildNewGamePopupMinimalistic(Engine::GameObject& root) {
    constexpr float Width = 720;
    constexpr float RowHeight = 96;
    root.AddComponent<RectTransform>().Stretch();
    AddImage(root, "Backdrop", Palette::Backdrop).GetComponent<RectTransform>()->Stretch();
    auto& sheet = Place(AddRect(root, "Sheet"), {0.5f, 0}, {Width, RowHeight * std::size(Choices)});
    AddColumn(sheet, 0, Engine::UI::TextAnchor::LowerCenter);
    AddChoices(root, sheet.Object(), [](RectTransform& rect, const Choice& choice) {
        rect.Object().AddComponent<Engine::UI::LayoutElement>().SetPreferredHeight(RowHeight);
        const TextButton button = AddTextButton(rect, Palette::PanelFill, 34, choice.Term);
        button.Caption.Color = choice.Primary ? Palette::PrimaryFill : Palette::MessageText;
        if (choice.Primary)
            AddBottomLine(rect.Object(), Palette::PanelEdge);
        return button;
    });
}

} // namespace ResultsTemplates
