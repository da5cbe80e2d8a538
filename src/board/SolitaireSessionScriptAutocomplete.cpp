/*
 * Plays an announced plan of actions on the model, one action per short wait, while watch-only
 * mode keeps the player off the table. The click handler copies the plan and starts the routine,
 * which consumes the copy from its front. When an action throws, the position reached is kept,
 * made undoable and handed back to the player.
 */
#include <exception>
#include <memory>

#include "app/common/SolitaireAnalytics.h"
#include "board/SolitaireSessionScript.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "model/Action.h"
#include "model/Batch.h"

using Solitaire::Games::Solitaire::ActionList;
namespace Actions = Solitaire::Games::Solitaire::Actions;

namespace {

// Every board animation runs this much faster while the plan plays.
constexpr double PlaybackTimeScale = 3;
// A plan of 40 actions waits 41 times, once before the first action, so it lasts about 3 seconds.
constexpr double StepTime = 0.075;
// Every button and card stays inert until this long after the last step.
constexpr float StepFreeze = 0.75f;

} // namespace

void SolitaireSessionScript::OnAutocompleteClick() {
    // Without an announced plan there is nothing to play, and a playback would leave the table switched off.
    if (IsFreezed() || !game || !autocompleteBatch)
        return;
    CompleteHint();
    // The board's handler for this change switches the colliders and bottom buttons off.
    game->SetWatchOnly(true);
    // A copy, because the model may announce another plan while this one plays.
    executingAutocompleteBatch = *autocompleteBatch;
    PlayDealSound(true);
    Engine::Tweens::TimeScale = PlaybackTimeScale;
    // Must follow the copy, which it reads, and precede the first action, so that the report
    // describes the starting position.
    PrepareAutocompleteExceptionParams();
    StartRoutine(Autocomplete_cor());
}

Engine::Routine SolitaireSessionScript::Autocomplete_cor() {
    Engine::Log::Info("AUTOCOMPLETE COROUTINE STARTED");
    // The member list shrinks with every action; this copy keeps the indexes valid for the
    // recovery.
    const ActionList plan = executingAutocompleteBatch;
    SetFreezeInput(StepFreeze);
    co_await Engine::WaitForSeconds(StepTime);
    for (size_t step = 0; step < plan.size(); ++step) {
        bool failed = false;
        std::string error;
        try {
            NextAutocompleteAction();
        } catch (const std::exception& thrown) {
            failed = true;
            error = thrown.what();
        }
        if (failed) {
            Engine::Log::Error("Autocomplete step " + std::to_string(step) + " failed: " + error);
            if (!oncePerAutocomplete) {
                SolitaireAnalytics::TrackEvent("Autocomplete_Coroutine_Exception",
                                               Velmora::StringPayload(autcompleteExceptionEventParams.begin(),
                                                                      autcompleteExceptionEventParams.end()));
                oncePerAutocomplete = true;
            }
            // A failure at index 3 hands over actions 0, 1 and 2, those that completed.
            RecoverFromAutocompleteFailure({plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(step)});
            co_return;
        }
        SetFreezeInput(StepFreeze);
        co_await Engine::WaitForSeconds(StepTime);
    }
    // This ending leaves the tween speed and the deal sound alone; RunWinFlow resets both.
    game->CheckGameStateChange(true);
    game->SetWatchOnly(false);
    game->SaveGameState();
}

void SolitaireSessionScript::NextAutocompleteAction() {
    if (executingAutocompleteBatch.empty())
        return;
    // The shared pointer keeps the action alive once its list entry is erased.
    const std::shared_ptr<Actions::Action> action = executingAutocompleteBatch.front();
    executingAutocompleteBatch.erase(executingAutocompleteBatch.begin());
    action->Do();
    game->TickMove();
}

void SolitaireSessionScript::RecoverFromAutocompleteFailure(ActionList played) {
    Engine::Tweens::TimeScale = 1;
    if (dealCardsSfxAudioSource)
        dealCardsSfxAudioSource->Stop();
    game->SetWatchOnly(false);
    // When the very first action fails there is nothing to undo, so no history entry is made.
    if (!played.empty())
        game->AddHistoryEntry(std::make_unique<Actions::Batch>(std::move(played)));
    game->SaveStacksState();
    game->SaveGameState();
    // Needed here because OnWatchOnlyChanged does nothing when the mode is switched off.
    SetTableInputEnabled(true);
    // A fresh plan for the position reached, and the button with it.
    game->CheckGameStateChange(true);
}

void SolitaireSessionScript::PrepareAutocompleteExceptionParams() {
    oncePerAutocomplete = false;
    auto& params = autcompleteExceptionEventParams;
    for (const auto& pile : game->Foundations)
        StackEntityToParams(params, *pile->Entity());
    StackEntityToParams(params, *game->Waste->Entity());
    for (const auto& pile : game->Tableau)
        StackEntityToParams(params, *pile->Entity());
    std::string plan;
    for (const auto& action : executingAutocompleteBatch) {
        const auto& record = *action->Entity();
        // Four fields per action; a missing card or destination stays as an empty field, so
        // positions hold.
        plan += record.Kind + ";" + record.Card.value_or("") + ";" + record.SourceStack + ";" +
                record.DestinationStack.value_or("") + ";";
    }
    params["autocomplete"] = plan;
}

void SolitaireSessionScript::StackEntityToParams(std::map<std::string, std::string>& p,
                                                 const Solitaire::Persistence::GameState::Stack& stack) {
    // The Uid prefix keeps the piles apart in one flat map.
    p[stack.Uid + "_Kind"] = stack.Kind;
    p[stack.Uid + "_FaceUp"] = stack.FaceUp;
    p[stack.Uid + "_FaceDown"] = stack.FaceDown;
}
