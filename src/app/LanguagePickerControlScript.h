#pragma once

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class SettingsScreen;

// The settings row of the language: it opens the language picker, whose choice changes the interface language
// at once.
class LanguagePickerControlScript : public Engine::Component {
public:
    Engine::ObjectHandle<Engine::UI::Image> icon;
    Engine::ObjectHandle<Engine::UI::Button> button;
    Engine::ObjectHandle<SettingsScreen> settings;

    void OnClick();

protected:
    void Awake() override;

private:
    Engine::Subscription click;
};
