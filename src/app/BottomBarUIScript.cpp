/*
 * Turns button clicks into calls on the HUD and the application. The handlers look up their target
 * at the moment of the click and skip the call when there is none. Hint and undo also report the
 * click to analytics in either case.
 */
#include "app/BottomBarUIScript.h"

#include "app/SolitaireApplication.h"
#include "app/common/BottomControlPanel.h"
#include "app/common/SolitaireAnalytics.h"
#include "app/common/SolitaireAnalyticsEvents.h"
#include "app/common/UIManager.h"

void BottomBarUIScript::Bind(Engine::UI::Button& button, void (BottomBarUIScript::*handler)()) {
    // The callback captures this, so its subscription is kept in the component and ends with it.
    clicks.push_back(button.OnClick.Add([this, handler] {
        // Looked up on every click, so the panel's current state decides; without a panel the
        // handler runs.
        const auto* panel = GetComponent<BottomControlPanel>();
        if (!panel || panel->Enabled())
            (this->*handler)();
    }));
}

void BottomBarUIScript::OnSettings() {
    if (auto* hud = UIManager::Instance())
        hud->ShowSettings();
}

void BottomBarUIScript::OnNewGame() {
    if (auto* application = SolitaireApplication::Instance())
        application->ShowNewGameOptions();
}

void BottomBarUIScript::OnDaily() {
    if (auto* hud = UIManager::Instance())
        hud->ShowDaily();
}

void BottomBarUIScript::OnHint() {
    auto* application = SolitaireApplication::Instance();
    // With no application the hint is not asked for and the event reports "False".
    const bool available = application && application->ShowHint();
    SolitaireAnalytics::TrackEvent("Hint_Click", "HintAvailable", available ? "True" : "False");
}

// The board's shuffle comes with its own change.
void BottomBarUIScript::OnShuffle() {}

void BottomBarUIScript::OnUndo() {
    if (auto* application = SolitaireApplication::Instance())
        application->MakeUndo();
    SolitaireAnalytics::TrackEvent(SolitaireAnalyticsEvents::UndoClick);
}

void BottomBarUIScript::OnAutocomplete() {
    if (auto* application = SolitaireApplication::Instance())
        application->MakeAutocomplete();
}
