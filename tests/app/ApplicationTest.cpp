/*
 * Tests the application through its shell: replacing an unfinished game, the shuffle offer, and
 * the opening of screens from the bar and the board. The tests alternate scripted waits with
 * direct calls into the application, the session or the UI manager, then look at the navigation
 * stack, the preferences or the database file. A call needs a wait after it before its effect on
 * the screens is checked, because opening and closing go on while the application runs.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <typeinfo>
#include <string>

#include "ShellShots.h"
#include "app/DailyChallengeScreen.h"
#include "app/DailyChallengeWinScreen.h"
#include "app/GameOptionsScript.h"
#include "app/SettingsScreen.h"
#include "app/ShufflePopup.h"
#include "app/WinScreen.h"
#include "app/SolitaireApplication.h"
#include "app/common/UIManager.h"
#include "board/SolitaireSessionScript.h"
#include "engine/Application.h"
#include "engine/ui/Label.h"
#include "engine/PlayerPrefs.h"
#include "gamedata/Preferences.h"
#include "ui/Localization.h"
#include "ui/NavigationScreen.h"
#include "records/Connection.h"

namespace {

// Rows of the file's finished games, by outcome.
int FinishedGames(bool won) {
    sqlite3* database = nullptr;
    const std::string path = Engine::Application::PersistentDataPath() + "/solitaire.7.sqlite";
    // Stays -1 when the file can't be opened or the query fails, so an error is not mistaken for
    // zero games. The count comes from a separate read-only connection and sees only what has
    // reached the file, hence the Flush before it is called.
    int count = -1;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const std::string query = std::string("SELECT COUNT(*) FROM Game WHERE Won = ") + (won ? "1" : "0");
        if (sqlite3_prepare_v2(database, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a connection even when opening fails, so it is closed on both
    // paths; closing null does nothing.
    sqlite3_close(database);
    return count;
}

class ApplicationTest : public ShellShots {
protected:
    SolitaireApplication& Application() const { return *SolitaireApplication::Instance(); }
};

TEST_P(ApplicationTest, TheFirstStartDealsAWinnableGameAndANewGameRecordsTheUnfinishedOneAsLost) {
    Run("wait 90\n");
    const Engine::ObjectHandle<SolitaireSessionScript> first = Application().session;
    ASSERT_TRUE(first);
    EXPECT_EQ(UIManager::Instance()->statusLabel->Text(), "Solitaire - Winnable Deck");
    // A copy, because the board that owns these cards is gone by the time the decks are compared.
    const auto firstDeck = first->Game()->Deck.Cards;
    // A game counts once it was played.
    first->game->DealCardsFromWasteStack();
    // Not whole seconds later: the winnable deal's seed is the clock's millisecond.
    Run("wait 31\n");

    Application().OnGameOptionsResult(GameOptionsResult::WinningDeck);
    Run("wait 90\n");
    ASSERT_TRUE(Solitaire::Persistence::SQLite::Connection::Instance().Flush(std::chrono::seconds{20}));
    EXPECT_FALSE(first) << "the old board is gone";
    ASSERT_TRUE(Application().session);
    EXPECT_NE(Application().session->Game()->Deck.Cards, firstDeck) << "the next winnable deal";
    // Only the abandoned first game has a row as lost; the second is still being played and adds
    // none.
    EXPECT_EQ(FinishedGames(false), 1);
    EXPECT_EQ(FinishedGames(true), 0);
}

TEST_P(ApplicationTest, TheShuffleOfferOpensOnceItsPopupAndItsNoStillSurfacesTheShuffleButton) {
    Run("wait 90\n");
    ASSERT_TRUE(Application().session);
    EXPECT_FALSE(Application().session->IsShufflePopupWasShowed.Value());

    // Raises the offer directly, so the test needs no particular position on the board.
    SolitaireSessionScript::OnShowShufflePopup.Raise();
    Run("wait 30\n");
    auto* popup = dynamic_cast<ShufflePopup*>(Application().Navigation->Stack().back().Get());
    ASSERT_TRUE(popup) << "the offer is on top";
    EXPECT_EQ(popup->text->Text(), Velmora::UI::Localization::Translate("main_popup_shuffle_message"));
    EXPECT_TRUE(Application().session->IsShufflePopupWasShowed.Value()) << "offered once for the app's life";

    popup->NoButtonClicked();
    Run("wait 30\n");
    EXPECT_FALSE(dynamic_cast<ShufflePopup*>(Application().Navigation->Stack().back().Get()));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ShowShuffleButton"), "True");
}

struct OpenerCase {
    const char* Name;
    std::function<void()> Open;
    std::function<bool(Velmora::UI::UIScreenWithoutIntent*)> Expected;
};

template <class Screen>
bool Exactly(Velmora::UI::UIScreenWithoutIntent* screen) {
    // Compares the dynamic type, so a class derived from Screen does not match, as it would with
    // dynamic_cast. The null check comes first because typeid on a dereferenced null pointer
    // throws.
    return screen && typeid(*screen) == typeid(Screen);
}

TEST_P(ApplicationTest, TheBarAndTheBoardOpenEachShellScreenOnTheStack) {
    Run("wait 30\n");
    // Builds an opener that stores the game type before showing the win screen, since that type
    // decides which one appears: Winnable gives WinScreen, DailyChallenge gives
    // DailyChallengeWinScreen. The type is captured by value because the returned lambda outlives
    // this call.
    auto win = [](Solitaire::Persistence::Preferences::GameType type) {
        return [type] {
            Solitaire::Persistence::Preferences::Instance().SetStatus("", type);
            UIManager::Instance()->ShowWinScreen(Solitaire::Persistence::Entities::Game{});
        };
    };
    const OpenerCase cases[] = {
        {"settings", [] { UIManager::Instance()->ShowSettings(); }, Exactly<SettingsScreen>},
        {"new game", [this] { Application().ShowNewGameOptions(); }, Exactly<GameOptionsScript>},
        {"daily", [] { UIManager::Instance()->ShowDaily(); }, Exactly<DailyChallengeScreen>},
        {"win", win(Solitaire::Persistence::Preferences::GameType::Winnable), Exactly<WinScreen>},
        {"daily win", win(Solitaire::Persistence::Preferences::GameType::DailyChallenge),
         Exactly<DailyChallengeWinScreen>},
    };
    for (const OpenerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Open();
        Run("wait 30\n");
        EXPECT_TRUE(c.Expected(Application().Navigation->Stack().back().Get()));
        // The game screen and the one just opened make two. This holds for each case only because
        // the previous one popped its screen at the end of its turn.
        EXPECT_EQ(Application().Navigation->Stack().size(), 2u) << "over the game screen";
        (void)Application().Navigation->Pop(false);
        Run("wait 30\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ApplicationTest, testing::Values(Size{720, 1280}), SizeName);

} // namespace
