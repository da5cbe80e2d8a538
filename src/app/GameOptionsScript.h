#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ButtonBindings.h"
#include "app/common/GameOptionsResult.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "ui/UIScreen.h"

struct GameOptionsScriptIntent {
    std::function<void(GameOptionsResult)> callback;
    // The dialog's two layouts, by template name.
    std::string newGamePopupStandard;
    std::string newGamePopupMinimalistic;
};

// The new-game dialog: it only reports the player's one choice to its caller, then closes.
class GameOptionsScript : public Velmora::UI::UIScreen<GameOptionsScriptIntent> {
public:
    using Result = GameOptionsResult;

    // The shell's templates of the two layouts.
    static constexpr const char* StandardTemplate = "NewGamePopupStandard";
    static constexpr const char* MinimalisticTemplate = "NewGamePopupMinimalistic";

    // Hidden under Vegas scoring, which deals no winnable games.
    Engine::ObjectHandle<Engine::GameObject> winnableButton;
    ButtonBindings buttons;

    void OnRandomDeckClick() { Complete(Result::RandomDeck); }
    void OnWinningDeckClick() { Complete(Result::WinningDeck); }
    void OnReplayDeckClick() { Complete(Result::ReplayDeck); }
    void OnDailyChallengeClick() { Complete(Result::DailyChallenge); }
    void OnCancelClick() { Complete(Result::Cancelled); }
    void OnAndroidBackPressed() override { Complete(Result::Cancelled); }

    // The minimalistic layout when the settings choose that look.
    std::optional<std::string> ScreenPrefabOverride(const GameOptionsScriptIntent* pushed) const override;

protected:
    void OnScreenLoading() override;

private:
    // Later presses on a completed dialog do nothing.
    void Complete(Result result);

    bool isDialogCompleted = false;
};
