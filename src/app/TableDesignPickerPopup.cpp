/*
 * Builds one option for each background in the catalogue and, on closing, gives back the previews
 * these options showed. The catalogue's entries own the preview sprites, while the options only
 * display them. Close therefore works through both lists: first the entries, then the icons.
 */
#include "app/TableDesignPickerPopup.h"

#include "app/PreviewIcon.h"
#include "app/common/CustomizationManager.h"
#include "app/common/SolitaireResourceManager.h"
#include "lib/TextForms.h"

void TableDesignPickerPopup::PopuplateOptions() {
    const CustomizationManager* catalogue = CustomizationManager::Instance();
    if (!catalogue || catalogue->TableBackgrounds.empty())
        return;
    const TableBackground& first = catalogue->GetTableBackground(0);
    for (const TableBackground& background : catalogue->TableBackgrounds) {
        PickerButtonScript* option = AddOption<PickerButtonScript>();
        if (!option)
            return;
        option->itemId = background.name;
        if (option->icon)
            PreviewIcon::Show(*option->icon, background, first);
    }
}

void TableDesignPickerPopup::Close() {
    if (CustomizationManager* catalogue = CustomizationManager::Instance()) {
        // Without an intent the name is empty, so no named background is spared.
        const std::string current = Intent() ? Intent()->itemId : std::string();
        for (TableBackground& background : catalogue->TableBackgrounds)
            if (background.name != current && !Lib::IsBlank(background.previewUrl))
                SolitaireResourceManager::TryDestroySprite(background.previewSprite, background.previewUrl);
    }
    for (PickerButtonScript* option : Options())
        if (option->icon) {
            // An icon may still show a sprite released just above, so each one is switched to the
            // default.
            option->icon->Sprite = SolitaireResourceManager::DefaultPreviewSprite();
            option->icon->Color = SolitaireResourceManager::DefaultColor;
        }
    // The base closes last, because Intent() and Options() are still read above.
    PickerPanelScript::Close();
}
