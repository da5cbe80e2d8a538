/*
 * Builds the game screen's canvas in code: the status line, and for each orientation a panel with
 * a bar of figures and buttons, two notices and a daily strip. BuildPanels sets the screen's
 * insets, loads the icons once and runs both panel builders, which share the helpers above them
 * and differ in metrics, in the direction of their groups and in where the parts are anchored.
 * Each builder keeps the parts that change during play in its BottomControlPanel. Both panels are
 * left active; the screen picks one by orientation when it loads.
 */
#include "app/GameScreenLayout.h"

#include <array>
#include <map>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/BottomBarUIScript.h"
#include "app/CanvasBuilding.h"
#include "app/GameScreenMinimalistic.h"
#include "app/common/BottomControlPanel.h"
#include "app/common/DailyStatsPanel.h"
#include "app/common/LeftHandInverseScript.h"
#include "app/common/SafeArea.h"
#include "app/common/UIManager.h"
#include "app/common/UndoButtonState.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextAnchor.h"

namespace GameScreenLayout {

namespace {

using namespace CanvasBuilding;
using Engine::Color;
using Engine::Vector2;
using Engine::UI::RectTransform;

// Components run from 0 to 1 as red, green, blue and opacity, so the bar at 0.9 lets a tenth of
// what lies below it through.
constexpr Color BarFill{0.02f, 0.13f, 0.07f, 0.9f};
constexpr Color BarEdge{1, 1, 1, 0.12f};
constexpr Color Caption{0.66f, 0.80f, 0.71f, 1};
constexpr Color Value{1, 1, 1, 1};
constexpr Color ButtonText{0.94f, 0.97f, 0.95f, 1};
constexpr Color DisabledButtonText{0.5f, 0.5f, 0.5f, 1};
// Takes the taps over the whole of a button's room without showing.
constexpr Color ButtonTile{1, 1, 1, 0};
constexpr Color NoticeFill{0, 0, 0, 0.72f};
constexpr Color DailyFill{0, 0, 0, 0.35f};
constexpr Color DailyText{1, 0.84f, 0.35f, 1};
constexpr Color StatusText{1, 1, 1, 0.8f};
// The tint of an icon image that has no sprite, so that no plain square shows in its place.
constexpr Color Invisible{1, 1, 1, 0};

// The sizes of one panel's parts.
struct PanelMetrics {
    float IconSize;
    float LabelSize;
    float CaptionSize;
    float ValueSize;
    float ButtonSpacing;
};

// The values follow the order of the fields: icon, label, caption, value, spacing. The icons
// shrink in the landscape column, where the buttons share the height instead of the width.
constexpr PanelMetrics PortraitMetrics{56, 20, 22, 30, 2};
constexpr PanelMetrics LandscapeMetrics{44, 20, 20, 28, 2};

// The buttons' white icons, drawn by the build. They come as one set: when the first is missing the rest are not
// looked for, so one warning says so, and the buttons show their labels alone.
class IconSet {
public:
    IconSet() {
        for (const std::string_view name :
             {"Settings", "NewGame", "Daily", "Shuffle", "Autocomplete", "Hint", "Undo"}) {
            std::optional<Engine::Sprite> icon = Load(name);
            // Stops at the first icon that fails and keeps those loaded before it: with Shuffle
            // missing, Settings, NewGame and Daily still have their icons and the other four
            // buttons show labels alone.
            if (!icon)
                return;
            icons.emplace(name, std::move(*icon));
        }
    }

    std::optional<Engine::Sprite> Find(std::string_view name) const {
        const auto found = icons.find(name);
        // The caller gets its own copy of the sprite, or nothing for an unknown name, which
        // AddButton takes as a button without an icon.
        return found == icons.end() ? std::nullopt : std::optional(found->second);
    }

private:
    static std::optional<Engine::Sprite> Load(std::string_view name) {
        static constexpr std::array<std::string_view, 1> Extensions{".png"};
        const auto bytes = Engine::Resources::LoadBytes("Generated/Icons/" + std::string(name), Extensions);
        auto image =
            bytes ? Engine::Image::Decode(std::as_bytes(std::span(bytes->data(), bytes->size()))) : std::nullopt;
        // A file that is not found and one that cannot be decoded end the same way, as no icon.
        if (!image)
            return std::nullopt;
        return Engine::Sprite::FromTexture(Engine::Texture::FromImage(std::move(*image)));
    }

    // The keys are views of the literals in the constructor, which live as long as the program. A
    // key made from a temporary string would dangle.
    std::map<std::string_view, Engine::Sprite> icons;
};

// Stretched along the edge (0 the bottom, 1 the top) of its parent, height canvas units high.
RectTransform& Strip(RectTransform& rect, float edge, float height) {
    // With the anchors on both sides, a width delta of 0 keeps the parent's full width. The pivot
    // lies on the same edge, so the height grows inward: edge 1 and height 56 cover the top 56
    // units, and an anchored position of {0, -4} then moves the strip 4 units down.
    rect.SetAnchorMin({0, edge});
    rect.SetAnchorMax({1, edge});
    rect.SetPivot({0.5f, edge});
    rect.SetSizeDelta({0, height});
    return rect;
}

// Bold text that lets the pointer through to what lies below.
Engine::UI::Label& AddText(RectTransform& rect, float fontSize, Color color) {
    auto& label = AddLabel(rect, fontSize, color, true);
    label.RaycastTarget = false;
    return label;
}

// Calls for attention with two quick swells.
Engine::AnimatorController HintAttention() {
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->Name = "Attracted";
    clip->Length = 0.9;
    // Rises to 1.18 at 0.2 s and to 1.12 at 0.6 s, back to 1 after each. It starts and ends at 1
    // so that the button neither jumps nor stays enlarged, and the same curve drives both axes to
    // keep its proportions.
    const Engine::AnimationCurve swell{{0, 1}, {0.2, 1.18f}, {0.4, 1}, {0.6, 1.12f}, {0.9, 1}};
    clip->Curves = {{"", Engine::AnimatedProperty::ScaleX, swell}, {"", Engine::AnimatedProperty::ScaleY, swell}};
    Engine::AnimatorTransition attract;
    attract.To = "Attracted";
    attract.Trigger = UIManager::AnimatorTriggerAttracted;
    // The way back has no trigger, only an exit time, so a single trigger plays the clip and the
    // controller then returns to Idle by itself.
    Engine::AnimatorTransition settle;
    settle.To = "Idle";
    settle.ExitTime = 1.0;
    Engine::AnimatorController controller;
    // The transitions find their targets by name, so these names must match the To fields above.
    // Idle has no clip and leaves the button as it is.
    controller.States.push_back({"Idle", nullptr, {attract}, {}});
    controller.States.push_back({"Attracted", clip, {settle}, {}});
    return controller;
}

// References to components that the button's object owns; they serve to wire up the panel during
// building and are not kept after it.
struct ButtonParts {
    Engine::UI::Button& Button;
    Engine::UI::Image& Icon;
    Engine::UI::Label& Label;
};

// A button of the row or column: its icon over its short caption, laid out by the group above it.
ButtonParts AddButton(Engine::GameObject& group, const PanelMetrics& metrics, std::string name,
                      std::optional<Engine::Sprite> icon, std::string captionTerm) {
    auto& tile = AddImage(group, std::move(name), ButtonTile);
    // Without its icon the label stands in the middle.
    const float iconSize = icon ? metrics.IconSize : 0;
    auto& iconImage = AddImage(tile.Object(), "Icon", icon ? ButtonText : Invisible);
    // Icon and label are centred as one block. In portrait the label is 20 + 8 = 28 high and the
    // icon 56: the icon moves up 14 and covers -14 to 42, the label moves down 28 and covers -42
    // to -14, so they meet without a gap. With no icon both offsets leave the label at 0.
    const float labelHeight = metrics.LabelSize + 8;
    Place(*iconImage.GetComponent<RectTransform>(), {0.5f, 0.5f}, {iconSize, iconSize}, {0, labelHeight / 2});
    // Moved only here, because the size and the tint above still ask whether there is an icon.
    iconImage.Sprite = std::move(icon);
    auto& labelRect = AddRect(tile.Object(), "Label");
    Place(labelRect, {0.5f, 0.5f}, {200, labelHeight}, {0, -iconSize / 2});
    auto& label = Localized(AddLabel(labelRect, metrics.LabelSize, ButtonText, true), std::move(captionTerm));
    auto& button = tile.Object().AddComponent<Engine::UI::Button>();
    // The tile is fully transparent, so the button's state has to show on the icon.
    button.TargetGraphic = &iconImage;
    return {button, iconImage, label};
}

// A caption and the value the board writes beside it.
Engine::UI::Label& AddFigure(RectTransform& rect, const PanelMetrics& metrics, std::string captionTerm,
                             std::string value, bool stacked) {
    auto& captionRect = AddRect(rect.Object(), "Caption");
    auto& valueRect = AddRect(rect.Object(), "Value");
    // Stacked, the caption hangs from the top of the room and the value stands on its bottom: in
    // landscape 26 + 36 = 62 of the 64 units. Side by side, the caption covers -115 to -5 and the
    // value 5 to 115 around the middle, and the alignments below draw both texts towards the gap
    // of 10 between them.
    if (stacked) {
        Place(captionRect, {0.5f, 1}, {SideBarWidth, metrics.CaptionSize + 6});
        Place(valueRect, {0.5f, 0}, {SideBarWidth, metrics.ValueSize + 8});
    } else {
        Place(captionRect, {0.5f, 0.5f}, {110, metrics.ValueSize + 8}, {-60, 0});
        Place(valueRect, {0.5f, 0.5f}, {110, metrics.ValueSize + 8}, {60, 0});
    }
    auto& captionLabel = Localized(AddLabel(captionRect, metrics.CaptionSize, Caption, false), std::move(captionTerm));
    auto& valueLabel = AddLabel(valueRect, metrics.ValueSize, Value, true);
    valueLabel.SetText(std::move(value));
    if (!stacked) {
        captionLabel.SetAlignment(Engine::UI::TextAnchor::MiddleRight);
        valueLabel.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    }
    // Only the value is handed back, since the caption comes from the translations and the board
    // has no need to write it.
    return valueLabel;
}

// The score, the time and the moves side by side or one over another, centred: the time's place closes up while
// the timer is off.
void AddFigures(Engine::UI::LayoutGroup& group, Vector2 size, const PanelMetrics& metrics, bool stacked,
                BottomControlPanel& panel) {
    group.SetChildAlignment(stacked ? Engine::UI::TextAnchor::UpperCenter : Engine::UI::TextAnchor::MiddleCenter);
    // Without forced expansion each figure keeps the size given to it and the group centres them
    // together. In portrait three figures of 240 fill the 720 units of the upright phone; with the
    // timer hidden, the other two take 480 in the middle.
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    const auto add = [&](std::string name, std::string captionTerm, std::string value) -> Engine::UI::Label& {
        auto& rect = AddRect(group.Object(), std::move(name));
        rect.SetSizeDelta(size);
        return AddFigure(rect, metrics, std::move(captionTerm), std::move(value), stacked);
    };
    panel.scoreText = add("Score", "main_hud_score", "00000");
    panel.timeText = add("Timer", "main_hud_time", "00:00");
    // The value label is a direct child of the figure's rect, so its parent holds the caption as
    // well, and hiding that one object removes the whole figure.
    panel.timerContainer = panel.timeText->Object().Parent();
    panel.movesText = add("Moves", "main_hud_moves", "0");
}

// A short notice in a dark pill, hidden until the board shows it.
Engine::GameObject& AddNotice(Engine::GameObject& parent, std::string name, std::string term, Vector2 position) {
    auto& pill = AddImage(parent, std::move(name), NoticeFill);
    auto& rect = Place(*pill.GetComponent<RectTransform>(), {0.5f, 0}, {440, 68}, position);
    Localized(AddText(Fill(AddRect(pill.Object(), "Text")), 30, Value), std::move(term));
    // Neither the pill nor its text takes taps, so the cards beneath a notice can still be played.
    pill.RaycastTarget = false;
    rect.Object().SetActive(false);
    return rect.Object();
}

Engine::GameObject& AddPanelRoot(Engine::GameObject& root, std::string name, SafeAreaMode safeArea) {
    auto& rect = AddRect(root, std::move(name));
    // Everything in the panel is anchored to this stretched rect, so the safe area has to be
    // applied here only, for the sides named in the mode.
    rect.Stretch();
    rect.Object().AddComponent<SafeArea>().mode = safeArea;
    return rect.Object();
}

// The buttons in their order, bound to the panel's handlers and kept in the panel's references.
void AddButtons(Engine::GameObject& group, const PanelMetrics& metrics, const IconSet& icons,
                BottomControlPanel& panel) {
    // One handler component on the panel's own object serves all its buttons. The lambda below
    // keeps a reference to it and is used only within this function.
    auto& handlers = panel.Object().AddComponent<BottomBarUIScript>();
    const auto add = [&](std::string name, std::string_view icon, std::string captionTerm,
                         void (BottomBarUIScript::*handler)()) -> ButtonParts {
        ButtonParts parts = AddButton(group, metrics, std::move(name), icons.Find(icon), std::move(captionTerm));
        handlers.Bind(parts.Button, handler);
        return parts;
    };
    // The order of these calls is the order of the children in the group, and so of the buttons on
    // the screen. The second argument must be a name from IconSet's list, spelled as it is there:
    // the object is "New Game" but its icon is "NewGame".
    add("Settings", "Settings", "main_button_settings", &BottomBarUIScript::OnSettings);
    add("New Game", "NewGame", "main_button_new", &BottomBarUIScript::OnNewGame);
    add("Daily", "Daily", "main_button_daily", &BottomBarUIScript::OnDaily);
    panel.shuffleButton = add("Shuffle", "Shuffle", "main_button_shuffle", &BottomBarUIScript::OnShuffle).Button;
    panel.autocompleteButton =
        add("Autocomplete", "Autocomplete", "main_button_auto", &BottomBarUIScript::OnAutocomplete).Button;
    ButtonParts hint = add("Hint", "Hint", "main_button_hint", &BottomBarUIScript::OnHint);
    panel.hintButton = hint.Button;
    panel.hintAnimator = hint.Button.Object().AddComponent<Engine::Animator>(HintAttention());
    ButtonParts undo = add("Undo", "Undo", "main_button_undo", &BottomBarUIScript::OnUndo);
    panel.undoButton = undo.Button;
    auto& undoLook = undo.Button.Object().AddComponent<UndoButtonState>();
    undoLook.button = undo.Button;
    undoLook.label = undo.Label;
    undoLook.icon = undo.Icon;
    undoLook.enabledTextColour = ButtonText;
    undoLook.disabledTextColour = DisabledButtonText;
    // Both states are given the same sprite, so of what is set here only the text colours differ.
    // The sprite can be read from the image because AddButton has already put it there; without an
    // icon it is empty.
    undoLook.enabledSprite = undo.Icon.Sprite;
    undoLook.disabledSprite = undo.Icon.Sprite;
    // Shown by the board when they apply.
    panel.shuffleButton->Object().SetActive(false);
    panel.autocompleteButton->Object().SetActive(false);
}

template <class Group>
Group& AddButtonGroup(RectTransform& rect, const PanelMetrics& metrics) {
    auto& group = rect.Object().AddComponent<Group>();
    // AddButton gives its tile no size, so the group has to set both width and height. Without
    // this the buttons would not share out the bar.
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetSpacing(metrics.ButtonSpacing);
    group.SetPadding({6, 6, 4, 4});
    return group;
}

// One column of the daily strip: its caption (the translation of term) over its value, between the given fractions
// of the strip's width.
Engine::UI::Label& AddDailyFigure(RectTransform& strip, std::string name, float from, float to, float captionSize,
                                  Color captionColor, std::string term) {
    // With a size delta of 0 the column is exactly its share of the strip: in the landscape strip
    // of 560 units, 0 to 0.5 gives 280 and each quarter 140.
    auto& column = AddRect(strip.Object(), std::move(name));
    column.SetAnchorMin({from, 0});
    column.SetAnchorMax({to, 1});
    column.SetSizeDelta({0, 0});
    // The caption hangs 4 below the top and the value stands 4 above the bottom, each 34 high.
    // Together they need 2 * (34 + 4) = 76 units, exactly the height of the landscape strip; the
    // portrait strip of 84 leaves 8 between them.
    auto& captionRect = Strip(AddRect(column.Object(), "Caption"), 1, 34);
    captionRect.SetAnchoredPosition({0, -4});
    Localized(AddText(captionRect, captionSize, captionColor), std::move(term));
    auto& valueRect = Strip(AddRect(column.Object(), "Value"), 0, 34);
    valueRect.SetAnchoredPosition({0, 4});
    return AddText(valueRect, 28, Value);
}

// The daily challenge's strip, hidden until a daily game is played: the challenge with its date, the solved
// challenges and the streak.
DailyStatsPanel& AddDailyStats(RectTransform& rect) {
    auto& image = rect.Object().AddComponent<Engine::UI::Image>();
    image.Color = DailyFill;
    image.RaycastTarget = false;
    auto& stats = rect.Object().AddComponent<DailyStatsPanel>();
    stats.dateText = AddDailyFigure(rect, "Date", 0, 0.5f, 28, DailyText, "main_hud_daily_challenge");
    stats.challengesCountText = AddDailyFigure(rect, "Solved", 0.5f, 0.75f, 22, Caption, "main_daily_solved");
    stats.streakCountText = AddDailyFigure(rect, "Streak", 0.75f, 1, 22, Caption, "main_daily_streak");
    // Hidden only after its labels are built and stored, so the panel's references are complete
    // before the strip is first shown.
    rect.Object().SetActive(false);
    return stats;
}

BottomControlPanel& BuildPortraitPanel(Engine::GameObject& root, const IconSet& icons) {
    const PanelMetrics& metrics = PortraitMetrics;
    Engine::GameObject& object = AddPanelRoot(root, "Portrait Panel", SafeAreaMode::Bottom);
    auto& panel = object.AddComponent<BottomControlPanel>();

    auto& bar = AddImage(object, "Bottom Bar", BarFill);
    auto& barRect = *bar.GetComponent<RectTransform>();
    // The bar of 196 is filled from both ends: the figures take 56, starting 4 below the top, and
    // the buttons the lowest 196 - 56 - 8 = 132, which leaves 4 between them. A change of
    // BottomBarHeight goes to the buttons alone.
    Strip(barRect, 0, BottomBarHeight);
    panel.bottomBar = bar.Object();
    auto& edge = AddImage(bar.Object(), "Edge", BarEdge);
    auto& edgeRect = *edge.GetComponent<RectTransform>();
    Strip(edgeRect, 1, 2);

    constexpr float FiguresHeight = 56;
    auto& figures = AddRect(bar.Object(), "Figures");
    Strip(figures, 1, FiguresHeight);
    figures.SetAnchoredPosition({0, -4});
    AddFigures(figures.Object().AddComponent<Engine::UI::HorizontalLayoutGroup>(), {240, FiguresHeight}, metrics, false,
               panel);

    auto& buttons = AddRect(bar.Object(), "Buttons");
    Strip(buttons, 0, BottomBarHeight - FiguresHeight - 8);
    AddButtonGroup<Engine::UI::HorizontalLayoutGroup>(buttons, metrics);
    AddButtons(buttons.Object(), metrics, icons, panel);
    buttons.Object().AddComponent<SiblingInverseScript>();

    // Both notices stand at the same place, 24 above the bar at 196 + 24 = 220, so they would
    // overlap if shown together.
    panel.textNoMoreMoves = AddNotice(object, "No More Moves", "main_hud_no_more_moves", {0, BottomBarHeight + 24});
    panel.nothingToShuffle =
        AddNotice(object, "Nothing To Shuffle", "main_hud_nothing_to_shuffle", {0, BottomBarHeight + 24});

    auto& daily = AddRect(object, "Daily Stats");
    Strip(daily, 1, DailyStatsHeight);
    // Starts below the status line, which takes the first 60 units; BuildPanels counts on this
    // when it adds the two heights.
    daily.SetAnchoredPosition({0, -StatusHeight});
    panel.dailyStats = AddDailyStats(daily);
    return panel;
}

BottomControlPanel& BuildLandscapePanel(Engine::GameObject& root, const IconSet& icons) {
    const PanelMetrics& metrics = LandscapeMetrics;
    Engine::GameObject& object = AddPanelRoot(root, "Landscape Panel", SafeAreaMode::Left | SafeAreaMode::Right);
    auto& panel = object.AddComponent<BottomControlPanel>();

    auto& bar = AddImage(object, "Side Bar", BarFill);
    auto& barRect = *bar.GetComponent<RectTransform>();
    barRect.SetAnchorMin({1, 0});
    barRect.SetAnchorMax({1, 1});
    // The pivot on the right edge makes the column's 176 units reach inward from the side of the
    // screen, over its full height.
    barRect.SetPivot({1, 0.5f});
    barRect.SetSizeDelta({SideBarWidth, 0});
    bar.Object().AddComponent<AnchorAndPivotInverseScript>();
    panel.bottomBar = bar.Object();

    constexpr float FigureHeight = 64;
    constexpr float FiguresHeight = 3 * FigureHeight;
    auto& figures = Strip(AddRect(bar.Object(), "Figures"), 1, FiguresHeight);
    figures.SetAnchoredPosition({0, -12});
    AddFigures(figures.Object().AddComponent<Engine::UI::VerticalLayoutGroup>(), {SideBarWidth, FigureHeight}, metrics,
               true, panel);

    auto& buttons = AddRect(bar.Object(), "Buttons");
    buttons.Stretch();
    // The figures end at 12 + 3 * 64 = 204 below the top and the buttons begin at 20 + 192 = 212,
    // so 8 units stay free. The offset has to grow with FiguresHeight when a figure is added.
    buttons.SetOffsetMax({0, -(20 + FiguresHeight)});
    AddButtonGroup<Engine::UI::VerticalLayoutGroup>(buttons, metrics);
    AddButtons(buttons.Object(), metrics, icons, panel);

    // The notices and the daily figures stand over the middle of the table, beside the column.
    const float tableMiddle = -SideBarWidth / 2;
    panel.textNoMoreMoves = AddNotice(object, "No More Moves", "main_hud_no_more_moves", {tableMiddle, 32});
    panel.nothingToShuffle = AddNotice(object, "Nothing To Shuffle", "main_hud_nothing_to_shuffle", {tableMiddle, 32});
    auto& daily =
        Place(AddRect(object, "Daily Stats"), {0.5f, 1}, {560, DailyStatsHeight - 8}, {tableMiddle, -StatusHeight});
    // The offset of -88 is right only while the column stands on the right, so these three carry
    // the same script as the bar.
    for (Engine::GameObject* mirrored : {panel.textNoMoreMoves.Get(), panel.nothingToShuffle.Get(), &daily.Object()})
        mirrored->AddComponent<AnchorAndPivotInverseScript>();
    panel.dailyStats = AddDailyStats(daily);
    return panel;
}

} // namespace

Engine::UI::Label& AddStatusLine(Engine::GameObject& parent) {
    // The stretched outer rect takes the safe area at the top, and the line hangs from its upper
    // edge. Setting the safe area on the line itself would mix it with the line's own anchors.
    auto& safe = AddRect(parent, "Status Area");
    safe.Stretch();
    safe.Object().AddComponent<SafeArea>().mode = SafeAreaMode::Top;
    auto& rect = AddRect(safe.Object(), "Status");
    Strip(rect, 1, StatusHeight);
    return AddText(rect, 26, StatusText);
}

void BuildPanels(Engine::GameObject& root, GameScreen& screen) {
    // Set while the screen is being built, because OnScreenLoading passes these values on to the
    // HUD: 60 at the top and 196 at the bottom.
    screen.tableAreaOffset = StatusHeight;
    screen.tableAreaOffsetBottom = BottomBarHeight;
    // Only this subclass has a daily inset; for another screen the cast gives null and the step is
    // skipped. The value is 60 + 84 = 144, the lower edge of the portrait daily strip.
    if (auto* minimalistic = dynamic_cast<GameScreenMinimalistic*>(&screen))
        minimalistic->dailyTableAreaOffset = StatusHeight + DailyStatsHeight;
    // Loaded once for both panels and dropped at the end, since the buttons hold their own copies
    // of the sprites.
    const IconSet icons;
    screen.bottomPanelPortrait = BuildPortraitPanel(root, icons);
    screen.bottomPanelLandscape = BuildLandscapePanel(root, icons);
}

} // namespace GameScreenLayout
