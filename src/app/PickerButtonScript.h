#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// One option of a picker: a look of the catalogue or a language, with its preview and its selection mark.
class PickerButtonScript : public Engine::Component {
public:
    // Its name starts the pickers' analytics events ("CardDesign_Menu", "TableDesign_Selected").
    enum class PickerPanelType { CardDesign = 0, TableDesign = 1, Language = 2, CardFace = 3 };
    static std::string_view TypeName(PickerPanelType type);
    // Sends kind + "_Menu" as a picker of the kind opens.
    static void TrackMenu(PickerPanelType type);
    // Clicks the option whose id is current, or the first option when none has it.
    static void ClickCurrent(const std::vector<PickerButtonScript*>& options, const std::string& current);

    PickerPanelType pickerType = PickerPanelType::CardDesign;
    // The catalogue asset's name, or a language code.
    std::string itemId;
    // The option is selected exactly while this is active.
    Engine::ObjectHandle<Engine::GameObject> highlight;
    Engine::ObjectHandle<Engine::UI::Image> icon;
    // Its clicks call OnClick, before any listener a picker adds.
    Engine::ObjectHandle<Engine::UI::Button> button;

    Engine::CallbackList<PickerButtonScript&> ItemSelected;

    bool Selected() const;
    void SetSelected(bool value);
    // Selects the option, tells the picker and sends kind + "_Selected" with the option's id.
    void OnClick();

protected:
    void Awake() override;

private:
    Engine::Subscription click;
};
