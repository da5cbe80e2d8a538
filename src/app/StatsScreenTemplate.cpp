/*
 * Builds the statistics screen in code: the panel, the title, the tabs, two overlapping lists of
 * figures and the reset button. The StatsScreen component is added before the buttons, because
 * their handlers refer to it. Each list gets a StatsScript whose labels are wired through the Rows
 * table, and the lists and their tabs are then stored in the screen, which fills and switches them
 * at run time.
 */
#include <string>

#include "app/CanvasBuilding.h"
#include "app/ResultsTemplates.h"
#include "app/StatsScreen.h"
#include "app/StatsScript.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextAnchor.h"

namespace ResultsTemplates {

namespace {

using namespace CanvasBuilding;
using Engine::Color;
using Engine::UI::Label;
using Engine::UI::RectTransform;

constexpr float Width = 640;
constexpr float ScreenMargin = 32;
// Clears the tabs, which start 100 below the top and are 64 high: they end at 164, leaving a gap
// of 16.
constexpr float RowsTop = 180;
// Clears the reset button, which is 80 high and sits 28 above the bottom: 28 + 80 + 16 = 124.
constexpr float RowsBottom = 124;
constexpr float Inset = 32;
constexpr Color ResetFill{0.80f, 0.27f, 0.22f, 1};
constexpr Color Invisible{1, 1, 1, 0};

// The panel's rows, top to bottom: the caption's term and the label it fills.
struct StatRow {
    // Also names the row's object, so it serves as both translation key and object name.
    const char* Term;
    Engine::ObjectHandle<Label> StatsScript::*Value;
};
constexpr StatRow Rows[] = {
    {"main_stats_won", &StatsScript::wonValue},
    {"main_stats_lost", &StatsScript::lostValue},
    {"main_stats_fastest", &StatsScript::minDurationValue},
    {"main_stats_longest", &StatsScript::maxDurationValue},
    {"main_stats_average", &StatsScript::avgDurationValue},
    {"main_stats_noundo", &StatsScript::winWithoutUndoValue},
    {"main_stats_highscore", &StatsScript::highscoreValue},
    {"main_stats_streak", &StatsScript::winStreakValue},
    {"main_stats_beststreak", &StatsScript::maxWinStreakValue},
    {"main_stats_leastmoves", &StatsScript::leastMovesValue},
};

// A rect over the left or the right part of its row.
RectTransform& Half(Engine::GameObject& row, std::string name, float left, float right) {
    // Fill stretches the rect over the whole row first; the anchors then narrow it to the given
    // fractions of the width and leave its height alone.
    auto& rect = Fill(AddRect(row, std::move(name)));
    rect.SetAnchorMin({left, 0});
    rect.SetAnchorMax({right, 1});
    return rect;
}

// One tab's content: the ten figures of a game kind, sharing the height between them.
StatsScript& AddStatsPanel(Engine::GameObject& area, std::string name, std::string gameName) {
    auto& content = Fill(AddRect(area, std::move(name)));
    auto& rows = content.Object().AddComponent<Engine::UI::VerticalLayoutGroup>();
    // The group sizes the rows itself, so they need no height of their own and a further entry in
    // Rows just makes each one lower.
    rows.SetChildControlWidth(true);
    rows.SetChildControlHeight(true);
    auto& panel = content.Object().AddComponent<StatsScript>();
    panel.gameName = std::move(gameName);
    for (const StatRow& row : Rows) {
        Engine::GameObject& object = AddRect(content.Object(), row.Term).Object();
        AddBottomLine(object, Palette::PanelEdge);
        // Caption and value meet at 0.72: of a row 576 wide, about 415 go to the caption and 161
        // to the figure.
        AddLocalizedLabel(Half(object, "Caption", 0, 0.72f), 28, Palette::MessageText, false, row.Term)
            .SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
        auto& value = AddLabel(Half(object, "Value", 0.72f, 1), 30, Palette::TitleText, true);
        value.SetAlignment(Engine::UI::TextAnchor::MiddleRight);
        // row.Value is a member pointer and is applied to this panel, so one table wires the
        // labels of both panels.
        panel.*row.Value = value;
    }
    return panel;
}

StatsScreen::TabButton AddTab(StatsScreen& screen, Engine::GameObject& panel, std::string name, float side,
                              std::string term, void (StatsScreen::*handler)()) {
    // Each tab is (640 - 64 - 12) / 2 = 282 wide, so 32 + 282 + 12 + 282 + 32 fills the width of
    // 640. Side is 0 or 1 and serves as the horizontal anchor, which is why the inset changes sign
    // on the right.
    auto& rect = Place(AddRect(panel, std::move(name)), {side, 1}, {(Width - 2 * Inset - 12) / 2, 64},
                       {side == 0 ? Inset : -Inset, -100});
    const TextButton button = AddTextButton(rect, Palette::PrimaryFill, 28, std::move(term));
    // The reference to screen is held by the screen's own bindings, and the member pointer lets
    // both tabs share this code.
    screen.buttons.Bind(button.Button, [&screen, handler] { (screen.*handler)(); });
    return {*rect.Object().GetComponent<Engine::UI::Image>(), button.Caption};
}

} // namespace

// A tall panel over the dimmed game: the title and the close button, the two tabs (draw one, draw three), the
// chosen kind's figures, and the reset at the bottom.
void BuildStatsScreen(Engine::GameObject& root) {
    Engine::GameObject& panel = AddDimmedPanel(root, {Width, 0});
    // The panel's parent is the frame that carries its size, so the frame is stretched and not the
    // panel.
    auto& edge = *panel.Parent()->GetComponent<RectTransform>();
    edge.SetAnchorMin({0.5f, 0});
    edge.SetAnchorMax({0.5f, 1});
    // With the anchors at top and bottom the height is relative to the parent: 1280 gives 1280 -
    // 64 = 1216. This replaces the height of 0 passed above.
    edge.SetSizeDelta({Width, -2 * ScreenMargin});
    auto& screen = root.AddComponent<StatsScreen>();

    AddLocalizedLabel(Place(AddRect(panel, "Title"), {0.5f, 1}, {Width - 200, 64}, {0, -20}), 44, Palette::TitleText,
                      true, "main_stats_title");
    auto& close = Place(AddRect(panel, "Close"), {1, 1}, {72, 72}, {-12, -16});
    const TextButton closeButton = AddTextButton(close, Invisible, 48);
    // A multiplication sign set directly, since it needs no translation.
    closeButton.Caption.SetText("\u00d7");
    closeButton.Caption.Color = Palette::MessageText;
    screen.buttons.Bind(closeButton.Button, [&screen] { screen.OnCloseClick(); });

    screen.leftTab = AddTab(screen, panel, "Draw One Tab", 0, "main_stats_drawone", &StatsScreen::OnLeftTabClick);
    screen.rightTab = AddTab(screen, panel, "Draw Three Tab", 1, "main_stats_drawthree", &StatsScreen::OnRightTabClick);

    auto& area = Fill(AddRect(panel, "Figures"));
    area.SetOffsetMin({Inset, RowsBottom});
    // Offsets of the upper right corner count from that corner, so moving inwards takes negative
    // values.
    area.SetOffsetMax({-Inset, -RowsTop});
    // Both panels fill the same area and overlap until OnTabClick leaves one of them active. The
    // game names are the same Kind values that ChangeGameDealMode writes into a game's record.
    StatsScript& drawOne = AddStatsPanel(area.Object(), "Draw One", "Solitaire");
    StatsScript& drawThree = AddStatsPanel(area.Object(), "Draw Three", "DealThreeSolitaire");
    screen.statPanels = {drawOne, drawThree};
    // Tab1 must be the content of the left button and tab2 that of the right, because OnTabClick
    // pairs them that way.
    screen.tab1 = drawOne.Object();
    screen.tab2 = drawThree.Object();

    auto& reset = Place(AddRect(panel, "Reset"), {0.5f, 0}, {380, 80}, {0, 28});
    const TextButton resetButton = AddTextButton(reset, ResetFill, 30, "main_stats_reset");
    screen.buttons.Bind(resetButton.Button, [&screen] { screen.OnResetClick(); });
}

} // namespace ResultsTemplates
