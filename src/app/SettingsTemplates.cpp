/*
 * Builds the settings screen, the how-to-play text, the pickers and their options as object trees
 * in code, and registers the builders by name. Small helpers create a rectangle, paint it and
 * return the part the caller has to wire; the Build functions put the screen's script on the root
 * and store those parts in its fields. The scripts therefore exist before their fields are set,
 * and a part that is not stored is out of their direct reach. RegisterSettingsTemplates ties the
 * names together, so it has to run before a screen or an option is asked for.
 */
#include "app/SettingsTemplates.h"

#include <string>

#include "app/CanvasBuilding.h"
#include "app/CardDesignPickerPanel.h"
#include "app/CardPickerControlScript.h"
#include "app/FitContentHeight.h"
#include "app/LanguagePickerButtonScript.h"
#include "app/LanguagePickerControlScript.h"
#include "app/LanguagePickerPopup.h"
#include "app/OptionGrid.h"
#include "app/SettingsScreen.h"
#include "app/SliderPress.h"
#include "app/TableDesignPickerPopup.h"
#include "app/TablePickerControlScript.h"
#include "app/TutorialScript.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "ui/UIScreenFactory.h"

namespace {

using namespace CanvasBuilding;
using namespace CanvasBuilding::Palette;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;

// Canvas units; the canvas is 720 x 1280 upright and 1280 x 720 sideways.
constexpr float PanelWidth = 680;
// Left free on both sides of a tall panel: 20 + 680 + 20 fills the 720 units of an upright canvas.
constexpr float ScreenMargin = 20;
constexpr float HeaderHeight = 96;
constexpr float RowHeight = 84;
constexpr float SectionHeight = 60;
constexpr float RowInset = 28;
constexpr Vector2 SmallButton{170, 64};
// The pickers fit a landscape screen with room around them.
constexpr Vector2 PickerSize{680, 640};
// Room for the bottom button: 12 units below it, its height of 80 and 12 above it make 104. A
// change to AddBottomButton has to be carried over here, or the scrolled content runs under the
// button.
constexpr float PickerFooter = 104;

constexpr Color ListFill{0.90f, 0.89f, 0.86f, 1};
constexpr Color RowFill{1, 1, 1, 1};
constexpr Color RowText{0.20f, 0.20f, 0.23f, 1};
constexpr Color SectionText{0.13f, 0.40f, 0.68f, 1};
constexpr Color QuietText{0.45f, 0.45f, 0.48f, 1};
constexpr Color SwitchOff{0.74f, 0.74f, 0.77f, 1};
constexpr Color Knob{1, 1, 1, 1};
constexpr Color TileFill{0.84f, 0.83f, 0.80f, 1};

// A label showing the current language's text of term.
Engine::UI::Label& AddTerm(RectTransform& rect, float fontSize, Color color, bool bold, std::string term,
                           TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto& label = AddLocalizedLabel(rect, fontSize, color, bold, std::move(term));
    label.SetAlignment(alignment);
    return label;
}

// A button of the given size placed as Place does, its caption showing term.
Engine::UI::Button& AddButton(GameObject& parent, std::string name, Color fill, std::string term, Vector2 anchor,
                              Vector2 size, Vector2 offset, float fontSize = 28) {
    return AddTextButton(Place(AddRect(parent, std::move(name)), anchor, size, offset), fill, fontSize, std::move(term))
        .Button;
}

// A panel of PanelWidth over the whole height of the screen, on the dimmed backdrop; gives the panel's inside.
GameObject& AddTallPanel(GameObject& root) {
    // The negative height is meant for the stretched anchors set below: with the anchors at the
    // bottom and top of the parent, the size is added to the parent's height, so 1280 gives 1240
    // and 720 gives 680. The width stays a plain 680 because both anchors share the same x.
    GameObject& inside = AddDimmedPanel(root, {PanelWidth, -2 * ScreenMargin});
    // AddDimmedPanel gives back the inner object, but it is the parent that carries the panel's
    // size, so the anchors are changed there.
    auto& edge = *inside.Parent()->GetComponent<RectTransform>();
    edge.SetAnchorMin({0.5f, 0});
    edge.SetAnchorMax({0.5f, 1});
    return inside;
}

// The button at the bottom middle of a panel that closes it.
Engine::UI::Button& AddBottomButton(GameObject& panel, std::string name, std::string term) {
    return AddButton(panel, std::move(name), PrimaryFill, std::move(term), {0.5f, 0}, {240, 80}, {0, 12});
}

// The title gets what the two header buttons leave: 680 - 2 * 170 - 40 = 300 units, where the 40
// covers the buttons' insets of 16 and a little air. Screens without header buttons use the same
// width, so a long title has no more room there.
void AddTitle(GameObject& panel, std::string term) {
    AddTerm(Place(AddRect(panel, "Title"), {0.5f, 1}, {PanelWidth - 2 * SmallButton.X - 40, HeaderHeight}), 36,
            TitleText, true, std::move(term));
}

// A scroll view between top and bottom (canvas units from the panel's edges); gives its content, which grows
// with what is put in it.
RectTransform& AddScrollList(GameObject& panel, float top, float bottom, Color fill) {
    // The viewport is the fixed window and the content is the sheet that moves behind it. The fill
    // is painted on the viewport, so it stays put while the content scrolls and shows wherever the
    // content leaves a gap.
    auto& viewport = AddImage(panel, "Viewport", fill);
    auto& viewportRect = *viewport.GetComponent<RectTransform>();
    viewportRect.Stretch();
    viewportRect.SetOffsetMin({0, bottom});
    viewportRect.SetOffsetMax({0, -top});
    // Clips the content to the viewport; without it, scrolled rows would be drawn over the header
    // and the bottom button.
    viewport.Object().AddComponent<Engine::UI::RectMask>();
    auto& content = AddRect(viewport.Object(), "Content");
    // Anchored and pivoted at the top edge, the content keeps its first row in place and grows
    // downwards. A size of zero means exactly the viewport's width, and no height until the caller
    // adds a component that lays out the children.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& scroll = viewport.Object().AddComponent<Engine::UI::ScrollRect>();
    scroll.Content = &content;
    scroll.Horizontal = false;
    return content;
}

// The settings' rows one under another, each as tall as it asks.
RectTransform& AddRowList(GameObject& panel, float top) {
    // The list runs down to the panel's bottom edge, as the settings have their buttons in the
    // header and need no footer.
    RectTransform& content = AddScrollList(panel, top, 0, ListFill);
    auto& group = content.Object().AddComponent<Engine::UI::VerticalLayoutGroup>();
    // The gap lets the viewport's ListFill through as a thin line between the white rows.
    group.SetSpacing(2);
    group.SetChildControlWidth(true);
    // The group sets each row's height from its LayoutElement, and with forced expansion off,
    // spare height is not shared out among the rows. FitContentHeight then sizes the content to
    // the rows, which gives the scroll view its range.
    group.SetChildControlHeight(true);
    group.SetChildForceExpandHeight(false);
    content.Object().AddComponent<FitContentHeight>();
    return content;
}

// The height is given as a preferred height and not as a size, because the list's layout group
// controls its children and would overwrite a size set here.
GameObject& AddRow(RectTransform& list, std::string name, float height, Color fill = RowFill) {
    auto& row = AddImage(list.Object(), std::move(name), fill);
    row.Object().AddComponent<Engine::UI::LayoutElement>().SetPreferredHeight(height);
    return row.Object();
}

// The row's caption at its left, leaving room at the right.
void AddRowCaption(GameObject& row, std::string term, float rightRoom, Color color = RowText, bool bold = false) {
    // The right offset is negative because it is measured inwards from the right edge. A switch
    // row passes 28 + 96 + 20 = 144, so its caption ends 20 units before the switch.
    auto& rect = AddRect(row, "Caption");
    rect.Stretch();
    rect.SetOffsetMin({RowInset, 0});
    rect.SetOffsetMax({-rightRoom, 0});
    AddTerm(rect, 28, color, bold, std::move(term), TextAnchor::MiddleLeft);
}

// A section heading is an ordinary row painted in the list's own colour, which makes it look like
// a gap between groups of white rows.
void AddSection(RectTransform& list, std::string term) {
    AddRowCaption(AddRow(list, "Section", SectionHeight, ListFill), std::move(term), RowInset, SectionText, true);
}

// A row with a two-state switch at its right: a track that fills blue up to the knob.
Engine::ObjectHandle<Engine::UI::Slider> AddSwitchRow(RectTransform& list, std::string name, std::string term) {
    // The order of creation matters in this method: the fill comes before the knob so that the
    // knob lies over it, and the slider comes after both because it needs their rectangles.
    GameObject& row = AddRow(list, std::move(name), RowHeight);
    constexpr Vector2 trackSize{96, 48};
    constexpr float knobSize = 40;
    AddRowCaption(row, std::move(term), RowInset + trackSize.X + 20);
    auto& track = AddImage(row, "Switch", SwitchOff);
    Place(*track.GetComponent<RectTransform>(), {1, 0.5f}, trackSize, {-RowInset, 0});
    // Inset as far as the knob's edge, so that an empty fill hides under the knob.
    auto& fill = AddImage(Fill(AddRect(track.Object(), "Fill Area"), 4).Object(), "Fill", PrimaryFill);
    auto& fillRect = *fill.GetComponent<RectTransform>();
    fillRect.Stretch();
    // The fill and the knob let presses through, so that the track, which holds the slider,
    // receives them anywhere on the switch.
    fill.RaycastTarget = false;
    auto& slideArea = AddRect(track.Object(), "Slide Area");
    // The slide area is where the knob's centre may travel: 20 + 4 = 24 units in from each end of
    // the 96 wide track, which leaves 48. The knob thus covers 4 to 44 when off and 52 to 92 when
    // on, with the same 4 unit rim at both ends.
    Fill(slideArea, knobSize / 2 + 4);
    // Fill has also inset the top and bottom by 24, which would leave no height in a 48 high
    // track; these offsets give the full height back.
    slideArea.SetOffsetMin({knobSize / 2 + 4, 0});
    slideArea.SetOffsetMax({-(knobSize / 2 + 4), 0});
    auto& knob = AddImage(slideArea.Object(), "Knob", Knob);
    knob.RaycastTarget = false;
    auto& knobRect = *knob.GetComponent<RectTransform>();
    // Both anchors sit on one point, so the knob keeps its own 40 x 40 size instead of stretching
    // with the slide area.
    knobRect.SetAnchorMin({0, 0.5f});
    knobRect.SetAnchorMax({0, 0.5f});
    knobRect.SetSizeDelta({knobSize, knobSize});
    auto& slider = track.Object().AddComponent<Engine::UI::Slider>();
    slider.WholeNumbers = true;
    slider.FillRect = &fillRect;
    slider.HandleRect = &knobRect;
    slider.TargetGraphic = &track;
    // Handlers on one object are told in the order they were added, so this has to stay below the
    // slider for its listeners to see the value the slider has already updated.
    track.Object().AddComponent<SliderPress>();
    return &slider;
}

// A row that clicks as a whole, with a chevron at its right.
Engine::ObjectHandle<Engine::UI::Button> AddLinkRow(RectTransform& list, std::string name, std::string term) {
    // The button sits on the row object itself, so the returned handle also leads to the row.
    // AddLooksRows uses that to put more parts on the language row.
    GameObject& row = AddRow(list, std::move(name), RowHeight);
    AddRowCaption(row, std::move(term), RowInset + 40);
    auto& chevron =
        AddLabel(Place(AddRect(row, "Chevron"), {1, 0.5f}, {40, RowHeight}, {-RowInset, 0}), 34, QuietText, true);
    chevron.SetText(">");
    auto& button = row.AddComponent<Engine::UI::Button>();
    button.TargetGraphic = row.GetComponent<Engine::UI::Image>();
    return &button;
}

// A preview tile that clicks: the picture inset in a frame.
Engine::UI::Image& AddPreviewTile(GameObject& parent, std::string name, Vector2 size, Vector2 offset) {
    // Returns the inner picture, since that is what changes with the chosen design. The button is
    // on the frame, and callers reach it as the picture's parent; another object put between the
    // two would break them.
    auto& frame = AddImage(parent, std::move(name), TileFill);
    Place(*frame.GetComponent<RectTransform>(), {1, 0.5f}, size, offset);
    auto& button = frame.Object().AddComponent<Engine::UI::Button>();
    button.TargetGraphic = &frame;
    auto& icon = AddImage(frame.Object(), "Icon", {1, 1, 1, 1});
    Fill(*icon.GetComponent<RectTransform>(), 4);
    icon.RaycastTarget = false;
    return icon;
}

// Adds the rows for cards, table and language. Their scripts hold a pointer to the screen, and the
// screen in turn keeps the card and table scripts, so the screen has to exist before this is
// called.
void AddLooksRows(SettingsScreen& screen, RectTransform& list) {
    constexpr float cardsHeight = 150;
    constexpr Vector2 cardSize{84, 118};
    GameObject& cards = AddRow(list, "Cards", cardsHeight);
    // The tiles and their gaps take 28 + 84 + 24 + 84 = 220 units from the right edge; the caption
    // leaves 28 + 168 + 40 = 236, which keeps 16 between them.
    AddRowCaption(cards, "main_settings_cards", RowInset + 2 * cardSize.X + 40);
    auto& cardRow = cards.AddComponent<CardPickerControlScript>();
    // The front tile is placed one card width and a gap of 24 further left than the back tile:
    // -136 against -28.
    cardRow.frontIcon = AddPreviewTile(cards, "Front", cardSize, {-RowInset - cardSize.X - 24, 0});
    cardRow.backIcon = AddPreviewTile(cards, "Back", cardSize, {-RowInset, 0});
    // The pick objects are the frames around the pictures, as the frames carry the buttons.
    cardRow.frontPickObject = cardRow.frontIcon->Object().Parent();
    cardRow.backPickObject = cardRow.backIcon->Object().Parent();
    cardRow.settings = &screen;
    screen.cardDesign = &cardRow;

    constexpr Vector2 tableSize{156, 104};
    GameObject& table = AddRow(list, "Table", 130);
    AddRowCaption(table, "main_settings_table", RowInset + tableSize.X + 20);
    auto& tableRow = table.AddComponent<TablePickerControlScript>();
    tableRow.icon = AddPreviewTile(table, "Preview", tableSize, {-RowInset, 0});
    // The table's script takes the button itself, where the card script takes the objects that
    // hold its buttons.
    tableRow.button = tableRow.icon->Object().Parent()->GetComponent<Engine::UI::Button>();
    tableRow.settings = &screen;
    screen.tableBackground = &tableRow;

    GameObject& language = AddLinkRow(list, "Language", "main_settings_language")->Object();
    auto& current = AddRect(language, "Current");
    // Ends 76 units from the right edge, just left of the chevron, which takes the units from 28
    // to 68.
    Place(current, {1, 0.5f}, {260, RowHeight}, {-RowInset - 48, 0});
    AddTerm(current, 28, QuietText, false, "system_language", TextAnchor::MiddleRight);
    auto& languageRow = language.AddComponent<LanguagePickerControlScript>();
    // AddLinkRow has already put a button on this row, so it is looked up and not added a second
    // time.
    languageRow.button = language.GetComponent<Engine::UI::Button>();
    languageRow.settings = &screen;
}

// The header: close at the left, the title, apply at the right.
template <class Screen>
void AddHeader(Screen& screen, GameObject& panel, std::string title) {
    // Screen can be a type that has closeButton and applyButton fields able to take a button's
    // address.
    AddTitle(panel, std::move(title));
    // Centres the buttons in the header: (96 - 64) / 2 = 16 units down from the top, the same as
    // their inset from the sides.
    const float top = -(HeaderHeight - SmallButton.Y) / 2;
    screen.closeButton =
        &AddButton(panel, "Close", SecondaryFill, "main_settings_close", {0, 1}, SmallButton, {16, top}, 24);
    screen.applyButton =
        &AddButton(panel, "Apply", PrimaryFill, "main_settings_apply", {1, 1}, SmallButton, {-16, top}, 24);
}

void BuildSettingsScreen(GameObject& root) {
    GameObject& panel = AddTallPanel(root);
    // Added before the rows because AddHeader and AddLooksRows write into it and hand its address
    // to the row scripts.
    auto& screen = root.AddComponent<SettingsScreen>();
    AddHeader(screen, panel, "main_settings_title");
    RectTransform& list = AddRowList(panel, HeaderHeight);

    // The list shows its rows in the order they are added, so the order of the calls from here on
    // is the order on the screen.
    AddSection(list, "main_settings_section_game");
    screen.dealThreeToggle = AddSwitchRow(list, "DealThree", "main_settings_drawthree");
    screen.lastThreeCardsToggle = AddSwitchRow(list, "LastThreeCards", "main_settings_lastthree");
    screen.autoplayToggle = AddSwitchRow(list, "Autoplay", "main_settings_autoplay");
    // The row is shown like the others, but its switch does not react to the player in this state.
    screen.autoplayToggle->SetInteractable(false);
    screen.undoToggle = AddSwitchRow(list, "Undo", "main_settings_undo");
    screen.timerToggle = AddSwitchRow(list, "Timer", "main_settings_timer");
    screen.leftHandModeToggle = AddSwitchRow(list, "LeftHand", "main_settings_lefthand");
    screen.soundToggle = AddSwitchRow(list, "Sound", "main_settings_sound");
    screen.winAnimationToggle = AddSwitchRow(list, "WinAnimation", "main_settings_winanimation");

    AddSection(list, "main_settings_section_scoring");
    screen.vegasToggle = AddSwitchRow(list, "Vegas", "main_settings_vegas");
    screen.cumulativeToggle = AddSwitchRow(list, "Cumulative", "main_settings_cumulative");

    AddSection(list, "main_settings_section_looks");
    screen.classicMode = AddSwitchRow(list, "ClassicMode", "main_settings_classic");
    AddLooksRows(screen, list);

    AddSection(list, "main_settings_section_more");
    screen.howToPlayButton = AddLinkRow(list, "HowToPlay", "main_settings_howtoplay");
    screen.myStatsButton = AddLinkRow(list, "MyStats", "main_settings_stats");
    screen.contactUsButton = AddLinkRow(list, "ContactUs", "main_settings_contact");
    screen.privacyPolicyButton = AddLinkRow(list, "Privacy", "main_settings_privacy");
    screen.termsConditionsButton = AddLinkRow(list, "Terms", "main_settings_terms");
    screen.faqButton = AddLinkRow(list, "Faq", "main_settings_faq");

    // The version line is the hidden spot that counts the developer's taps.
    GameObject& version = AddRow(list, "Version", RowHeight, ListFill);
    screen.versionLabel = &AddLabel(Fill(AddRect(version, "Label")), 22, QuietText, false);
    // The button covers the whole row and not just the text, so a tap beside the version also
    // counts.
    auto& spot = version.AddComponent<Engine::UI::Button>();
    spot.TargetGraphic = version.GetComponent<Engine::UI::Image>();
    // With the pressed colour equal to the normal one, the row gives no sign that it can be
    // tapped.
    spot.Colors.Pressed = spot.Colors.Normal;
    screen.debugMenuButton = &spot;
}

// The rules of the game, one paragraph a term, and OK.
void BuildTutorial(GameObject& root) {
    GameObject& panel = AddTallPanel(root);
    auto& screen = root.AddComponent<TutorialScript>();
    AddTitle(panel, "main_tutorial_title");
    // Unlike the settings list, this one stops 104 units above the bottom to leave room for the OK
    // button.
    RectTransform& text = AddScrollList(panel, HeaderHeight, PickerFooter, PanelFill);
    auto& group = text.Object().AddComponent<Engine::UI::VerticalLayoutGroup>();
    group.SetPadding({int(RowInset), int(RowInset), 8, 24});
    group.SetSpacing(18);
    group.SetChildControlWidth(true);
    // The paragraphs have no LayoutElement; their height comes from the label itself once the
    // group has set the width, so a longer translation simply takes more lines.
    group.SetChildControlHeight(true);
    group.SetChildForceExpandHeight(false);
    text.Object().AddComponent<FitContentHeight>();
    for (const char* term : {"main_tutorial_goal", "main_tutorial_tableau", "main_tutorial_stock",
                             "main_tutorial_foundations", "main_tutorial_scoring", "main_tutorial_tips"})
        AddTerm(AddRect(text.Object(), term), 26, RowText, false, term, TextAnchor::UpperLeft);
    screen.okButton = &AddBottomButton(panel, "OK", "main_popup_ok");
}

// One option of a picker: a tile over a blue frame shown while it is selected.
template <class Option>
Option& BuildOptionParts(GameObject& root) {
    // The parts shared by the options of the pickers. The Option type needs highlight and button
    // fields; the caller adds the picture and wires it.
    root.AddComponent<RectTransform>();
    auto& tile = root.AddComponent<Engine::UI::Image>();
    tile.Color = TileFill;
    auto& option = root.AddComponent<Option>();
    auto& highlight = AddImage(root, "Highlight", PrimaryFill);
    // The negative inset makes the highlight reach 4 units beyond the tile on each side. It is
    // created before the caller's picture, which then covers its middle and leaves only a border
    // visible.
    Fill(*highlight.GetComponent<RectTransform>(), -4);
    highlight.RaycastTarget = false;
    // An option starts unselected; its script gets the object itself, so selecting is a matter of
    // switching it on and off.
    highlight.Object().SetActive(false);
    option.highlight = &highlight.Object();
    auto& button = root.AddComponent<Engine::UI::Button>();
    button.TargetGraphic = &tile;
    option.button = &button;
    return option;
}

// The option used by both the table picker and the card picker. The icon is inset by 6 and the
// highlight reaches out by 4, so a selected option shows a blue border 10 units wide.
void BuildPickerOption(GameObject& root) {
    auto& option = BuildOptionParts<PickerButtonScript>(root);
    auto& icon = AddImage(root, "Icon", {1, 1, 1, 1});
    Fill(*icon.GetComponent<RectTransform>(), 6);
    icon.RaycastTarget = false;
    option.icon = &icon;
}

void BuildLanguageOption(GameObject& root) {
    auto& option = BuildOptionParts<LanguagePickerButtonScript>(root);
    // Set here because this template serves the language picker alone; the template shared by
    // tables and cards leaves the type untouched.
    option.pickerType = PickerButtonScript::PickerPanelType::Language;
    // The white face lies over the highlight with an inset of 4, which leaves a border of 8 units
    // when selected. Icon and label are its children, so they lie on top of it.
    auto& face = AddImage(root, "Face", RowFill);
    Fill(*face.GetComponent<RectTransform>(), 4);
    face.RaycastTarget = false;
    auto& icon = AddImage(face.Object(), "Icon", {1, 1, 1, 1});
    Place(*icon.GetComponent<RectTransform>(), {0, 0.5f}, {48, 32}, {12, 0});
    icon.RaycastTarget = false;
    option.icon = &icon;
    auto& labelRect = AddRect(face.Object(), "Label");
    labelRect.Stretch();
    // The icon ends at 12 + 48 = 60, so the label begins 12 units after it.
    labelRect.SetOffsetMin({72, 0});
    option.label = &AddLabel(labelRect, 28, RowText, false);
    option.label->SetAlignment(TextAnchor::MiddleLeft);
}

// Makes the scrolling area for options and returns its content empty; the picker's script receives
// it together with the name of the option template.
GameObject& AddOptionList(GameObject& parent, float top, Vector2 cellSize) {
    RectTransform& content = AddScrollList(parent, top, PickerFooter, PanelFill);
    content.Object().AddComponent<OptionGrid>().CellSize = cellSize;
    return content.Object();
}

// Builds a picker with a single list. The Picker type needs the fields pickerType,
// pickerOptionPrefab, content and doneButton, and the option name has to be one that
// RegisterSettingsTemplates registers, as the compiler cannot check the string.
template <class Picker>
Picker& BuildListPicker(GameObject& root, std::string title, std::string option, Vector2 cellSize,
                        PickerButtonScript::PickerPanelType type) {
    GameObject& panel = AddDimmedPanel(root, PickerSize);
    auto& picker = root.AddComponent<Picker>();
    picker.pickerType = type;
    picker.pickerOptionPrefab = std::move(option);
    AddTitle(panel, std::move(title));
    picker.content = &AddOptionList(panel, HeaderHeight, cellSize);
    picker.doneButton = &AddBottomButton(panel, "Done", "main_picker_done");
    return picker;
}

void BuildTablePicker(GameObject& root) {
    BuildListPicker<TableDesignPickerPopup>(root, "main_picker_table_title", "PickerOption", {190, 132},
                                            PickerButtonScript::PickerPanelType::TableDesign);
}

void BuildLanguagePicker(GameObject& root) {
    BuildListPicker<LanguagePickerPopup>(root, "main_picker_language_title", "LanguagePickerOption", {300, 72},
                                         PickerButtonScript::PickerPanelType::Language);
}

// Each tab root holds its own pair of tab buttons, its own one blue: the other one switches tabs.
GameObject& AddCardTab(CardDesignPickerPanel& picker, GameObject& panel, std::string name, bool backs) {
    // The two buttons are 240 wide with their centres 126 to either side of the middle, which
    // leaves a gap of 12 between them. They sit at the same place in both tabs, so switching seems
    // only to change their colours.
    constexpr float tabHeight = 64;
    auto& tabRoot = Fill(AddRect(panel, std::move(name)));
    auto& fronts = AddButton(tabRoot.Object(), "FrontsTab", backs ? SecondaryFill : PrimaryFill, "main_picker_fronts",
                             {0.5f, 1}, {240, tabHeight}, {-126, -HeaderHeight});
    auto& backsTab = AddButton(tabRoot.Object(), "BacksTab", backs ? PrimaryFill : SecondaryFill, "main_picker_backs",
                               {0.5f, 1}, {240, tabHeight}, {126, -HeaderHeight});
    // Only the button that leads to the other tab is stored: the backs tab supplies the fronts
    // button and the fronts tab supplies the backs button. A tab's own button is left unwired, as
    // pressing it would change nothing.
    if (backs)
        picker.frontTabButton = &fronts;
    else
        picker.backTabButton = &backsTab;
    return tabRoot.Object();
}

void BuildCardPicker(GameObject& root) {
    constexpr Vector2 cardCell{112, 156};
    // The lists begin below the title and the tab buttons: 96 + 64 + 12 = 172 units from the top.
    // The 64 has to match tabHeight in AddCardTab.
    constexpr float listTop = HeaderHeight + 64 + 12;
    GameObject& panel = AddDimmedPanel(root, PickerSize);
    auto& picker = root.AddComponent<CardDesignPickerPanel>();
    picker.pickerOptionPrefab = "PickerOption";
    AddTitle(panel, "main_picker_cards_title");
    GameObject& fronts = AddCardTab(picker, panel, "Fronts", false);
    picker.frontTabRoot = &fronts;
    picker.frontContent = &AddOptionList(fronts, listTop, cardCell);
    GameObject& backs = AddCardTab(picker, panel, "Backs", true);
    picker.backTabRoot = &backs;
    picker.backContent = &AddOptionList(backs, listTop, cardCell);
    // Both tabs are built and wired in full, and the picker starts on the fronts. Leaving both
    // active would lay one tab over the other.
    backs.SetActive(false);
    // Belongs to the panel and not to a tab, so it stays when the tabs switch. It is added after
    // the tab roots, which cover the whole panel, to lie above them.
    picker.doneButton = &AddBottomButton(panel, "Done", "main_picker_done");
}

} // namespace

// A screen needs two entries under one name: the template maps the name to its builder, and the
// factory maps the screen's type to the name. The type has to be the script that the builder puts
// on the root.
void RegisterSettingsTemplates(Velmora::UI::UIScreenFactory& factory) {
    Engine::Templates::Register("SettingsScreen", BuildSettingsScreen);
    factory.Register<SettingsScreen>("SettingsScreen");
    Engine::Templates::Register("TutorialScript", BuildTutorial);
    factory.Register<TutorialScript>("TutorialScript");
    Engine::Templates::Register("TableDesignPickerPopup", BuildTablePicker);
    factory.Register<TableDesignPickerPopup>("TableDesignPickerPopup");
    Engine::Templates::Register("LanguagePickerPopup", BuildLanguagePicker);
    factory.Register<LanguagePickerPopup>("LanguagePickerPopup");
    Engine::Templates::Register("CardDesignPickerPanel", BuildCardPicker);
    factory.Register<CardDesignPickerPanel>("CardDesignPickerPanel");
    // Options have no factory entry, since the pickers refer to them only by the name in
    // pickerOptionPrefab.
    Engine::Templates::Register("PickerOption", BuildPickerOption);
    Engine::Templates::Register("LanguagePickerOption", BuildLanguageOption);
}
