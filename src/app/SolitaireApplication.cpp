#include "app/SolitaireApplication.h"

#include "app/GameScreenMinimalistic.h"
#include "app/common/UIManager.h"
#include "board/SolitaireSessionScript.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/NavigationScreen.h"

// The board's hint display, its autocomplete playback and the new-game dialog come with their own changes; until
// then their buttons find nothing to do. The new-game button does not pause the board either, as no dialog would
// resume it.

bool SolitaireApplication::ShowHint() { return false; }

void SolitaireApplication::MakeUndo() {
    if (session)
        session->OnUndoClick();
}

void SolitaireApplication::MakeAutocomplete() {}

void SolitaireApplication::ShowNewGameOptions() {}

void SolitaireApplication::PauseSession(bool pause) {
    if (!session) {
        Engine::Log::Error("PauseSession: session is null");
        return;
    }
    if (pause)
        SolitaireSessionScript::Pause();
    else
        SolitaireSessionScript::Resume();
}

void SolitaireApplication::Awake() {
    ComponentSingleton::Awake();
    Engine::GameObject* panel = Object().OwnerScene().Find("UI Panel");
    Navigation = panel ? panel->GetComponentInChildren<Velmora::UI::NavigationScreen>() : nullptr;
    if (!Navigation) {
        Engine::Log::Error("No screen stack under \"UI Panel\"");
        return;
    }
    Navigation->Push<GameScreenMinimalistic>(true);
    if (auto* hud = UIManager::Instance())
        hud->UpdateStatusLabel();
}
