#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/CallbackList.h"
#include "platform/analytics/Event.h"
#include "platform/base/ComponentSingleton.h"
#include "gamedata/Game.h"

// The game's analytics events, sent through the platform's analytics facade with text payloads, and the
// milestone counters kept in the preference store for the app's life. The operations need no instance; the
// scene's component counts the model's moves while it is enabled.
class SolitaireAnalytics : public Velmora::ComponentSingleton<SolitaireAnalytics> {
public:
    static void TrackEvent(std::string_view eventName);
    static void TrackEvent(std::string_view eventName, std::string_view param, std::string_view value);
    static void TrackEvent(std::string_view eventName, Velmora::StringPayload payload);

    // "NewGame_All", then "NewGame_[Daily_](Antichurn_|Winnable_|Random_)(D3|D1)" with the seed and source.
    static void TrackNewGame(bool winnable, int64_t seed, std::string_view source, bool daily, bool antichurn);
    static void TrackReplayGame();
    // "GameComplete_N" at the first few wins and at some round numbers (preceded by "GameComplete_N_1day" within
    // a day of the install), then "Won".
    static void OnGameWon(const Solitaire::Persistence::Entities::Game& game);
    static void OnGameLost(const Solitaire::Persistence::Entities::Game& game);
    // A choice made in the new-game dialog.
    static void OnNewGameClick();
    static void OnMoveCountIncreased();
    // The screen's orientation as the device reports it, at every change of the screen.
    static void OnOrientationChanged();
    static void LogTestGroupEvent(std::string_view variantName, std::string_view groupValue);

    static Velmora::StringPayload CreatePayload(const Solitaire::Persistence::Entities::Game& game,
                                                std::string_view status);

protected:
    // Becomes the sender of the database's "debug_info" reports.
    void Awake() override;
    // Follows the model's moves and the scene's screen manager (which the shell creates first).
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription moveCountIncreased;
    Engine::Subscription screenChanged;
};
