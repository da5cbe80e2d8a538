#pragma once

#include "engine/CallbackList.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Graphic;

// A switch that a click flips. OnValueChanged tells only real changes; the check mark shows while it is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    ObjectHandle<Graphic> Checkmark;
    CallbackList<bool> OnValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnEnable() override;

private:
    void ShowCheckmark() const;

    bool isOn = false;
};

} // namespace Engine::UI
