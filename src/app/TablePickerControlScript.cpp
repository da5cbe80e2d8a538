/*
 * Shows the preview of one table background and opens the picker when the button is clicked. The
 * picker's answer comes back through SetItemId, which swaps the picture and the stored name.
 * ReleasePicture undoes what SetItemId showed, both before a swap and when the component is
 * destroyed.
 */
#include "app/TablePickerControlScript.h"

#include "app/PreviewIcon.h"
#include "app/SettingsScreen.h"
#include "app/common/CustomizationManager.h"
#include "app/common/SolitaireResourceManager.h"
#include "lib/TextForms.h"

void TablePickerControlScript::Awake() {
    if (button)
        click = button->OnClick.Add([this] { OnClick(); });
}

void TablePickerControlScript::OnDestroy() { ReleasePicture(); }

void TablePickerControlScript::SetItemId(const std::string& name) {
    CustomizationManager* catalogue = CustomizationManager::Instance();
    if (!catalogue || catalogue->GetTableBackgroundCount() == 0)
        return;
    // This must come before the new name is stored, since ReleasePicture finds the sprite to free
    // by backgroundName.
    ReleasePicture();
    backgroundName = name;
    if (icon)
        PreviewIcon::Show(*icon, catalogue->GetTableBackground(name), catalogue->GetTableBackground(0));
}

void TablePickerControlScript::OnClick() {
    if (!settings)
        return;
    // The callback holds a handle instead of this, so an answer that arrives after the row is gone
    // is dropped.
    const Engine::ObjectHandle<TablePickerControlScript> self(this);
    settings->ShowTableDesignPanel(backgroundName, [self](const std::string& chosen) {
        if (self)
            self->SetItemId(chosen);
    });
}

void TablePickerControlScript::ReleasePicture() {
    if (!icon || !icon->Sprite)
        return;
    CustomizationManager* catalogue = CustomizationManager::Instance();
    if (!backgroundName.empty() && catalogue && catalogue->GetTableBackgroundCount() > 0) {
        for (TableBackground& background : catalogue->TableBackgrounds)
            if (background.name == backgroundName && !Lib::IsBlank(background.previewUrl)) {
                SolitaireResourceManager::TryDestroySprite(background.previewSprite, background.previewUrl);
                break;
            }
    }
    // The icon is reset even when no entry matched, so it never keeps a released sprite.
    icon->Sprite = SolitaireResourceManager::DefaultBackgroundSprite();
    icon->Color = SolitaireResourceManager::DefaultColor;
}
