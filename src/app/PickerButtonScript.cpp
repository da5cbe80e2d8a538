/*
 * Turns a click on an option into a selection: the option marks itself, raises ItemSelected and
 * sends an analytics event. The picker that listens clears the other marks.
 */
#include "app/PickerButtonScript.h"

#include <algorithm>

#include "app/common/SolitaireAnalytics.h"

std::string_view PickerButtonScript::TypeName(PickerPanelType type) {
    switch (type) {
    case PickerPanelType::CardDesign: return "CardDesign";
    case PickerPanelType::TableDesign: return "TableDesign";
    case PickerPanelType::Language: return "Language";
    case PickerPanelType::CardFace: return "CardFace";
    }
    return "";
}

void PickerButtonScript::TrackMenu(PickerPanelType type) {
    SolitaireAnalytics::TrackEvent(std::string(TypeName(type)) + "_Menu");
}

// Runs the option's full OnClick, so opening a picker also raises ItemSelected and sends the
// selection event. An empty list does nothing.
void PickerButtonScript::ClickCurrent(const std::vector<PickerButtonScript*>& options, const std::string& current) {
    const auto named = std::find_if(options.begin(), options.end(),
                                    [&](const PickerButtonScript* option) { return option->itemId == current; });
    if (named != options.end())
        (*named)->OnClick();
    else if (!options.empty())
        options.front()->OnClick();
}

// An option without a highlight can never read as selected.
bool PickerButtonScript::Selected() const { return highlight && highlight->ActiveSelf(); }

void PickerButtonScript::SetSelected(bool value) {
    if (highlight)
        highlight->SetActive(value);
}

void PickerButtonScript::OnClick() {
    // The mark is set before the event is raised, so a listener that looks for the selected option
    // already finds this one.
    SetSelected(true);
    ItemSelected.Raise(*this);
    SolitaireAnalytics::TrackEvent(std::string(TypeName(pickerType)) + "_Selected", "value", itemId);
}

void PickerButtonScript::Awake() {
    if (button)
        click = button->OnClick.Add([this] { OnClick(); });
}
