#include "app/SolitaireApplication.h"

#include "app/GameScreenMinimalistic.h"
#include "app/common/UIManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/NavigationScreen.h"

// The board's controller is connected to these operations together with the board; until then no session is
// ever set, and each takes its way without a board.

bool SolitaireApplication::ShowHint() {
    if (!session)
        return false;
    return false;
}

void SolitaireApplication::MakeUndo() {
    if (!session)
        return;
}

void SolitaireApplication::MakeAutocomplete() {
    if (!session)
        return;
}

void SolitaireApplication::ShowNewGameOptions() {
    if (!session)
        return;
}

void SolitaireApplication::PauseSession(bool pause) {
    if (!session) {
        Engine::Log::Error("PauseSession: session is null");
        return;
    }
    (void)pause;
}

void SolitaireApplication::Start() {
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
