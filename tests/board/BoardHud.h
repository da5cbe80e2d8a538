/*
 * Builds a small HUD object tree for board tests and reports what the board has done to it. The
 * constructor wires one BottomControlPanel and hands it to a UIManager; the board then switches
 * the panel's objects, and the const queries read the state back from those same objects, so
 * nothing is cached here.
 */
#pragma once

#include <string>

#include "app/common/BottomControlPanel.h"
#include "app/common/UIManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

// The HUD as the board sees it: one button panel with the texts and buttons the board switches. The hint button's
// animator stands in "Attracted" once the HUD called for attention.
class BoardHud {
public:
    BoardHud() {
        Engine::GameObject& root = Engine::GameObject::Create("HUD");
        auto& panel = root.AddComponent<BottomControlPanel>();
        panel.textNoMoreMoves = Engine::GameObject::Create("NoMoreMoves", &root);
        panel.nothingToShuffle = Engine::GameObject::Create("NothingToShuffle", &root);
        panel.shuffleButton = Engine::GameObject::Create("Shuffle", &root).AddComponent<Engine::UI::Button>();
        panel.autocompleteButton = Engine::GameObject::Create("Autocomplete", &root).AddComponent<Engine::UI::Button>();
        Engine::AnimatorController attention;
        Engine::AnimatorState idle;
        idle.Name = "Idle";
        // The trigger leads from Idle to Attracted, and Attracted gets no transitions of its own,
        // so a later query still finds that attention was called. The transition has to be added
        // before the state is moved into the controller below.
        idle.Transitions.push_back({"Attracted", UIManager::AnimatorTriggerAttracted, std::nullopt, std::nullopt});
        Engine::AnimatorState attracted;
        attracted.Name = "Attracted";
        attention.States.push_back(std::move(idle));
        attention.States.push_back(std::move(attracted));
        panel.hintAnimator =
            Engine::GameObject::Create("Hint", &root).AddComponent<Engine::Animator>(std::move(attention));
        hud = root.AddComponent<UIManager>();
        hud->SetPanels(panel, nullptr);
        // The local reference hides the member of the same name, hence the this->.
        this->panel = panel;
    }

    bool NoMoreMovesShown() const { return panel->textNoMoreMoves->ActiveSelf(); }
    bool NothingToShuffleShown() const { return panel->nothingToShuffle->ActiveSelf(); }
    bool ShuffleButtonShown() const { return panel->shuffleButton->Object().ActiveSelf(); }
    bool ShuffleButtonInteractable() const { return panel->shuffleButton->Interactable(); }
    bool AttentionCalled() const { return panel->hintAnimator->CurrentStateInfo().Name == "Attracted"; }
    bool ButtonsEnabled() const { return panel->Enabled(); }

private:
    Engine::ObjectHandle<UIManager> hud;
    Engine::ObjectHandle<BottomControlPanel> panel;
};
