#pragma once

#include "app/PickerPanelScript.h"

// The table backgrounds of the catalogue, each with its preview; a click reports the background at once.
class TableDesignPickerPopup : public PickerPanelScript {
public:
    // Frees the downloaded previews of every background but the one current when the picker opened, and shows
    // the default preview in every option, before closing.
    void Close() override;

protected:
    void PopuplateOptions() override;
};
