/*
 * Builds the daily calendar's object tree in code and registers it under the name by which the
 * screen factory finds it. The builder puts the screen component on the root first, because the
 * buttons are bound to its handlers as they are made, and then stores the labels, arrows and day
 * grid in the screen's handles. The grid is a DaysPicker over a fixed set of DayCalendar cells,
 * which are created once and refilled for each month. Sizes are canvas units, and offsets run from
 * the anchor, with negative Y going down.
 */
#include "app/DailyTemplates.h"

#include <array>
#include <string>

#include "app/CanvasBuilding.h"
#include "app/DailyChallengeScreen.h"
#include "app/DayCalendar.h"
#include "app/DaysPicker.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "ui/UIScreenFactory.h"

namespace {

using namespace CanvasBuilding;
using Engine::Color;
using Engine::Vector2;
using Engine::UI::RectTransform;

// Canvas units; the panel fits the short side of either orientation.
constexpr Vector2 PanelSize{640, 700};
// Seven columns of 80 make a grid 560 wide inside the 640 panel. Six rows of 58 make it 348 high,
// so from GridTop it ends 532 below the top, clear of the buttons, which reach 128 up from the
// bottom.
constexpr Vector2 CellSize{80, 58};
constexpr int Columns = 7;
constexpr int Cells = 37;
constexpr float GridTop = 184;
constexpr float PanelMargin = 40;
constexpr Vector2 ButtonSize{240, 88};
constexpr Vector2 ArrowSize{72, 72};

constexpr Color Backdrop{0, 0, 0, 0.6f};
constexpr Color PanelEdge{0.72f, 0.70f, 0.66f, 1};
constexpr Color PanelFill{0.97f, 0.96f, 0.93f, 1};
constexpr Color TitleText{0.12f, 0.12f, 0.14f, 1};
constexpr Color CaptionText{0.40f, 0.40f, 0.44f, 1};
constexpr Color FutureDayText{0.74f, 0.74f, 0.76f, 1};
constexpr Color PrimaryFill{0.13f, 0.47f, 0.80f, 1};
constexpr Color SecondaryFill{0.52f, 0.55f, 0.58f, 1};
constexpr Color ButtonText{1, 1, 1, 1};
constexpr Color SolvedFill{0.72f, 0.88f, 0.68f, 1};
// With alpha 0 the image shows nothing but can still be a tap target, which is how the day tiles
// use it.
constexpr Color Invisible{1, 1, 1, 0};
constexpr float SelectionEdge = 4;

// Sunday comes first to match the grid, where DaysPicker uses DayOfWeek, 0 for Sunday, as the
// number of empty leading cells.
constexpr std::array<const char*, Columns> WeekdayKeys{"main_daily_sun", "main_daily_mon", "main_daily_tue",
                                                       "main_daily_wed", "main_daily_thu", "main_daily_fri",
                                                       "main_daily_sat"};

// Text in its own rect of the panel, its pivot at anchor.
Engine::UI::Label& AddText(Engine::GameObject& parent, std::string name, Vector2 anchor, Vector2 size, Vector2 offset,
                           float fontSize, Color color, bool bold, std::string text) {
    auto& label = AddLabel(Place(AddRect(parent, std::move(name)), anchor, size, offset), fontSize, color, bold);
    label.SetText(std::move(text));
    return label;
}

// A filled rect that clicks, bound to the screen's handler; its caption over the whole of it.
Engine::UI::Label& AddButton(Engine::GameObject& parent, DailyChallengeScreen& screen, std::string name, Color fill,
                             Vector2 anchor, Vector2 size, Vector2 offset, void (DailyChallengeScreen::*handler)()) {
    auto& image = AddImage(parent, std::move(name), fill);
    Place(*image.GetComponent<RectTransform>(), anchor, size, offset);
    auto& button = image.Object().AddComponent<Engine::UI::Button>();
    button.TargetGraphic = &image;
    screen.Bind(button, handler);
    // The caption is returned rather than the button; a caller that needs the button's object
    // takes the caption's parent, as the month arrows do.
    return AddLabel(Fill(AddRect(image.Object(), "Label")), 36, ButtonText, true);
}

// A frame of four edges around the whole of its parent.
Engine::UI::Image& AddSelectionFrame(Engine::GameObject& cell) {
    auto& frame = AddImage(cell, "Selected", Invisible);
    Fill(*frame.GetComponent<RectTransform>(), 1);
    // Neither the frame nor its edges take raycasts, so a tap on a selected day still lands on the
    // tile below.
    frame.RaycastTarget = false;
    // Where the two anchors differ, the edge stretches along its parent, so a size of 0 there
    // means full length and the other axis gives the thickness. Using anchorMin as the pivot makes
    // each edge grow inwards: the top one hangs down and the right one extends to the left.
    const auto edge = [&](std::string name, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
        auto& image = AddImage(frame.Object(), std::move(name), PrimaryFill);
        image.RaycastTarget = false;
        auto& rect = *image.GetComponent<RectTransform>();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetPivot(anchorMin);
        rect.SetSizeDelta(size);
    };
    edge("Top", {0, 1}, {1, 1}, {0, SelectionEdge});
    edge("Bottom", {0, 0}, {1, 0}, {0, SelectionEdge});
    edge("Left", {0, 0}, {0, 1}, {SelectionEdge, 0});
    edge("Right", {1, 0}, {1, 1}, {SelectionEdge, 0});
    return frame;
}

// A day cell: the whole of it takes the tap; the solved fill lies under the selection frame and the number.
DayCalendar& AddDay(Engine::GameObject& grid, int index) {
    auto& tile = AddImage(grid, "Day " + std::to_string(index), Invisible);
    // Column and row come from the index: cell 9 is in column 2 of row 1, so it sits at 160, -58
    // from the grid's top left corner.
    Place(*tile.GetComponent<RectTransform>(), {0, 1}, CellSize,
          {(index % Columns) * CellSize.X, -(index / Columns) * CellSize.Y});
    auto& cell = tile.Object().AddComponent<DayCalendar>();
    // DayCalendar::Awake subscribes to this button, so it has to be set by the time Awake runs or
    // the cell ignores taps.
    cell.button = tile.Object().AddComponent<Engine::UI::Button>();
    auto& cleared = AddImage(tile.Object(), "Cleared", SolvedFill);
    Fill(*cleared.GetComponent<RectTransform>(), 5);
    cleared.RaycastTarget = false;
    cell.clearedImage = cleared;
    cell.selectedImage = AddSelectionFrame(tile.Object());
    auto& label = AddLabel(Fill(AddRect(tile.Object(), "Number")), 28, TitleText, false);
    // A single space is also what DaysPicker writes into cells outside the month.
    label.SetText(" ");
    cell.dayLabel = label;
    // Both marks start hidden; DaysPicker switches them on once it has a month and a selected day.
    cleared.Object().SetActive(false);
    cell.selectedImage->Object().SetActive(false);
    return cell;
}

// Places the weekday captions and the day cells on the same column widths, so each caption stands
// over its column, and gives the picker its colours and cells.
DaysPicker& AddGrid(Engine::GameObject& panel) {
    const float width = CellSize.X * Columns;
    // Offsets are measured from the panel's middle to the caption's middle: column 0 lands at 40 -
    // 280 = -240 and column 6 at 520 - 280 = 240. The captions are 36 high and start 40 above the
    // grid, which leaves a gap of 4.
    for (int column = 0; column < Columns; ++column)
        Localized(AddText(panel, WeekdayKeys[column], {0.5f, 1}, {CellSize.X, 36},
                          {(column + 0.5f) * CellSize.X - width / 2, -GridTop + 40}, 22, CaptionText, true, ""),
                  WeekdayKeys[column]);
    // 37 cells fill five rows of seven and two places of a sixth, hence the height of six rows.
    auto& grid = Place(AddRect(panel, "Days"), {0.5f, 1}, {width, CellSize.Y * 6}, {0, -GridTop});
    auto& picker = grid.Object().AddComponent<DaysPicker>();
    picker.activeDayColor = TitleText;
    picker.nonActiveDayColor = FutureDayText;
    // The order of days matters: DaysPicker works out a cell's day from its position in this list.
    for (int index = 0; index < Cells; ++index)
        picker.days.push_back(AddDay(grid.Object(), index));
    return picker;
}

// A dimmed backdrop that takes every tap, and the light panel: the month with its arrows, the solved count, the
// weekdays over the grid, and the back and play buttons.
void BuildDailyChallengeScreen(Engine::GameObject& root) {
    root.AddComponent<RectTransform>().Stretch();
    auto& screen = root.AddComponent<DailyChallengeScreen>();
    AddImage(root, "Backdrop", Backdrop).GetComponent<RectTransform>()->Stretch();
    auto& edge = AddImage(root, "Panel", PanelEdge);
    Place(*edge.GetComponent<RectTransform>(), {0.5f, 0.5f}, PanelSize);
    auto& fill = AddImage(edge.Object(), "Fill", PanelFill);
    Fill(*fill.GetComponent<RectTransform>(), 3);
    // The controls go into the fill, not the edge image behind it, which only shows as a thin
    // border.
    Engine::GameObject& panel = fill.Object();

    auto& previous = AddButton(panel, screen, "Previous Month", PrimaryFill, {0, 1}, ArrowSize, {24, -20},
                               &DailyChallengeScreen::OnPrevMonth);
    previous.SetText("\u25C0");
    // The handle is to the whole button, so hiding it removes the arrow's background and tap area
    // along with the glyph.
    screen.prevMonthButton = previous.Object().Parent();
    auto& next = AddButton(panel, screen, "Next Month", PrimaryFill, {1, 1}, ArrowSize, {-24, -20},
                           &DailyChallengeScreen::OnNextMonth);
    next.SetText("\u25B6");
    screen.nextMonthButton = next.Object().Parent();
    // At 420 wide the month name fits between the arrows, which each take up 96 from their side of
    // the panel.
    screen.monthText = AddText(panel, "Month", {0.5f, 1}, {420, 72}, {0, -20}, 40, TitleText, true, "");
    auto& solvedCaption =
        Localized(AddText(panel, "Solved Caption", {0.5f, 1}, {270, 40}, {-140, -96}, 28, CaptionText, false, ""),
                  "main_daily_solved");
    // The caption ends 5 left of the middle and the count starts 5 right of it, so aligning them
    // towards each other makes them read as one line.
    solvedCaption.SetAlignment(Engine::UI::TextAnchor::MiddleRight);
    screen.solvedText = AddText(panel, "Solved", {0.5f, 1}, {270, 40}, {140, -96}, 28, TitleText, true, "");
    screen.solvedText->SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    screen.daysPicker = AddGrid(panel);

    // Back and Play are 240 wide and stand 40 from their own sides, which leaves about 80 between
    // them in the 640 panel.
    Localized(AddButton(panel, screen, "Back", SecondaryFill, {0, 0}, ButtonSize, {PanelMargin, PanelMargin},
                        &DailyChallengeScreen::OnBackClick),
              "main_daily_back");
    Localized(AddButton(panel, screen, "Play", PrimaryFill, {1, 0}, ButtonSize, {-PanelMargin, PanelMargin},
                        &DailyChallengeScreen::OnPlayClick),
              "main_daily_play");
}

} // namespace

// The template name in the two calls has to be the same, since the factory is given only the name
// and not the builder.
void RegisterDailyTemplates(Velmora::UI::UIScreenFactory& factory) {
    Engine::Templates::Register("DailyChallengeScreen", BuildDailyChallengeScreen);
    factory.Register<DailyChallengeScreen>("DailyChallengeScreen");
}
