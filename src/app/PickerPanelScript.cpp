/*
 * Runs a one-list picker: loading fills the list, subscribes to the options and then selects the
 * current one, in that order. Later clicks move the mark and report the id.
 */
#include "app/PickerPanelScript.h"

void PickerPanelScript::Awake() {
    if (doneButton)
        subscriptions.push_back(doneButton->OnClick.Add([this] { Close(); }));
}

void PickerPanelScript::OnScreenLoading() {
    UIScreen::OnScreenLoading();
    PickerButtonScript::TrackMenu(pickerType);
    if (!pickerOptionPrefab.empty()) {
        PopuplateOptions();
        for (PickerButtonScript* option : Options())
            subscriptions.push_back(option->ItemSelected.Add(
                [this](PickerButtonScript& selected) { ItemSelectedChangedHandler(selected); }));
    }
    // Comes after the subscriptions so that the handler clears other marks. It bypasses the
    // option's button, so opening the picker doesn't call the intent's callback.
    PickerButtonScript::ClickCurrent(Options(), Intent() ? Intent()->itemId : std::string());
}

void PickerPanelScript::OnDoneClick() {
    for (const PickerButtonScript* option : Options())
        if (option->Selected()) {
            if (Intent() && Intent()->callback)
                Intent()->callback(option->itemId);
            // At most one option is reported, the first one marked.
            return;
        }
}

std::vector<PickerButtonScript*> PickerPanelScript::Options() const {
    return Object().GetComponentsInChildren<PickerButtonScript>(true);
}

void PickerPanelScript::ItemSelectedChangedHandler(const PickerButtonScript& selected) {
    for (PickerButtonScript* option : Options())
        if (option != &selected)
            option->SetSelected(false);
}
