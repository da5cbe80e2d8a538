/*
 * Runs the app's start-up and starts the games that follow. AppStart waits for the base start-up
 * and checks the force-update gate, then FinishStartUp opens the database, the game screen and the
 * first board. Later starts pick a deck and meet in StartGameWithDeck, which closes the old game,
 * calls MakeNewSession and hands a completion to the rate prompt or the ad. The session handle is
 * the state they share: it is empty before the first board, so board operations check it first.
 */
#include "app/SolitaireApplication.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "app/ForceUpdatePopup.h"
#include "app/GameScreenMinimalistic.h"
#include "app/RateUsScript.h"
#include "app/ShufflePopup.h"
#include "app/SolitaireAdManager.h"
#include "app/common/SolitaireAnalytics.h"
#include "app/common/SolitaireAnalyticsEvents.h"
#include "app/common/UIManager.h"
#include "board/BoardScene.h"
#include "board/SolitaireSessionScript.h"
#include "board/WithHud.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/FireAndForget.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SystemInfo.h"
#include "engine/WaitInstruction.h"
#include "gamedata/Preferences.h"
#include "lib/CalendarDays.h"
#include "lib/TextForms.h"
#include "model/DealThreeSolitaire.h"
#include "platform/core/SDK.h"
#include "platform/native/IDFAHelper.h"
#include "platform/native/NativePopups.h"
#include "records/Connection.h"
#include "records/DailyChallenge.h"
#include "records/GameStore.h"
#include "records/Info.h"
#include "records/Snapshot.h"
#include "ui/Localization.h"
#include "ui/NavigationScreen.h"
#include "ui/SimplePopupIntent.h"

using Solitaire::Common::Deck;
using Solitaire::Persistence::Preferences;
using Solitaire::Persistence::Entities::DailyChallenge;
using Solitaire::Persistence::GameState::Snapshot;
using Solitaire::Persistence::SQLite::Connection;
using Velmora::SDK;
using Velmora::UI::Localization;
using Events = SolitaireAnalyticsEvents;

namespace {

// The local time in 100 ns ticks since 1 January of year 1.
int64_t LocalTicks(const Lib::LocalDateTime& now) {
    using namespace std::chrono;
    const auto days = Lib::DaysOf(now) - sys_days{year{1} / January / 1};
    const auto time =
        days + hours{now.Hour} + minutes{now.Minute} + seconds{now.Second} + milliseconds{now.Millisecond};
    // The sum is held in milliseconds and becomes ticks only here, 10,000 to the millisecond:
    // 00:00:01 on 2 January of year 1 gives 864,000,000,000 + 10,000,000 = 864,010,000,000.
    return duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(time).count();
}

// The waste's record kind: draw three and the last-three-cards display both show three cards.
std::string WasteKind(bool threeShown) { return threeShown ? "DealThree" : "Stack"; }

} // namespace

SolitaireApplication* SolitaireApplication::Instance() {
    // The cast gives null when the running application is of another type or there is none, so
    // callers must be ready for null.
    return dynamic_cast<SolitaireApplication*>(BaseApplication::Instance());
}

void SolitaireApplication::Awake() {
    // Found at once, so that screens can be opened before the first frame.
    Engine::GameObject* panel = Object().OwnerScene().Find("UI Panel");
    // A missing panel only leaves the handle empty here; AppStart turns that into an exception
    // once the base start-up is done.
    Navigation = panel ? panel->GetComponentInChildren<Velmora::UI::NavigationScreen>() : nullptr;
    // ShowAdForPlacement looks for this very type; with another ad service it would complete game
    // starts without asking for an ad.
    SDK::SetAds(std::make_unique<SolitaireAdManager>());
    BaseApplication::Awake();
}

Engine::Task<void> SolitaireApplication::AppStart() {
    SetCrashReportingMetadata();
    co_await BaseApplication::AppStart();
    if (!Navigation)
        throw std::logic_error("No screen stack under \"UI Panel\"");
    // Returning here means FinishStartUp is not started, so no banner, game screen or board
    // appears behind the force-update screen.
    if (TryToShowForceUpdatePopup())
        co_return;
    Engine::Loop::SetTargetFrameRate(60);
    StartRoutine(FinishStartUp());
}

Engine::Routine SolitaireApplication::FinishStartUp() {
    const auto fetched = [] { return SDK::RemoteConfig().FetchingTask().IsCompleted(); };
    // Without a handshake under way no settings can come, and waiting would only keep the table off the screen.
    if (!fetched() && SDK::GameServer().HandshakeRunning()) {
        // An absolute time: a wait begun at 2.4 s gives up at the first check from 3.4 s on, or
        // ends sooner when the fetch completes. A timeout is no error, and the start-up simply
        // goes on.
        const double deadline = Engine::Clock::RealtimeSinceStartup() + RemoteConfigWaitSeconds;
        co_await Engine::WaitUntil(
            [fetched, deadline] { return fetched() || Engine::Clock::RealtimeSinceStartup() >= deadline; });
    }
    // The first access to the database opens the file, prepares its tables and starts the writer thread.
    const bool databaseInitialized = Solitaire::Persistence::Entities::Info::DatabaseInitialized();
    if (!databaseInitialized)
        Solitaire::Persistence::Entities::Info::SetDatabaseInitialized(true);
    // Sends the value read before the flag was set, so the first start reports "False" and later
    // ones "True".
    SolitaireAnalytics::TrackEvent(Events::DebugInfo, "database_initialized", databaseInitialized ? "True" : "False");
    StartRoutine(Connection::ExecuteMainThreadActions());
    if (SDK::Stats().FirstStartup())
        EnableBannersForNewAndroidUsers();
    SDK::Ads().ShowBanner();
    Navigation->Push<GameScreenMinimalistic>(true);
    CheckSessionAndStartGame();
    StartRoutine(ReportGameShown());
    // Parsing throws on a malformed asset; as the last step it does so when the first game is
    // already on the table.
    InitializeSolvableDeckBank();
    // The start-up popups (privacy, notifications, tracking consent) come with the popup manager; with none
    // registered the start-up ends here and game starts complete at once.
}

void SolitaireApplication::SetCrashReportingMetadata() {
    // The lambda captures nothing, so its coroutine can go on after the lambda object itself is
    // gone. Nothing waits for the result, and an empty identifier is not recorded.
    Engine::FireAndForget([]() -> Engine::Task<void> {
        if (const std::string idfa = co_await Velmora::IDFAHelper::GetAsync(); !idfa.empty())
            SDK::SetCrashMetadata("idfa", idfa);
    }());
    SDK::SetCrashMetadata("idfv", Engine::SystemInfo::DeviceUniqueIdentifier());
}

Engine::Routine SolitaireApplication::ReportGameShown() {
    co_await Engine::NextFrame();
    // bench/session.py measures start-up to this line.
    Engine::Log::Info("Game screen shown");
}

void SolitaireApplication::EnableBannersForNewAndroidUsers() {
    if (Engine::Application::Platform() == Engine::RuntimePlatform::Android)
        Preferences::Instance().SetBannerEnabled(true);
}

void SolitaireApplication::CheckSessionAndStartGame() {
    if (TryToShowForceUpdatePopup())
        return;
    if (auto last = Snapshot::GetLastGame()) {
        // A board that is already running is kept and the record just read is dropped; only an
        // empty handle gets a new board.
        if (!session) {
            session = &MakeSession();
            SolitaireAnalytics::TrackEvent(Events::Resume);
            session->ResumeGame(std::move(last));
        }
    } else {
        const Deck deck = GetNextWinnableDeck();
        SolitaireAnalytics::TrackNewGame(true, deck.deckSeed, "check_session_and_start_game", false, false);
        SolitaireAnalytics::TrackEvent(Events::NewGameWithoutAd);
        Preferences::Instance().SetStatus("", Preferences::GameType::Winnable);
        MakeNewSession(deck);
    }
    WithHud([](UIManager& hud) { hud.UpdateStatusLabel(); });
}

void SolitaireApplication::StartGameRandomDeck(const std::string& source) {
    if (TryToShowForceUpdatePopup())
        return;
    const Deck deck = Deck::GetRandomDeck(RandomWinnableDeckSeed);
    SolitaireAnalytics::TrackNewGame(false, deck.deckSeed, source, false, false);
    Preferences::Instance().SetStatus("", Preferences::GameType::Random);
    StartGameWithDeck(deck, "new_game", nullptr);
}

void SolitaireApplication::StartGameWinDeck(const std::string& source, bool antichurn) {
    if (Preferences::Instance().VegasScoring()) {
        // The popup is not awaited: the method returns at once, leaving the board and the status
        // as they were.
        Engine::FireAndForget(Velmora::NativePopups::ShowPopup(Localization::Translate("main_popup_vegas_title"),
                                                               Localization::Translate("main_popup_vegas_scoring_text"),
                                                               Localization::Translate("main_popup_ok")));
        return;
    }
    Preferences::Instance().SetStatus("", Preferences::GameType::Winnable);
    const Deck deck = GetNextWinnableDeck();
    StartGameWithDeck(deck, "new_game", nullptr);
    SolitaireAnalytics::TrackNewGame(true, deck.deckSeed, source, false, antichurn);
}

void SolitaireApplication::StartChallenge(const Lib::LocalDateTime& date, const std::string& source) {
    // Shared, because the completion below keeps the record for as long as an ad or the rate
    // prompt stays open, after this method has returned.
    const std::shared_ptr<DailyChallenge> daily = DailyChallenge::GetDailyChallenge(date);
    Preferences::Instance().SetStatus(Lib::FormatShortDate(date), Preferences::GameType::DailyChallenge);
    // A day holds two deals as text, one for each deal mode, so the setting at the moment of
    // starting decides which is played.
    const Deck deck =
        Deck::DeserializeFromString(Preferences::Instance().DealThreeCards() ? daily->Deck3 : daily->Deck);
    SolitaireAnalytics::TrackNewGame(true, deck.deckSeed, source, true, false);
    // The link is taken when it is scheduled: by the time the writer runs it, another game may be on the table.
    StartGameWithDeck(deck, "new_game", [daily] { LinkDailyChallenge(*daily); });
}

void SolitaireApplication::LinkDailyChallenge(const DailyChallenge& daily) {
    // A copy: the main thread's record gets its id from the writer later, and a copy without one takes its
    // day's row when saved.
    Connection::Instance().Schedule(
        [daily] {
            // The captured record is const inside the closure, and GameId has to change, hence a
            // second copy.
            DailyChallenge row = daily;
            // A day solved by game 12 keeps naming 12 when it is played again; a day that names an
            // unfinished or lost game moves on to the new one.
            if (row.GameId && DailyChallenge::CheckSolved(*row.GameId))
                return;
            // The game's row was saved before this closure, in queue order, though its id may not have reached
            // the main thread yet.
            row.GameId = Snapshot::StoredGameId();
            row.Save();
        },
        "DailyChallenge", "Link");
}

void SolitaireApplication::OnReplayGameClick() {
    SolitaireAnalytics::TrackReplayGame();
    // Only an unfinished game leads back into its challenge. A won one, or one whose record has no
    // id yet, is dealt again from its deck as an ordinary game.
    if (session && session->Game() && !session->Game()->Won) {
        if (const std::optional<int32_t> gameId = session->entity()->Id) {
            if (const std::optional<DailyChallenge> daily = DailyChallenge::GetDailyChallenge(*gameId)) {
                // Starting by date instead of by deck sets the challenge status again and links
                // the new game to its day.
                StartChallenge(daily->ChallengeDate, "daily_challenge_replay");
                return;
            }
        }
    }
    // Copied out of the session: a reference would point into the board that MakeNewSession
    // destroys before dealing.
    const Deck deck = session && session->Game() ? session->Game()->Deck : Deck::GetRandomDeck(RandomWinnableDeckSeed);
    StartGameWithDeck(deck, "new_game", nullptr);
}

void SolitaireApplication::DebugNewGame(const std::optional<std::string>& deckText) {
    StartGameWithDeck(deckText ? Deck::DeserializeFromString(*deckText) : GetNextWinnableDeck(), "debug", nullptr);
}

void SolitaireApplication::StartGameWithDeck(const Deck& deck, const std::string& adPlacement,
                                             std::function<void()> callback) {
    const bool hadBoard = session && session->Game();
    // Read before MakeNewSession, after which session->Game() is the new game and the old result
    // can no longer be asked for.
    const bool wasWon = hadBoard && session->Game()->Won;
    // The old game must hear of its loss while its board still exists. A won game is not counted
    // as lost.
    if (hadBoard && !wasWon)
        session->Game()->TriggerGameLost();
    MakeNewSession(deck);
    auto completion = [callback = std::move(callback)] { CompleteGameStart(callback); };
    // After a win the rate prompt may take the ad's place; it then completes the start itself.
    if (wasWon && RateUsScript::ShowIfNeeded(completion, false)) {
        SolitaireAnalytics::TrackEvent(Events::RateUsInsteadOfAdCall);
        return;
    }
    ShowAdForPlacement(adPlacement, std::move(completion));
}

void SolitaireApplication::ShowAdForPlacement(const std::string& placement, std::function<void()> completed) {
    if (auto* ads = dynamic_cast<SolitaireAdManager*>(&SDK::Ads()))
        ads->ShowAdForPlacement(placement, completed);
    else
        completed();
}

void SolitaireApplication::CompleteGameStart(const std::function<void()>& callback) {
    // The start-up popup manager shows the "Game_Start" popups first once it has popups registered; with none
    // the game start completes at once.
    if (callback)
        callback();
}

void SolitaireApplication::MakeNewSession(const Deck& deck) {
    // The handle is empty on the first deal. Otherwise the old board goes first, so callers must
    // not keep references into it across this call.
    if (session)
        session->Object().Destroy();
    session = &MakeSession();
    // The cards have to be dealt to the board before their deal can be animated; the HUD hears of
    // the game last, when the session is complete.
    session->NewGame(deck);
    session->AnimateCardDeal();
    WithHud([](UIManager& hud) { hud.OnStartGame(); });
}

Deck SolitaireApplication::GetNextWinnableDeck() {
    namespace Games = Solitaire::Games::Solitaire;
    // The generator must match the deal mode, because a deck that can be won drawing one card may
    // be lost drawing three.
    return Preferences::Instance().DealThreeCards()
               ? Games::DealThreeSolitaire::GenerateSolvableDeck(RandomWinnableDeckSeed)
               : Games::Solitaire::GenerateSolvableDeck(RandomWinnableDeckSeed);
}

void SolitaireApplication::ShowNewGameOptions() {
    // Without a board there is nothing to pause, yet the dialog still opens.
    if (session) {
        session->OnMouseDownEvent();
        SolitaireSessionScript::Pause();
    }
    WithHud([this](UIManager& hud) {
        // The answer comes later, when this object may be gone; the handle then tests false and
        // the choice is ignored.
        const Engine::ObjectHandle<SolitaireApplication> self = this;
        hud.ShowNewGameScreen([self](GameOptionsResult result) {
            if (self)
                self->OnGameOptionsResult(result);
        });
    });
}

void SolitaireApplication::OnGameOptionsResult(GameOptionsResult result) {
    switch (result) {
    case GameOptionsResult::Cancelled:
        // Cancelling keeps the board, so the pause set by ShowNewGameOptions is lifted here.
        if (session)
            SolitaireSessionScript::Resume();
        break;
    case GameOptionsResult::RandomDeck: StartGameRandomDeck("main_menu_random_deck"); break;
    case GameOptionsResult::WinningDeck: StartGameWinDeck("main_menu_winning_deck", false); break;
    case GameOptionsResult::ReplayDeck: OnReplayGameClick(); break;
    case GameOptionsResult::DailyChallenge: {
        const Lib::LocalDateTime today = Engine::Clock::LocalNow();
        // The list holds days of the month: on the 14th, {3, 14} opens the daily screen, while {3,
        // 13} starts today's challenge.
        const std::vector<int> solved = DailyChallenge::CheckMonthSolved(today);
        if (std::find(solved.begin(), solved.end(), today.Day) != solved.end())
            WithHud([](UIManager& hud) { hud.ShowDaily(); });
        else
            StartChallenge(today, "main_menu_daily_challenge");
        break;
    }
    }
}

void SolitaireApplication::ChangeGameDealMode(bool isThreeCardMode) {
    if (!session || !session->entity())
        return;
    // The shared pointer keeps the record alive while ResumeGame rebuilds the board from it.
    const std::shared_ptr<Solitaire::Persistence::GameState::Game> record = session->entity();
    // Set before ResumeGame, which picks the game's class by it; the cast to DealThreeSolitaire
    // below depends on that.
    record->Kind = isThreeCardMode ? "DealThreeSolitaire" : "Solitaire";
    // Draw three gives "DealThree" whatever the display setting; draw one gives it only with the
    // last-three-cards display on, and "Stack" otherwise.
    if (const auto waste = record->WasteStack())
        waste->Kind = WasteKind(isThreeCardMode || Preferences::Instance().LastThreeCards());
    // The stored history goes too, or the next start would bring back moves of the other mode.
    record->Batches.clear();
    Snapshot::ClearHistory();
    session->ResumeGame(record);
    // Fetched after ResumeGame, since a pointer taken earlier could belong to the game it
    // replaced.
    auto* game = session->game.get();
    // Tops up an open waste to three cards: with 1 face up and 5 face down, two flips leave 3 and
    // 3. It stops early when no face-down card is left, and an empty open waste stays empty.
    if (dynamic_cast<Solitaire::Games::Solitaire::DealThreeSolitaire*>(game) && !game->Waste->FaceUp.empty()) {
        while (game->Waste->FaceUp.size() <= 2 && !game->Waste->FaceDown.empty())
            game->TriggerCardFlipped(*game->Waste, 1);
    }
    // Saved after the flips, so that the stored game matches the table.
    game->SaveGameState();
}

// Unlike ChangeGameDealMode this keeps the game's own Kind and its move history, because only the
// waste's record changes.
void SolitaireApplication::ChangeLastThreeCardsMode(bool isLastThreeCards) {
    if (!session || !session->entity())
        return;
    const std::shared_ptr<Solitaire::Persistence::GameState::Game> record = session->entity();
    if (const auto waste = record->WasteStack())
        waste->Kind = WasteKind(isLastThreeCards || Preferences::Instance().LastThreeCards());
    session->ResumeGame(record);
}

bool SolitaireApplication::TryToShowForceUpdatePopup() {
    if (SDK::GameServer().ShowForceUpdatePopup() && Navigation)
        Navigation->Push<ForceUpdatePopup>(true);
    // The server's flag alone decides, so callers are stopped even when there is no screen stack
    // to show the popup on.
    return SDK::GameServer().ShowForceUpdatePopup();
}

void SolitaireApplication::InitializeSolvableDeckBank() {
    // A missing asset counts as empty text and gives an empty list, which
    // GetNextWinnableSeedFromBank treats like one that was not loaded.
    solvableSeeds = ParseSolvableSeeds(Engine::Resources::LoadText(solvableSeedsAsset).value_or(""));
}

// Separators in a row give empty pieces, which are skipped: "12\r\n-7 5" yields 12, -7 and 5.
std::vector<int32_t> SolitaireApplication::ParseSolvableSeeds(std::string_view text) {
    std::vector<int32_t> seeds;
    size_t start = 0;
    while (start < text.size()) {
        // Without a further separator the search returns npos, which the minimum turns into the
        // end of the text, so the last seed needs no line end.
        const size_t end = std::min(text.find_first_of("\n\r ", start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            int32_t seed = 0;
            const auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), seed);
            // Both checks are needed: 2147483648 sets the error as out of range, while "12a"
            // parses as 12 and is caught by the character left over.
            if (error != std::errc{} || rest != piece.data() + piece.size())
                throw std::invalid_argument(fmt::format("Not a seed: \"{}\"", piece));
            seeds.push_back(seed);
        }
        start = end + 1;
    }
    return seeds;
}

int32_t SolitaireApplication::GetNextWinnableSeedFromBank() {
    const Lib::LocalDateTime now = Engine::Clock::LocalNow();
    if (!solvableSeeds || solvableSeeds->empty()) {
        Engine::Log::Warning("Solvable seeds are not initialized. Using DateTime.Now.Milliseconds");
        // Millisecond 0 would make an empty range, so it yields 0 directly.
        return now.Millisecond > 0 ? Engine::Random::Range(0, now.Millisecond) : 0;
    }
    // The remainder lies between 0 and 2147483646, so the cast to 32 bits cannot overflow,
    // whatever the tick count.
    Engine::Random::InitState(static_cast<int32_t>(LocalTicks(now) % 2147483647));
    return (*solvableSeeds)[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(solvableSeeds->size())))];
}

int32_t SolitaireApplication::NewGameNumber() {
    return Connection::ReadOr("the number of finished games", 0,
                              [] { return Solitaire::Persistence::Entities::GameStore::GameCount(); });
}

void SolitaireApplication::FinishSaves() {
    constexpr auto bound = std::chrono::seconds{5};
    // Blocks the caller for up to 5 seconds; a timeout is logged and not retried.
    if (!Connection::Instance().Flush(bound))
        Engine::Log::Warning("The last saves did not reach the file before the end");
}

bool SolitaireApplication::ShowHint() { return session && session->ShowHint(); }

void SolitaireApplication::MakeUndo() {
    if (session)
        session->OnUndoClick();
}

void SolitaireApplication::MakeAutocomplete() {
    if (session)
        session->OnAutocompleteClick();
}

void SolitaireApplication::ShowShufflePopup() {
    if (!session || !Navigation)
        return;
    auto intent = std::make_shared<Velmora::UI::SimplePopupIntent>();
    intent->HasNoButton = true;
    intent->Title = Localization::Translate("main_popup_shuffle_title");
    intent->Message = Localization::Translate("main_popup_shuffle_message");
    intent->YesButtonText = Localization::Translate("main_button_shuffle");
    intent->NoButtonText = Localization::Translate("main_popup_no");
    // The player may answer after this board has been replaced. The handle then tests false and
    // nothing is shuffled, but the HUD's shuffle button is still activated.
    const Engine::ObjectHandle<SolitaireSessionScript> board = session;
    intent->YesButtonAction = [board] {
        if (board)
            board->TryShuffle();
        WithHud([](UIManager& hud) { hud.SetShuffleButtonActive(true); });
    };
    intent->NoButtonAction = [] { WithHud([](UIManager& hud) { hud.SetShuffleButtonActive(true); }); };
    (void)Navigation->ShowPopup<ShufflePopup>(intent);
    // Marked when the popup is shown, not when it is answered, so declining counts too.
    session->IsShufflePopupWasShowed.SetValue(true);
    SolitaireAnalytics::TrackEvent(Events::ShufflePopup);
}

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

void SolitaireApplication::OnEnable() {
    // The callback holds a plain this, so the subscription must not outlive the object; OnDisable
    // drops it, and enabling again adds a new one.
    shufflePopupAsked = SolitaireSessionScript::OnShowShufflePopup.Add([this] { ShowShufflePopup(); });
}

void SolitaireApplication::OnDisable() { shufflePopupAsked.Reset(); }
