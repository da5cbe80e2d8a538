#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/GameOptionsResult.h"
#include "engine/CallbackList.h"
#include "engine/ObjectHandle.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "lib/LocalDateTime.h"
#include "platform/core/BaseApplication.h"

namespace Velmora::UI {
class NavigationScreen;
}

class SolitaireSessionScript;

namespace Solitaire::Common {
class Deck;
}

namespace Solitaire::Persistence::Entities {
struct DailyChallenge;
}

// The game's application object: its start-up opens the game screen as the root of the screen stack and
// resumes or deals the first game; afterwards it starts every game the player asks for, and forwards the bottom
// bar's board operations and the game screen's pause to the board of the running game. A new game always
// replaces the whole board.
class SolitaireApplication : public Velmora::BaseApplication {
public:
    // The seed that asks the deal generators for a seed from the clock.
    static constexpr int32_t RandomWinnableDeckSeed = 0;
    // How long the start-up waits at most for the remote settings.
    static constexpr double RemoteConfigWaitSeconds = 1;

    static SolitaireApplication* Instance();

    // The board of the running game; none until a game is dealt or resumed.
    Engine::ObjectHandle<SolitaireSessionScript> session;
    // The screen stack, found on the interface root "UI Panel".
    Engine::ObjectHandle<Velmora::UI::NavigationScreen> Navigation;
    // The name of the text asset that lists winnable seeds, and its seeds once loaded.
    std::string solvableSeedsAsset = "SolvableSeeds";
    std::optional<std::vector<int32_t>> solvableSeeds;

    // The saved running game resumed, or else a new winnable deal; no lost record, ad or popups.
    void CheckSessionAndStartGame();
    void StartGameRandomDeck(const std::string& source);
    // Refused under Vegas scoring with a native message.
    void StartGameWinDeck(const std::string& source, bool antichurn);
    // The daily challenge of the date; once started, the day's record names the game that plays it.
    void StartChallenge(const Lib::LocalDateTime& date, const std::string& source);
    // The same deal again, or the daily challenge the unfinished game belongs to.
    void OnReplayGameClick();
    // A game from a deck text, or a winnable one without one; no analytics, no status change.
    void DebugNewGame(const std::optional<std::string>& deckText);
    // The steps every game the player starts shares: the unfinished game recorded as lost, the new board, the
    // rate prompt after a win or else the ad of the placement, then callback.
    void StartGameWithDeck(const Solitaire::Common::Deck& deck, const std::string& adPlacement,
                           std::function<void()> callback);
    // A new board for the deck: the previous board goes, the new one deals with the deal animation.
    void MakeNewSession(const Solitaire::Common::Deck& deck);
    static Solitaire::Common::Deck GetNextWinnableDeck();

    // The new-game dialog; the board waits paused for the player's choice.
    void ShowNewGameOptions();
    void OnGameOptionsResult(GameOptionsResult result);
    // Settings applied while a game runs: the board is rebuilt from its record in the new mode.
    void ChangeGameDealMode(bool isThreeCardMode);
    void ChangeLastThreeCardsMode(bool isLastThreeCards);

    // True when the running version is too old: the force-update screen is shown and no game may start.
    bool TryToShowForceUpdatePopup();

    // Throws std::invalid_argument for a piece of the asset that is not a 32-bit decimal number.
    void InitializeSolvableDeckBank();
    // The seeds of a text split at line feeds, carriage returns and spaces; throws as above.
    static std::vector<int32_t> ParseSolvableSeeds(std::string_view text);
    int32_t GetNextWinnableSeedFromBank();
    // The number of finished games recorded.
    static int32_t NewGameNumber();

    // Waits, for a bounded time, until the game's queued saves are in the file: the writer thread drops what is
    // still queued when the process ends, which would lose the last move of a player who leaves at once.
    static void FinishSaves();

    // True when a hint was shown.
    bool ShowHint();
    void MakeUndo();
    void MakeAutocomplete();
    // The board found no move: offer the shuffle in a yes/no popup, once for the app's life.
    void ShowShufflePopup();
    void PauseSession(bool pause);

protected:
    // Installs the game's ad service, then starts the platform.
    void Awake() override;
    // The game's start-up, before the first frame: following the server's handshakes for translations, the
    // force-update gate, a bounded wait for the remote settings, the database's first access, the banner, the game
    // screen and the first game.
    Engine::Task<void> AppStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void SetCrashReportingMetadata();
    // The start-up after its bounded wait for the remote settings: the database, the banner, the game screen and
    // the first game. A routine of this component, so a run that ends during the wait leaves nothing waiting.
    Engine::Routine FinishStartUp();
    // Logs once the frame that showed the first game has ended; start-up is measured to that line.
    static Engine::Routine ReportGameShown();
    // The first start on a phone turns the banner on; other platforms keep the stored choice.
    static void EnableBannersForNewAndroidUsers();
    // The interstitial of a placement; completed runs whether one was shown or not.
    static void ShowAdForPlacement(const std::string& placement, std::function<void()> completed);
    // Runs callback once the game start's popups are done.
    static void CompleteGameStart(const std::function<void()>& callback);
    // Queues on the writer thread: the day's record names the running game, unless a won game solved it.
    static void LinkDailyChallenge(const Solitaire::Persistence::Entities::DailyChallenge& daily);

    Engine::Subscription shufflePopupAsked;
    // The translations the game server names.
    Engine::Subscription localizationUrls;
};
