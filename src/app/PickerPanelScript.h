#pragma once

#include <string>
#include <vector>

#include "app/PickerButtonScript.h"
#include "app/PickerPanelScriptIntent.h"
#include "engine/CallbackList.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "ui/UIScreen.h"

// A picker of one list: it lists the options under content, marks the intent's current one and reports the
// chosen id through the intent's callback. A current id that no option has marks the first option.
class PickerPanelScript : public Velmora::UI::UIScreen<PickerPanelScriptIntent> {
public:
    using PickerPanelType = PickerButtonScript::PickerPanelType;

    PickerPanelType pickerType = PickerPanelType::CardDesign;
    Engine::ObjectHandle<Engine::GameObject> content;
    // The option template's name; none lists nothing.
    std::string pickerOptionPrefab;
    // Closes the picker.
    Engine::ObjectHandle<Engine::UI::Button> doneButton;

    // Hands the id of the selected option to the intent's callback.
    void OnDoneClick();
    std::vector<PickerButtonScript*> Options() const;

protected:
    void Awake() override;
    void OnScreenLoading() override;
    // Fills content with the options.
    virtual void PopuplateOptions() {}
    // A new option under content, whose clicks report it at once.
    template <class TOption>
    TOption* AddOption();

private:
    void ItemSelectedChangedHandler(const PickerButtonScript& selected);

    std::vector<Engine::Subscription> subscriptions;
};

template <class TOption>
TOption* PickerPanelScript::AddOption() {
    Engine::GameObject* made = Engine::Templates::Instantiate(pickerOptionPrefab, content.Get());
    TOption* option = made ? made->GetComponent<TOption>() : nullptr;
    if (option && option->button)
        subscriptions.push_back(option->button->OnClick.Add([this] { OnDoneClick(); }));
    return option;
}
