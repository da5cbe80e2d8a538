#pragma once

#include "engine/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

// Clicked when the press is released over it, dragged off and back or not; never when released elsewhere.
class Button : public Selectable, public PointerClickHandler {
public:
    CallbackList<> OnClick;

    void OnPointerClick(const PointerEventData& event) override;
};

} // namespace Engine::UI
