#pragma once

#include "app/PickerPanelScript.h"

// The languages of the localisation, each named in itself; a click reports the language's code at once.
class LanguagePickerPopup : public PickerPanelScript {
protected:
    void PopuplateOptions() override;
};
