/*
 * Names the game's events, builds their text payloads and hands them to the SDK's analytics. The
 * event methods are static and end in one of the two LogEvent calls; the instance holds only the
 * subscriptions that feed in moves and screen changes while it is enabled. Counters for wins,
 * new-game clicks and moves live in PlayerPrefs. Their handlers read the old count, report if it
 * is a milestone, then store the count plus one.
 */
#include "app/common/SolitaireAnalytics.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/common/SolitaireAnalyticsEvents.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "model/Solitaire.h"
#include "platform/core/SDKCore.h"
#include "gamedata/Preferences.h"
#include "records/DebugInfo.h"
#include "ui/ScreenManager.h"

namespace {

// Callers pass the count before the current event, so an entry of 9 stands for the tenth.
template <size_t N>
bool IsMilestone(const std::array<int, N>& milestones, int count) {
    return std::find(milestones.begin(), milestones.end(), count) != milestones.end();
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

} // namespace

void SolitaireAnalytics::Awake() {
    ComponentSingleton::Awake();
    // The lambda captures nothing, so a debug report does not depend on this component still being
    // alive.
    Solitaire::Persistence::SetDebugInfoReporter([](std::string_view parameter, std::string_view value) {
        TrackEvent(SolitaireAnalyticsEvents::DebugInfo, parameter, value);
    });
}

void SolitaireAnalytics::OnEnable() {
    moveCountIncreased = Solitaire::Games::Solitaire::Solitaire::OnMoveCountIncreased.Add(&OnMoveCountIncreased);
    // If there is no screen manager at this moment, orientation events are not followed until the
    // component is enabled again with one present.
    if (Velmora::ScreenManager* screen = Velmora::ScreenManager::Instance())
        screenChanged = screen->ScreenChanged.Add(&OnOrientationChanged);
}

void SolitaireAnalytics::OnDisable() {
    moveCountIncreased.Reset();
    screenChanged.Reset();
}

void SolitaireAnalytics::TrackEvent(std::string_view eventName) {
    Velmora::SDKCore::Analytics().LogEvent(std::string(eventName));
}

void SolitaireAnalytics::TrackEvent(std::string_view eventName, std::string_view param, std::string_view value) {
    TrackEvent(eventName, Velmora::StringPayload{{std::string(param), std::string(value)}});
}

void SolitaireAnalytics::TrackEvent(std::string_view eventName, Velmora::StringPayload payload) {
    Velmora::SDKCore::Analytics().LogEvent(std::string(eventName), std::move(payload));
}

void SolitaireAnalytics::TrackNewGame(bool winnable, int64_t seed, std::string_view source, bool daily,
                                      bool antichurn) {
    Velmora::StringPayload payload{{"seed", std::to_string(seed)}};
    // An empty source leaves the key out of the payload instead of sending an empty text.
    if (!source.empty())
        payload.emplace("source", std::string(source));
    // Sent without a payload ahead of the detailed event, so that deals of all kinds share one
    // total.
    TrackEvent(SolitaireAnalyticsEvents::NewGameAll);
    std::string name = "NewGame_";
    if (daily)
        name += "Daily_";
    // The antichurn flag takes precedence over winnable. A daily winnable deal with three-card
    // draw gives NewGame_Daily_Winnable_D3, and with antichurn set as well
    // NewGame_Daily_Antichurn_D3.
    name += antichurn ? "Antichurn_" : winnable ? "Winnable_" : "Random_";
    // The draw mode is read from the preference at this moment, not passed in, so the preference
    // must already match the deal being reported.
    name += Solitaire::Persistence::Preferences::Instance().DealThreeCards() ? "D3" : "D1";
    TrackEvent(name, std::move(payload));
}

// A replay counts in the NewGame_All total like a fresh deal, then sends two events of its own.
// None of the three carries a seed or a draw mode.
void SolitaireAnalytics::TrackReplayGame() {
    TrackEvent(SolitaireAnalyticsEvents::NewGameAll);
    TrackEvent(SolitaireAnalyticsEvents::NewGameReplay);
    TrackEvent(SolitaireAnalyticsEvents::Replay);
}

void SolitaireAnalytics::OnGameWon(const Solitaire::Persistence::Entities::Game& game) {
    // These are win counts before the current game, so the reported wins are 1 to 5, 10, 25 and
    // 50.
    static constexpr std::array milestones{0, 1, 2, 3, 4, 9, 24, 49};
    const int won = Engine::PlayerPrefs::GetInt("wonGames", 0);
    if (IsMilestone(milestones, won)) {
        const std::string milestone = "GameComplete_" + std::to_string(won + 1);
        // Added to the install date rather than subtracted from now: an unknown install date is the minimum.
        if (Engine::Clock::UtcNow() < Velmora::SDKCore::Stats().InstallDate() + std::chrono::hours(24))
            TrackEvent(milestone + "_1day");
        TrackEvent(milestone);
    }
    // Stored on every win, milestone or not, and after the check: storing it earlier and reading
    // it back would shift each milestone by one.
    Engine::PlayerPrefs::SetInt("wonGames", won + 1);
    TrackEvent(SolitaireAnalyticsEvents::Won, CreatePayload(game, "won"));
}

void SolitaireAnalytics::OnGameLost(const Solitaire::Persistence::Entities::Game& game) {
    TrackEvent(SolitaireAnalyticsEvents::Lost, CreatePayload(game, "lost"));
}

void SolitaireAnalytics::OnNewGameClick() {
    const int clicks = Engine::PlayerPrefs::GetInt("newGameClick", 0);
    // Only the first two clicks are reported, as NewGameClick_1 and NewGameClick_2; the stored
    // count keeps rising afterwards.
    if (clicks == 0 || clicks == 1)
        TrackEvent("NewGameClick_" + std::to_string(clicks + 1));
    Engine::PlayerPrefs::SetInt("newGameClick", clicks + 1);
}

void SolitaireAnalytics::OnMoveCountIncreased() {
    // Reports moves 1, 10, 20, 50 and 100. The total runs across games, as nothing here resets it.
    static constexpr std::array milestones{0, 9, 19, 49, 99};
    const int moves = Engine::PlayerPrefs::GetInt("totalMoveCount", 0);
    if (IsMilestone(milestones, moves))
        TrackEvent("Card_played_" + std::to_string(moves + 1));
    Engine::PlayerPrefs::SetInt("totalMoveCount", moves + 1);
}

// The previous orientation is not compared, so a screen change without a turn sends the same value
// again.
void SolitaireAnalytics::OnOrientationChanged() {
    TrackEvent(SolitaireAnalyticsEvents::OrintationChanged, "Value", Engine::ToString(Engine::Screen::Orientation()));
}

// The variant's name itself becomes the event name, and the group goes into the payload under
// "value".
void SolitaireAnalytics::LogTestGroupEvent(std::string_view variantName, std::string_view groupValue) {
    TrackEvent(variantName, "value", groupValue);
}

Velmora::StringPayload SolitaireAnalytics::CreatePayload(const Solitaire::Persistence::Entities::Game& game,
                                                         std::string_view status) {
    // Numbers and flags are all sent as text. Any Kind other than "DealThreeSolitaire" is reported
    // as a one-card draw.
    return {{"deck_seed", std::to_string(game.DeckSeed)},
            {"deck_winnable", BoolText(game.DeckIsWinnable)},
            {"draw", game.Kind == "DealThreeSolitaire" ? "3card" : "1card"},
            {"status", std::string(status)},
            {"time", std::to_string(game.Duration)},
            {"moves", std::to_string(game.Moves)},
            {"hints", std::to_string(game.Hints)},
            {"undos", std::to_string(game.Undos)}};
}
