#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine::UI {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The tints a selectable gives its target graphic in each state.
struct ColorBlock {
    Color Normal{1, 1, 1, 1};
    Color Highlighted{0.96f, 0.96f, 0.96f, 1};
    Color Pressed{0.78f, 0.78f, 0.78f, 1};
    Color Selected{0.96f, 0.96f, 0.96f, 1};
    Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// A control the player presses. Its state: disabled when not interactable; pressed while the pointer is down on
// it and over it; highlighted while the pointer is down on it but has been dragged off it (or is over it
// without a press); selected while it holds the selection; normal otherwise. Each event that may change the
// state runs DoStateTransition with the state it gives.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler {
public:
    ObjectHandle<Graphic> TargetGraphic;
    ColorBlock Colors;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    SelectionState CurrentSelectionState() const;
    // Down on it and over it.
    bool IsPressed() const { return pointerDown && pointerInside; }
    // Takes the selection (see EventSystem).
    void Select();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    // Tints the target graphic with the state's colour.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Forgets the pointer and shows the normal state at once (when the control is disabled).
    virtual void InstantClearState();

    void OnEnable() override { EvaluateAndTransition(true); }
    void OnDisable() override { InstantClearState(); }
    void EvaluateAndTransition(bool instant = false);

private:
    bool interactable = true;
    bool pointerDown = false;
    bool pointerInside = false;
    bool hasSelection = false;
};

} // namespace Engine::UI
