/*
 * Opens the language picker from its settings row with the current language code, and switches the
 * interface to each code the picker reports back.
 */
#include "app/LanguagePickerControlScript.h"

#include "app/SettingsScreen.h"
#include "engine/Localization.h"

void LanguagePickerControlScript::Awake() {
    if (button)
        click = button->OnClick.Add([this] { OnClick(); });
}

void LanguagePickerControlScript::OnClick() {
    if (settings)
        settings->ShowLanguagePanel(Engine::LocalizationManager::CurrentLanguageCode(), [](const std::string& code) {
            Engine::LocalizationManager::SetCurrentLanguageCode(code);
        });
}
