/*
 * Checks the shuffle of the face-down cards from TryShuffle to the redeal that follows its
 * animation. The remote setting shuffle_group decides whether it starts at once, after a rewarded
 * video or not at all. The model's cards are rearranged within the call, while the views catch up
 * over several seconds and the success event comes only at the end. Tests therefore look at the
 * model right after the call and at views, HUD and analytics after counted frames. Settings have
 * to be configured before the board is dealt or resumed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BoardAgreement.h"
#include "BoardScreens.h"
#include "BoardHud.h"
#include "BoardPosition.h"
#include "BoardTestScene.h"
#include "RecordingAnalytics.h"
#include "board/AnimationSettingsScript.h"
#include "engine/Clock.h"
#include "gamedata/Preferences.h"
#include "platform/config/RemoteConfig.h"
#include "platform/core/AdManager.h"
#include "platform/core/SDK.h"
#include "platform/core/SDKCore.h"

namespace {

using Engine::Vector3;
using Solitaire::Common::Card;
using Solitaire::Common::Stack;

// Answers every rewarded video at once with the reward earned or not, and keeps the placements asked for.
class ScriptedAds : public Velmora::Ads::AdManager {
public:
    // The list of placements is shared because SetAds takes over the ads object, while the test
    // still has to read what was asked for.
    ScriptedAds(bool earned, std::shared_ptr<std::vector<std::string>> placements)
        : earned(earned), placements(std::move(placements)) {}

    // The callback runs before this returns, so a rewarded shuffle is already decided when
    // TryShuffle comes back. The payload is ignored.
    void ShowRewardedVideo(std::string_view placement, const std::function<void(bool)>& completed,
                           const Velmora::StringPayload&) override {
        placements->emplace_back(placement);
        completed(earned);
    }

private:
    bool earned;
    std::shared_ptr<std::vector<std::string>> placements;
};

// Puts cards into one fixed order by slot, so that two lists compare equal when they hold the same
// cards, however these were shuffled.
std::vector<Card> Sorted(std::vector<Card> cards) {
    std::sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.Slot() < b.Slot(); });
    return cards;
}

// Gathers the stock, which is the waste's face-down part, and the hidden cards of the tableau
// piles. The waste's face-up cards are left out.
std::vector<Card> FaceDownCards(const SolitaireSessionScript::Model& game) {
    std::vector<Card> cards = game.Waste->FaceDown;
    for (const auto& pile : game.Tableau)
        cards.insert(cards.end(), pile->FaceDown.begin(), pile->FaceDown.end());
    return Sorted(cards);
}

class ShuffleTest : public testing::TestWithParam<Size> {
protected:
    ~ShuffleTest() override { Velmora::SDKCore::UnitTestCleanup(); }

    // Declared first, so it is recording before the board is built and is destroyed after it.
    RecordingAnalytics analytics;
    BoardTestScene board{GetParam().Width, GetParam().Height};
    BoardHud hud;

    SolitaireSessionScript& Session() { return board.Session(); }
    SolitaireSessionScript::Model& Game() { return *board.Session().game; }
    void Frames(int count) { board.Run("wait " + std::to_string(count) + "\n"); }
    static void Configure(const Lib::Json& settings) { Velmora::SDKCore::RemoteConfig().NewValuesFetched(settings); }
    // A dealt board with three cards dealt from the stock.
    void DealAndDrawThree() {
        board.Deal(Solitaire::Common::Deck::GetRandomDeck(5));
        // Each tap deals once, and the wait lets that deal settle before the next tap. With
        // three-card dealing switched on, a tap turns up more than one card.
        for (int tap = 0; tap < 3; ++tap)
            board.Run(board.Tap(board.WindowPoint(*Session().WasteStack)) + "wait 30\n");
        board.Run("wait 1s\n");
        // Events of the deal are dropped, so that a test sees only what its shuffle reports.
        analytics.Clear();
    }
    // Counts shuffle events by their outcome, which the payload carries as the text "True" or
    // "False".
    size_t ShuffleUses(const std::string& successful) const {
        size_t count = 0;
        for (const Velmora::Event& e : analytics.Events())
            if (e.Name == "shuffle_use" && e.PayloadString && e.PayloadString->at("IsSuccessful") == successful)
                ++count;
        return count;
    }
};

TEST_P(ShuffleTest, AFreeShuffleDealsTheFaceDownCardsAnewAndShowsItAsShiftMergeSplitAndReturn) {
    Configure({{"shuffle_group", "free"}, {"shuffle_help_chance", 1}});
    DealAndDrawThree();
    // The cards dealt from the stock go back before the shuffle, so they belong to the expected
    // set and to n, although they lie face up now.
    const std::vector<Card> faceDown = Sorted([this] {
        std::vector<Card> cards = Game().Waste->FaceUp;
        const std::vector<Card> down = FaceDownCards(Game());
        cards.insert(cards.end(), down.begin(), down.end());
        return cards;
    }());
    std::vector<std::vector<Card>> faceUp;
    for (const auto& pile : Game().Tableau)
        faceUp.push_back(pile->FaceUp);
    const size_t n = faceDown.size();

    Session().TryShuffle();
    EXPECT_TRUE(Game().Waste->FaceUp.empty()) << "the dealt cards went back first";
    // Sorted lists show that no card was lost or doubled. They say nothing about the new order.
    EXPECT_EQ(FaceDownCards(Game()), faceDown);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(Game().Tableau[i]->FaceUp, faceUp[i]);
    BoardAgreement::ExpectViewsAgree(Session());
    const ShuffleSettings& timing = AnimationSettingsScript::Settings().Shuffle;
    const double phases = timing.ShiftDownTime + timing.MergeTime + timing.SplitTimeInterval + timing.ShiftUpTime;
    // Input stays frozen for the four fixed phases plus one overlap for each of the n cards.
    EXPECT_NEAR(SolitaireSessionScript::freezeTime,
                Engine::Clock::Time() + phases + timing.SplitTimeOverlap * static_cast<double>(n), 1e-4);
    // The last card of the split sets out n - 1 overlaps after the first.
    const int frames =
        static_cast<int>(std::ceil((phases + timing.SplitTimeOverlap * static_cast<double>(n - 1)) * 60));
    EXPECT_FALSE(hud.ShuffleButtonInteractable());
    const bool portrait = GetParam().Height > GetParam().Width;
    EXPECT_EQ(timing.ShiftOffset, portrait ? timing.ShiftOffsetPortrait : timing.ShiftOffsetLandscape);

    // Shifted down: the face-up cards of each pile fanned below the middle.
    Frames(61);
    // The longest run sets the spacing for the whole row, so that it fits into ShiftedStackSize.
    // If no pile shows more than one card, the quotient is the full size and the maximum offset
    // caps it.
    size_t maxUp = 0;
    for (const auto& run : faceUp)
        maxUp = std::max(maxUp, run.size());
    const float step = std::min(timing.MaxShiftedStackOffset, timing.ShiftedStackSize / static_cast<float>(maxUp));
    for (const auto& run : faceUp)
        for (size_t j = 0; j < run.size(); ++j)
            EXPECT_NEAR(Engine::WorldPosition(*Session().GetCardObject(run[j]))[1],
                        -timing.ShiftOffset - step * static_cast<float>(j), 1e-3);
    // Merged: every face-down card in one pile in the middle, the first about to fly home.
    Frames(59);
    for (const Card& card : faceDown) {
        const Vector3 at = Engine::WorldPosition(*Session().GetCardObject(card));
        EXPECT_NEAR(at[0], 0, 1e-3);
        EXPECT_NEAR(at[1], 0.15, 1e-3);
    }
    // Taken in the middle of the split, where cards are still on their way to their piles.
    Frames(30);
    board.Shot("shuffle-in-flight-" + std::to_string(GetParam().Width));
    // 61 + 59 + 30 = 150 frames have run, so this stops two short of the computed end and the four
    // after it land two past. Timings that end within 152 frames would break the sum.
    Frames(frames - 150 - 2);
    EXPECT_EQ(ShuffleUses("True"), 0u) << "not before the animation ends";
    Frames(4);

    EXPECT_EQ(ShuffleUses("True"), 1u);
    EXPECT_EQ(ShuffleUses("False"), 0u);
    EXPECT_TRUE(hud.ShuffleButtonInteractable());
    EXPECT_EQ(Game().Waste->FaceUp.size(), 1u) << "the stock deals again as many as were up, one a deal";
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(Game().Tableau[i]->FaceUp, faceUp[i]);
    // The redeal from the stock is still moving when the shuffle ends; after another second each
    // card must rest exactly on its holder.
    Frames(60);
    for (const auto& [card, object] : Session().cards)
        EXPECT_EQ(object->LocalPosition, (Vector3{0, 0, 0})) << card.ToString();
    BoardAgreement::ExpectBoardAgrees(Session());
}

TEST_P(ShuffleTest, NothingToShuffleFailsWithItsTextForTwoSecondsAndChangesNothing) {
    Configure({{"shuffle_group", "free"}});
    BoardPosition emptyStock;
    BoardPosition openTableau;
    // Here the stock is full but no pile hides a card, while the position above has no stock.
    // Either lack is enough for the shuffle to fail.
    openTableau.restInStock = true;
    for (const BoardPosition& position : {emptyStock, openTableau}) {
        SolitaireSessionScript& session = board.Resume(position.Record());
        analytics.Clear();
        // The logged state serves as a fingerprint: an equal text before and after means that the
        // failed call moved nothing.
        const std::string before = session.LogGameState(false);
        session.TryShuffle();
        EXPECT_EQ(ShuffleUses("False"), 1u);
        EXPECT_EQ(session.LogGameState(false), before);
        EXPECT_FALSE(SolitaireSessionScript::IsFreezed());
        EXPECT_TRUE(hud.NothingToShuffleShown());
        // Two seconds are 120 frames: the text is up at 119 and gone at 121.
        Frames(119);
        EXPECT_TRUE(hud.NothingToShuffleShown());
        Frames(2);
        EXPECT_FALSE(hud.NothingToShuffleShown());
        BoardAgreement::ExpectBoardAgrees(session);
        session.Object().Destroy();
    }
}

TEST_P(ShuffleTest, ARewardedShuffleWaitsForTheRewardAndAnyOtherGroupDoesNothing) {
    const struct {
        const char* Group;
        bool Earned;
        bool Asked;
        bool Shuffled;
    } cases[] = {
        {"rewarded", true, true, true},
        {"rewarded", false, true, false},
        {"paid", true, false, false},
    };
    for (const auto& c : cases) {
        Configure({{"shuffle_group", c.Group}});
        // A new list for each case, so that placements asked for by an earlier one do not count.
        const auto placements = std::make_shared<std::vector<std::string>>();
        Velmora::SDK::SetAds(std::make_unique<ScriptedAds>(c.Earned, placements));
        DealAndDrawThree();
        Session().TryShuffle();
        EXPECT_EQ(*placements, c.Asked ? std::vector<std::string>{"post_shuffle"} : std::vector<std::string>{})
            << c.Group;
        // An emptied face-up waste is the immediate sign of a shuffle, as the dealt cards go back
        // first. Otherwise the three stay up.
        EXPECT_EQ(Game().Waste->FaceUp.empty(), c.Shuffled) << c.Group << " " << c.Earned;
        Frames(6 * 60);
        EXPECT_EQ(ShuffleUses("True"), c.Shuffled ? 1u : 0u) << c.Group << " " << c.Earned;
        // A refused reward and an unknown group both end without any event, unlike a shuffle that
        // finds nothing to do.
        EXPECT_EQ(ShuffleUses("False"), 0u);
        Session().Object().Destroy();
    }
}

TEST_P(ShuffleTest, WithNoHelpChanceTheNextDrawThreeDealTurnsUpAPlayableCard) {
    Configure({{"shuffle_group", "free"}, {"shuffle_help_chance", 0}});
    // Set before the deal, so that both this deal and the one after the shuffle turn up three
    // cards.
    Solitaire::Persistence::Preferences::Instance().SetDealThreeCards(true);
    DealAndDrawThree();
    // A card is playable when some tableau pile or foundation accepts it in the present state of
    // the game.
    const auto playable = [this](const Card& card) {
        for (const auto* piles : {&Game().Tableau, &Game().Foundations})
            for (const auto& pile : *piles)
                if (Game().CanMergeStacks(card, pile.get()))
                    return true;
        return false;
    };
    const std::vector<Card> faceDown = FaceDownCards(Game());
    // Without a playable card among the hidden ones, no order of the stock could meet the
    // expectation below.
    ASSERT_TRUE(std::any_of(faceDown.begin(), faceDown.end(), playable));
    Session().TryShuffle();
    Frames(6 * 60);
    ASSERT_EQ(Game().Waste->FaceUp.size(), 3u);
    // Only the last of the three face-up cards can be played, so that is the one which must fit.
    EXPECT_TRUE(playable(Game().Waste->FaceUp.back())) << Game().Waste->FaceUp.back().ToString();
    BoardAgreement::ExpectBoardAgrees(Session());
}

TEST_P(ShuffleTest, ABoardDestroyedDuringTheShuffleSavesNothingAfterTheNextGameStarted) {
    Configure({{"shuffle_group", "free"}});
    DealAndDrawThree();
    SolitaireSessionScript& old = Session();
    old.TryShuffle();
    Frames(60);
    // One second in, the animation is still running. The reference to the old session must not be
    // used after this.
    old.Object().Destroy();
    SolitaireSessionScript& next = MakeSession();
    next.NewGame(Solitaire::Common::Deck::GetRandomDeck(7));
    // Six seconds reach past the moment when the old shuffle would have finished, so a callback
    // that outlived its board would have saved or reported by now.
    Frames(6 * 60);
    BoardAgreement::ExpectSnapshotAgrees(next);
    EXPECT_EQ(ShuffleUses("True"), 0u);
}

INSTANTIATE_BOARD_SCREENS(ShuffleTest);

} // namespace
