/*
 * Adds one option per language code of the localisation and dresses it with texts looked up in
 * that language, not in the current one.
 */
#include "app/LanguagePickerPopup.h"

#include "app/LanguagePickerButtonScript.h"
#include "engine/Localization.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/ui/Font.h"

void LanguagePickerPopup::PopuplateOptions() {
    using Engine::LocalizationManager;
    const Engine::LanguageSource& source = LocalizationManager::GlobalSource();
    for (const std::string& code : LocalizationManager::GetAllLanguagesCode()) {
        LanguagePickerButtonScript* option = AddOption<LanguagePickerButtonScript>();
        // A failed option ends the whole fill, not just this code.
        if (!option)
            return;
        option->itemId = code;
        if (option->label) {
            // The font translation is the name of an asset; when no such asset is found, the label
            // keeps the template's font.
            option->label->SetText(LocalizationManager::GetTranslation("system_language", code));
            if (auto font =
                    source.GetAsset<Engine::UI::Font>(LocalizationManager::GetTranslation("system_font_labels", code)))
                option->label->SetFont(std::move(font));
        }
        if (option->icon) {
            auto picture =
                source.GetAsset<Engine::Texture>(LocalizationManager::GetTranslation("system_language_image", code));
            // Clearing the sprite drops any picture the template brought, and the image object is
            // then hidden.
            option->icon->Sprite =
                picture ? std::optional(Engine::Sprite::FromTexture(std::move(picture))) : std::nullopt;
            option->icon->Object().SetActive(option->icon->Sprite.has_value());
        }
    }
}
