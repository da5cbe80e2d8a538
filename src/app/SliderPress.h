#pragma once

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

// Tells the press and the release of the slider on its object, after the slider itself has seen them (it
// must be added after the slider), so a tap can be told from a drag.
class SliderPress : public Engine::Component,
                    public Engine::UI::PointerDownHandler,
                    public Engine::UI::PointerUpHandler {
public:
    Engine::CallbackList<> OnDown;
    Engine::CallbackList<> OnUp;

    void OnPointerDown(const Engine::UI::PointerEventData&) override { OnDown.Raise(); }
    void OnPointerUp(const Engine::UI::PointerEventData&) override { OnUp.Raise(); }
};
