/*
 * Holds the two looks of an undo button and the subscription that switches between them.
 */
#pragma once

#include <optional>

#include "engine/CallbackList.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// The undo button's look follows the undo setting: its label's colour and its icon.
class UndoButtonState : public Engine::Component {
public:
    Engine::ObjectHandle<Engine::UI::Button> button;
    Engine::ObjectHandle<Engine::UI::Label> label;
    Engine::ObjectHandle<Engine::UI::Image> icon;
    Engine::Color enabledTextColour{0, 0, 0, 1};
    // An empty sprite is assigned to the icon as it is; the previous picture is not kept.
    std::optional<Engine::Sprite> enabledSprite;
    Engine::Color disabledTextColour{0.5f, 0.5f, 0.5f, 1};
    std::optional<Engine::Sprite> disabledSprite;

    void SetState(bool state);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Held from OnEnable to OnDisable, because its callback captures this component.
    Engine::Subscription undoChanged;
};
