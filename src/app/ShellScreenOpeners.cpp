/*
 * Makes the callbacks that put the shell's screens on the navigation stack. Each one builds the
 * intent its screen needs, if it needs one, and pushes it.
 */
#include "app/ShellScreenOpeners.h"

#include <memory>

#include "app/DailyChallengeScreen.h"
#include "app/DailyChallengeWinScreen.h"
#include "app/GameOptionsScript.h"
#include "app/SettingsScreen.h"
#include "app/WinScreen.h"
#include "app/common/SolitaireAnalytics.h"
#include "app/common/SolitaireAnalyticsEvents.h"
#include "gamedata/Preferences.h"
#include "ui/NavigationScreen.h"

// The callbacks keep their own copy of the handle and test it on each call, so a call after the
// navigation is gone does nothing.
UIManager::ScreenOpeners ShellScreenOpeners(Engine::ObjectHandle<Velmora::UI::NavigationScreen> navigation) {
    using Solitaire::Persistence::Preferences;
    UIManager::ScreenOpeners openers;
    openers.Settings = [navigation] {
        if (navigation)
            navigation->Push<SettingsScreen>(true);
    };
    openers.NewGame = [navigation](std::function<void(GameOptionsResult)> callback) {
        if (!navigation)
            return;
        auto intent = std::make_shared<GameOptionsScriptIntent>();
        // The callback travels in the intent, so the dialog can report its result after this call
        // has returned.
        intent->callback = std::move(callback);
        intent->newGamePopupStandard = GameOptionsScript::StandardTemplate;
        intent->newGamePopupMinimalistic = GameOptionsScript::MinimalisticTemplate;
        navigation->Push<GameOptionsScript>(intent, true);
    };
    openers.Daily = [navigation] {
        if (!navigation)
            return;
        navigation->Push<DailyChallengeScreen>(std::make_shared<DailyChallengeScreenIntent>(), true);
        // Counted only when the screen was really pushed, as the early return skips it.
        SolitaireAnalytics::TrackEvent(SolitaireAnalyticsEvents::DailyChallengeMenu);
    };
    openers.WinScreen = [navigation](const Solitaire::Persistence::Entities::Game& game) {
        if (!navigation)
            return;
        auto intent = std::make_shared<WinScreenIntent>(WinScreenIntent{game});
        // Read at the moment of winning, not when the openers are made.
        if (Preferences::Instance().GameInfo() == Preferences::GameType::DailyChallenge)
            navigation->Push<DailyChallengeWinScreen>(intent, true);
        else
            navigation->Push<WinScreen>(intent, true);
    };
    return openers;
}
