#pragma once

#include <string>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class SettingsScreen;

// The settings row of the table background: its preview, opening the table design picker. It keeps the picked
// name until the settings are applied, and lets go of a downloaded preview when it shows another or goes.
class TablePickerControlScript : public Engine::Component {
public:
    Engine::ObjectHandle<Engine::UI::Image> icon;
    Engine::ObjectHandle<Engine::UI::Button> button;
    Engine::ObjectHandle<SettingsScreen> settings;
    std::string backgroundName;

    const std::string& ItemId() const { return backgroundName; }
    // Releases the shown preview, stores the name and loads its preview; nothing without table backgrounds.
    void SetItemId(const std::string& name);

    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReleasePicture();

    Engine::Subscription click;
};
