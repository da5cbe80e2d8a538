#pragma once

#include <string>
#include <vector>

#include "app/CardDesignPickerPanelIntent.h"
#include "app/PickerButtonScript.h"
#include "engine/CallbackList.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "ui/UIScreen.h"

// The card fronts and the card backs of the catalogue on two tabs. Every click reports the selected front and
// back together. A current id that no option has marks the first option of its tab.
class CardDesignPickerPanel : public Velmora::UI::UIScreen<CardDesignPickerPanelIntent> {
public:
    using PickerPanelType = PickerButtonScript::PickerPanelType;

    PickerPanelType pickerType = PickerPanelType::CardDesign;
    Engine::ObjectHandle<Engine::GameObject> frontTabRoot;
    Engine::ObjectHandle<Engine::GameObject> frontContent;
    Engine::ObjectHandle<Engine::GameObject> backTabRoot;
    Engine::ObjectHandle<Engine::GameObject> backContent;
    std::string pickerOptionPrefab;
    Engine::ObjectHandle<Engine::UI::Button> frontTabButton;
    Engine::ObjectHandle<Engine::UI::Button> backTabButton;
    Engine::ObjectHandle<Engine::UI::Button> doneButton;

    void OnCardFrontPickerTabSelected();
    void OnCardBackPickerTabSelected();

protected:
    void Awake() override;
    void OnScreenLoading() override;

private:
    PickerButtonScript* AddOption(Engine::GameObject& parent, const Engine::ObjectHandle<Engine::GameObject>& tabRoot);
    void OnItemSelected(const PickerButtonScript& selected, const Engine::GameObject& tabRoot);
    // The options of the tab; those of the hidden tab too.
    static std::vector<PickerButtonScript*> OptionsUnder(const Engine::ObjectHandle<Engine::GameObject>& root);
    // Shows one tab and hides the other.
    void ShowTab(bool backs);

    std::vector<Engine::Subscription> subscriptions;
};
