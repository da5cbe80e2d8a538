/*
 * Builds the object trees of the two win screens and connects their parts to the screen
 * components. BuildWinPanel makes what both share: the panel, the title and a table with a header
 * and three figure rows, whose labels and badges it hands to the screen's handles. The two public
 * functions then add their own buttons, and the daily one also its date and solved lines.
 * Positions are counted from the top of the panel, so the extra height of the daily lines has to
 * go into both the panel and the table's offset.
 */
#include <string>

#include "app/CanvasBuilding.h"
#include "app/DailyChallengeWinScreen.h"
#include "app/ResultsTemplates.h"
#include "app/WinScreen.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextAnchor.h"

namespace ResultsTemplates {

namespace {

using namespace CanvasBuilding;
using Engine::Color;
using Engine::Vector2;
using Engine::UI::Label;
using Engine::UI::RectTransform;

// Canvas units of the upright phone; turned sideways the panel is scaled to fit the short side.
constexpr float PanelWidth = 600;
constexpr float PanelHeight = 640;
// Room for two lines set 48 units apart, the date and the solved days.
constexpr float DailyLinesHeight = 96;
// Applied to width and height alike: the 600 by 640 panel takes up 510 by 544 units.
constexpr float LandscapeScale = 0.85f;
constexpr float TableWidth = 520;
constexpr float HeaderHeight = 50;
constexpr float RowHeight = 86;
// The table's three columns: what, this game, best.
constexpr float CaptionWidth = 200;
constexpr float ValueWidth = 160;
// What the other two columns leave: 520 - 200 - 160 = 160. The columns thus start at 0, 200 and
// 360.
constexpr float BestWidth = TableWidth - CaptionWidth - ValueWidth;

constexpr Color BadgeFill{0.98f, 0.74f, 0.18f, 1};
constexpr Color BadgeText{0.30f, 0.19f, 0.0f, 1};
constexpr Color DateText = Palette::PrimaryFill;

// A rect of width across the row at left, as high as the row.
RectTransform& Column(Engine::GameObject& row, std::string name, float left, float width) {
    auto& rect = AddRect(row, std::move(name));
    rect.SetAnchorMin({0, 0});
    // The vertical anchors span the row and the height delta is 0, so the column follows the row's
    // height. With anchors and pivot on the left edge, left is the distance from the row's own
    // left edge.
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({width, 0});
    rect.SetAnchoredPosition({left, 0});
    return rect;
}

Engine::GameObject& AddRow(Engine::GameObject& table, std::string name, float height) {
    auto& row = AddRect(table, std::move(name));
    row.SetSizeDelta({TableWidth, height});
    // The table's layout group controls the height of its children and takes it from this
    // preferred height, so setting the size alone would not hold.
    row.Object().AddComponent<Engine::UI::LayoutElement>().SetPreferredHeight(height);
    return row.Object();
}

void AddHeader(Engine::GameObject& table) {
    Engine::GameObject& row = AddRow(table, "Header", HeaderHeight);
    // The caption column gets no heading; the first label starts at 200, above the values.
    AddLocalizedLabel(Column(row, "This Game", CaptionWidth, ValueWidth), 24, Palette::MessageText, true,
                      "main_win_thisgame");
    AddLocalizedLabel(Column(row, "Best", CaptionWidth + ValueWidth, BestWidth), 24, Palette::MessageText, true,
                      "main_win_best");
}

// References to parts of one finished row, for connecting them to the screen. They own nothing;
// the parts belong to the row's object.
struct FigureRow {
    Engine::GameObject& Row;
    Label& Value;
    Label& Best;
    Engine::GameObject& Badge;
};

// One figure of the game beside the best one, or the new-best badge in its place, over a thin line.
FigureRow AddFigureRow(Engine::GameObject& table, std::string name, std::string term) {
    Engine::GameObject& row = AddRow(table, name, RowHeight);
    AddBottomLine(row, Palette::PanelEdge);
    auto& caption =
        AddLocalizedLabel(Column(row, "Caption", 0, CaptionWidth), 30, Palette::MessageText, false, std::move(term));
    caption.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    auto& value = AddLabel(Column(row, "Value", CaptionWidth, ValueWidth), 40, Palette::TitleText, true);
    RectTransform& bestColumn = Column(row, "Best", CaptionWidth + ValueWidth, BestWidth);
    auto& best = AddLabel(bestColumn, 30, Palette::MessageText, false);
    // The badge hangs on the row and not on the best column, because WinScreen deactivates the
    // best label's object when the badge is to show, and a badge beneath that label would vanish
    // with it.
    auto& badge = AddImage(row, "New Best", BadgeFill);
    // The badge is 150 wide and starts at 365, which leaves 5 units free on either side of the
    // column from 360 to 520.
    Place(*badge.GetComponent<RectTransform>(), {0, 0.5f}, {BestWidth - 10, 50}, {CaptionWidth + ValueWidth + 5, 0});
    AddLocalizedLabel(Fill(AddRect(badge.Object(), "Label"), 4), 24, BadgeText, true, "main_win_newbest");
    return {row, value, best, badge.Object()};
}

// What BuildWinPanel hands back for the screen's own additions; both references point into the
// tree under root.
template <class TScreen>
struct WinPanel {
    TScreen& Screen;
    // Where the screen's own parts go.
    Engine::GameObject& Inside;
};

// The panel with the title and the table of figures, under extraHeight canvas units of lines of its own.
template <class TScreen>
WinPanel<TScreen> BuildWinPanel(Engine::GameObject& root, const char* titleTerm, float extraHeight) {
    Engine::GameObject& panel = AddDimmedPanel(root, {PanelWidth, PanelHeight + extraHeight});
    auto& screen = root.AddComponent<TScreen>();
    // The scale is applied to the panel's parent, so everything beneath it shrinks together.
    screen.mainContainer = panel.Parent();
    screen.scaleInLandscapeMode = {LandscapeScale, LandscapeScale, 1};
    AddLocalizedLabel(Place(AddRect(panel, "Title"), {0.5f, 1}, {TableWidth, 70}, {0, -30}), 50, Palette::TitleText,
                      true, titleTerm);

    // The height is 50 + 3 * 86 = 308. The offset is 120 for the plain panel and 120 + 96 = 216
    // for the daily one, whose panel is higher by the same 96, so the space below the table is
    // equal in both.
    auto& table = Place(AddRect(panel, "Figures"), {0.5f, 1}, {TableWidth, HeaderHeight + 3 * RowHeight},
                        {0, -120 - extraHeight});
    auto& layout = table.Object().AddComponent<Engine::UI::VerticalLayoutGroup>();
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    // Without this the rows would stretch to share spare height instead of keeping their 50 and 86
    // units.
    layout.SetChildForceExpandHeight(false);
    AddHeader(table.Object());
    // The rows stand from top to bottom in the order in which they are added.
    const FigureRow score = AddFigureRow(table.Object(), "Score", "main_hud_score");
    const FigureRow time = AddFigureRow(table.Object(), "Time", "main_hud_time");
    const FigureRow moves = AddFigureRow(table.Object(), "Moves", "main_hud_moves");
    screen.scoreLabel = score.Value;
    screen.bestScoreLabel = score.Best;
    screen.bestScoreImage = score.Badge;
    screen.timeLabel = time.Value;
    screen.bestTimeLabel = time.Best;
    screen.bestTimeImage = time.Badge;
    // The whole row is handed over, so caption, value, best and line disappear together when the
    // timer is off.
    screen.timerContainer = time.Row;
    screen.movesLabel = moves.Value;
    screen.bestMovesLabel = moves.Best;
    screen.bestMovesImage = moves.Badge;
    return {screen, panel};
}

} // namespace

void BuildWinScreen(Engine::GameObject& root) {
    // The screen member is a reference, so the name stands for the component on root and not for a
    // local copy. The button callbacks can therefore capture it by reference and stay valid after
    // this function returns, as long as the component lives.
    const auto [screen, panel] = BuildWinPanel<WinScreen>(root, "main_win_title", 0);
    screen.buttons.Bind(AddCornerButton(panel, "New Game", Palette::PrimaryFill, 0, 32, "main_win_newgame").Button,
                        [&screen] { screen.OnNewGame(); });
    screen.buttons.Bind(AddCornerButton(panel, "Replay", Palette::SecondaryFill, 1, 32, "main_win_replay").Button,
                        [&screen] { screen.OnReplay(); });
}

void BuildDailyChallengeWinScreen(Engine::GameObject& root) {
    const auto [screen, panel] = BuildWinPanel<DailyChallengeWinScreen>(root, "main_daily_win_title", DailyLinesHeight);
    screen.dateLabel =
        AddLabel(Place(AddRect(panel, "Date"), {0.5f, 1}, {TableWidth, 44}, {0, -104}), 34, DateText, true);
    auto& solved = Place(AddRect(panel, "Solved"), {0.5f, 1}, {TableWidth, 44}, {0, -152});
    auto& solvedCaption = AddLocalizedLabel(Column(solved.Object(), "Caption", 0, 380), 28, Palette::MessageText, false,
                                            "main_daily_win_solved");
    solvedCaption.SetAlignment(Engine::UI::TextAnchor::MiddleRight);
    // The caption ends at 380, aligned right, and the number starts at 396, aligned left, so the
    // two meet around a gap of 16 units whatever their lengths.
    auto& solvedDays = AddLabel(Column(solved.Object(), "Days", 396, TableWidth - 396), 32, Palette::TitleText, true);
    solvedDays.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    screen.solvedDaysLabel = solvedDays;
    screen.buttons.Bind(
        AddCornerButton(panel, "Next Challenge", Palette::PrimaryFill, 0, 32, "main_daily_win_next").Button,
        [&screen] { screen.OnNewDailyChallengeGameClick(); });
    screen.buttons.Bind(
        AddCornerButton(panel, "Calendar", Palette::SecondaryFill, 1, 32, "main_daily_win_calendar").Button,
        [&screen] { screen.OnCalendarButtonClick(); });
}

} // namespace ResultsTemplates
