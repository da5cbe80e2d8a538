#include <gtest/gtest.h>

#include <string>

#include "BoardTestScene.h"
#include "TestPositions.h"
#include "board/WinCelebrationScene.h"
#include "engine/Scene.h"
#include "gamedata/Preferences.h"
#include "model/Move.h"
#include "platform/config/RemoteConfig.h"
#include "platform/core/SDKCore.h"

namespace {

using namespace TestPositions;
namespace Actions = Solitaire::Games::Solitaire::Actions;

struct Screen {
    int Width;
    int Height;
    bool LeftHand;
};

// Pictures of the hint, the autocomplete and the shuffle in flight on a board in the project's looks, left in the
// test folder to look at. A card in flight has left its place (the picture changed there) and shows where it flies
// (the picture there is what showed at its place before).
class BoardShotTest : public testing::TestWithParam<Screen> {
protected:
    BoardShotTest() { Solitaire::Persistence::Preferences::Instance().SetLeftHandMode(GetParam().LeftHand); }
    ~BoardShotTest() override { Velmora::SDKCore::UnitTestCleanup(); }

    BoardTestScene board{GetParam().Width, GetParam().Height, true};

    SolitaireSessionScript& Session() { return board.Session(); }
    std::string Name(const std::string& what) const {
        return what + "-" + std::to_string(GetParam().Width) + "x" + std::to_string(GetParam().Height) +
               (GetParam().LeftHand ? "-left" : "");
    }
    void ExpectDrawnInFlight(const Engine::Image& rest, const Engine::Image& flight, const Card& card,
                             Engine::Vector2 home) {
        const Engine::Vector2 at = board.WindowPoint(card);
        int left = 0;
        int shown = 0;
        for (int d = 0; d < 9; ++d) {
            const int dx = (d % 3 - 1) * 8;
            const int dy = (d / 3 - 1) * 8;
            const int homeX = static_cast<int>(home.X) + dx;
            const int homeY = static_cast<int>(home.Y) + dy;
            left += rest.GetPixel(homeX, homeY) == flight.GetPixel(homeX, homeY) ? 0 : 1;
            shown +=
                rest.GetPixel(homeX, homeY) == flight.GetPixel(static_cast<int>(at.X) + dx, static_cast<int>(at.Y) + dy)
                    ? 1
                    : 0;
        }
        EXPECT_GE(left, 2) << card.ToString() << " from " << home.X << "," << home.Y;
        EXPECT_GE(shown, 5) << card.ToString() << " at " << at.X << "," << at.Y;
    }
};

TEST_P(BoardShotTest, HintInFlight) {
    board.Resume(TakeBack().Record());
    const Engine::Image rest = board.Shot(Name("hint-rest"));
    const Card five = Of(Suit::Spades, 5);
    const Engine::Vector2 home = board.WindowPoint(five);
    ASSERT_TRUE(Session().ShowHint());
    // The Six waits on the Seven of Clubs, the Five is on its way after it.
    board.Run("wait 92\n");
    const Engine::Image flight = board.Shot(Name("hint-in-flight"));
    ExpectDrawnInFlight(rest, flight, five, home);
}

TEST_P(BoardShotTest, AutocompleteInFlight) {
    board.Resume(AlmostWon().Record());
    const Engine::Image rest = board.Shot(Name("autocomplete-rest"));
    Card second;
    Solitaire::Common::Stack* destination = nullptr;
    int32_t offset = 0;
    dynamic_cast<const Actions::Move&>(*(*Session().autocompleteBatch)[1]).GetMoveInfo(second, destination, offset);
    const Engine::Vector2 home = board.WindowPoint(second);
    Session().OnAutocompleteClick();
    // The second card left its pile two frames ago.
    board.Run("wait 12\n");
    const Engine::Image flight = board.Shot(Name("autocomplete-in-flight"));
    ExpectDrawnInFlight(rest, flight, second, home);
}

TEST_P(BoardShotTest, ShuffleInFlight) {
    Velmora::SDKCore::RemoteConfig().NewValuesFetched({{"shuffle_group", "free"}});
    board.Deal(Solitaire::Common::Deck::GetRandomDeck(5));
    const Engine::Image rest = board.Shot(Name("shuffle-rest"));
    const Card shifted = Session().game->Tableau[6]->FaceUp.back();
    const Engine::Vector2 home = board.WindowPoint(shifted);
    Session().TryShuffle();
    // The face-up cards wait shifted down while the face-down ones fly home one by one.
    board.Run("wait 150\n");
    const Engine::Image flight = board.Shot(Name("shuffle-in-flight"));
    ExpectDrawnInFlight(rest, flight, shifted, home);
}

TEST_P(BoardShotTest, WinCelebrationAfterTheAutocomplete) {
    RegisterWinAnimationTemplates();
    AddWinTrail(*Engine::Scene::Active().Find("UI Panel"));
    board.Resume(AlmostWon().Record());
    const Engine::Image rest = board.Shot(Name("win-rest"));
    Session().OnAutocompleteClick();
    board.Run("wait 4s\n");
    const Engine::Image celebration = board.Shot(Name("win-celebration"));
    ASSERT_TRUE(Session().game->Won);
    // The cards leave their piles and fly over the empty table below them, leaving their trail.
    int changed = 0;
    const int top = GetParam().Height / 2;
    for (int y = top; y < GetParam().Height; y += 4)
        for (int x = 0; x < GetParam().Width; x += 4)
            changed += rest.GetPixel(x, y) == celebration.GetPixel(x, y) ? 0 : 1;
    EXPECT_GT(changed, (GetParam().Height - top) * GetParam().Width / 16 / 20) << "a twentieth of the lower half";
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardShotTest,
                         testing::Values(Screen{720, 1280, false}, Screen{1280, 720, false}, Screen{720, 1280, true}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height) +
                                    (info.param.LeftHand ? "LeftHand" : "");
                         });

} // namespace
