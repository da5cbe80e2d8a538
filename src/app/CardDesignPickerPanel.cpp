/*
 * Fills two tabs with one option per card front and card back, marks the current pair and reports
 * the selected pair through the intent's callback. Loading creates the options, hooks each one's
 * ItemSelected to OnItemSelected, then clicks the current ones, so the opening marks take the same
 * path as a player's tap. OnItemSelected clears the rest of the tab, looks up the selected option
 * under each content object and writes both ids back to the intent.
 */
#include "app/CardDesignPickerPanel.h"

#include "app/PreviewIcon.h"
#include "app/common/CustomizationManager.h"
#include "engine/Templates.h"

void CardDesignPickerPanel::Awake() {
    const auto bind = [this](const Engine::ObjectHandle<Engine::UI::Button>& button, auto action) {
        if (button)
            subscriptions.push_back(button->OnClick.Add(action));
    };
    bind(frontTabButton, [this] { OnCardFrontPickerTabSelected(); });
    bind(backTabButton, [this] { OnCardBackPickerTabSelected(); });
    bind(doneButton, [this] { Close(); });
}

void CardDesignPickerPanel::OnScreenLoading() {
    UIScreen::OnScreenLoading();
    PickerButtonScript::TrackMenu(pickerType);
    const CustomizationManager* catalogue = CustomizationManager::Instance();
    // Without a prefab, a catalogue or either content object no options are made, yet the tab to
    // show is still chosen below.
    if (!pickerOptionPrefab.empty() && catalogue && frontContent && backContent) {
        for (const CardSkin& front : catalogue->CardFronts)
            if (PickerButtonScript* option = AddOption(*frontContent, frontTabRoot)) {
                // The selection handler is already attached, but it reads itemId only when a click
                // comes, after these loops.
                option->itemId = front.name;
                if (option->icon) {
                    option->icon->Sprite = front.previewSprite;
                    option->icon->Color = front.color;
                }
            }
        for (const CardBack& back : catalogue->CardBacks)
            if (PickerButtonScript* option = AddOption(*backContent, backTabRoot)) {
                option->itemId = back.name;
                if (option->icon)
                    PreviewIcon::Show(*option->icon, back, catalogue->GetCardBack(0));
            }
    }
    if (!Intent())
        return;
    // Backs go first: no front is selected yet, so OnItemSelected returns before it touches the
    // intent, and frontItemId is still the original for the next call. The click on the front then
    // finds both and reports the pair.
    PickerButtonScript::ClickCurrent(OptionsUnder(backContent), Intent()->backItemId);
    PickerButtonScript::ClickCurrent(OptionsUnder(frontContent), Intent()->frontItemId);
    ShowTab(Intent()->showBackTab);
}

void CardDesignPickerPanel::OnCardFrontPickerTabSelected() { ShowTab(false); }

void CardDesignPickerPanel::OnCardBackPickerTabSelected() { ShowTab(true); }

PickerButtonScript* CardDesignPickerPanel::AddOption(Engine::GameObject& parent,
                                                     const Engine::ObjectHandle<Engine::GameObject>& tabRoot) {
    Engine::GameObject* made = Engine::Templates::Instantiate(pickerOptionPrefab, &parent);
    PickerButtonScript* option = made ? made->GetComponent<PickerButtonScript>() : nullptr;
    // The handler keeps its own copy of the tab's handle and tests it at each click, since the tab
    // may be gone by then.
    if (option)
        subscriptions.push_back(option->ItemSelected.Add([this, tabRoot](PickerButtonScript& selected) {
            if (tabRoot)
                OnItemSelected(selected, *tabRoot);
        }));
    return option;
}

void CardDesignPickerPanel::OnItemSelected(const PickerButtonScript& selected, const Engine::GameObject& tabRoot) {
    // Only options under this tab's root are cleared, so picking a front leaves the selected back
    // alone.
    for (PickerButtonScript* option : tabRoot.GetComponentsInChildren<PickerButtonScript>(true))
        if (option != &selected)
            option->SetSelected(false);
    const auto firstSelected =
        [](const Engine::ObjectHandle<Engine::GameObject>& content) -> const PickerButtonScript* {
        for (const PickerButtonScript* option : OptionsUnder(content))
            if (option->Selected())
                return option;
        return nullptr;
    };
    const PickerButtonScript* front = firstSelected(frontContent);
    const PickerButtonScript* back = firstSelected(backContent);
    // The backs are marked before the fronts when the picker opens: nothing to report until both are.
    if (!front || !back || !Intent())
        return;
    Intent()->frontItemId = front->itemId;
    Intent()->backItemId = back->itemId;
    if (Intent()->callback)
        Intent()->callback(front->itemId, back->itemId);
}

std::vector<PickerButtonScript*>
CardDesignPickerPanel::OptionsUnder(const Engine::ObjectHandle<Engine::GameObject>& root) {
    return root ? root->GetComponentsInChildren<PickerButtonScript>(true) : std::vector<PickerButtonScript*>{};
}

void CardDesignPickerPanel::ShowTab(bool backs) {
    if (frontTabRoot)
        frontTabRoot->SetActive(!backs);
    if (backTabRoot)
        backTabRoot->SetActive(backs);
}
