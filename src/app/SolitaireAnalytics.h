#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/analytics/Event.h"
#include "records/Game.h"

// The game's analytics events, sent through the platform's analytics facade with text payloads, and the
// milestone counters kept in the preference store for the app's life.
class SolitaireAnalytics {
public:
    static SolitaireAnalytics& Instance();

    void TrackEvent(std::string_view eventName);
    void TrackEvent(std::string_view eventName, std::string_view param, std::string_view value);
    void TrackEvent(std::string_view eventName, Velmora::StringPayload payload);

    // "NewGame_All", then "NewGame_[Daily_](Antichurn_|Winnable_|Random_)(D3|D1)" with the seed and source.
    void TrackNewGame(bool winnable, int64_t seed, std::string_view source, bool daily, bool antichurn);
    void TrackReplayGame();
    void OnGameLost(const Solitaire::Persistence::Entities::Game& game);
    // A choice made in the new-game dialog.
    void OnNewGameClick();
    void OnMoveCountIncreased();
    void LogTestGroupEvent(std::string_view variantName, std::string_view groupValue);

    static Velmora::StringPayload CreatePayload(const Solitaire::Persistence::Entities::Game& game,
                                                std::string_view status);
};
