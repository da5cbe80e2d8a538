#pragma once

#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class SettingsScreen;

// The settings row of the card front and the card back: their previews, each opening the card design picker on
// its own tab. It keeps the picked names until the settings are applied.
class CardPickerControlScript : public Engine::Component {
public:
    enum class CardDesignTab { Front = 0, Back = 1 };

    Engine::ObjectHandle<Engine::UI::Image> frontIcon;
    Engine::ObjectHandle<Engine::UI::Image> backIcon;
    // Their buttons open the picker.
    Engine::ObjectHandle<Engine::GameObject> frontPickObject;
    Engine::ObjectHandle<Engine::GameObject> backPickObject;
    Engine::ObjectHandle<SettingsScreen> settings;
    std::string frontName;
    std::string backName;

    const std::string& FrontItemId() const { return frontName; }
    // Stores the name and shows the front's preview.
    void SetFrontItemId(const std::string& name);
    const std::string& BackItemId() const { return backName; }
    // Stores the name and loads the back's preview.
    void SetBackItemId(const std::string& name);

    void OnFrontClick();
    void OnBackClick();

protected:
    void Awake() override;

private:
    void ShowPicker(CardDesignTab tab);

    std::vector<Engine::Subscription> clicks;
};
