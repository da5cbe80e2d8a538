#pragma once

#include "app/PickerButtonScript.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Label.h"

// A language option: the language's own name beside its icon.
class LanguagePickerButtonScript : public PickerButtonScript {
public:
    Engine::ObjectHandle<Engine::UI::Label> label;
};
