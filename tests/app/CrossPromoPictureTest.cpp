/*
 * Draws the cross-promotion popup over a dealt game and checks it by counting pixels of expected
 * colours, then accepts it by a tap and by direct calls. The fixture deals the game, pushes the
 * popup and records what leaves it: the addresses handed to the process launcher and the runs of
 * the intent's callback. Places are given in panel units and turned into screen pixels, so the
 * same numbers serve both screen sizes.
 */
#include "ShellShots.h"

#include <memory>
#include <string>
#include <vector>

#include "app/CrossPromoPopup.h"
#include "app/SolitaireApplication.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessLauncher.h"
#include "ui/NavigationScreen.h"

namespace {

using Engine::Color32;

bool Light(Color32 pixel) { return pixel.R > 230 && pixel.G > 225 && pixel.B > 215; }
bool DarkText(Color32 pixel) { return pixel.R < 110 && pixel.G < 110 && pixel.B < 110; }
bool White(Color32 pixel) { return pixel.R > 220 && pixel.G > 220 && pixel.B > 220; }
bool Blue(Color32 pixel) { return IsNear(pixel, {33, 120, 204, 255}); }
bool Grey(Color32 pixel) { return IsNear(pixel, {133, 140, 148, 255}); }

// The invitation over the dealt game, upright and sideways, where the panel is drawn at 85 %.
class CrossPromoPictureTest : public ShellShots {
protected:
    static constexpr int PanelWidth = 600;
    static constexpr int PanelHeight = 460;

    CrossPromoPictureTest() {
        // Takes the launcher's place before the popup exists, so accepting opens no browser. The
        // address is the second argument, and at(1) throws if it is not there.
        Engine::ProcessLauncher::SetRunner([this](const std::vector<std::string>& arguments) {
            opened.push_back(arguments.at(1));
            return true;
        });
        Run("wait 60\n"); // the deal lands
        auto intent = std::make_shared<CrossPromoPopupIntent>();
        intent->Url = "https://games.example/other";
        intent->Callback = [this] { ++closed; };
        popup = &SolitaireApplication::Instance()->Navigation->Push<CrossPromoPopup>(intent);
    }

    float Scale() const { return Height() > Width() ? 1 : 0.85f; }

    // A box given in canvas units from the panel's top-left corner.
    Box InPanel(Box box) const {
        // Scales about the panel's centre, which is the screen's centre. The panel's left edge,
        // unit 0, lands at 360 - 300 = 60 on the 720 wide screen and at 640 - 255 = 385 on the
        // 1280 wide one.
        const auto x = [&](int units) { return Width() / 2 + static_cast<int>(Scale() * (units - PanelWidth / 2.0f)); };
        const auto y = [&](int units) {
            return Height() / 2 + static_cast<int>(Scale() * (units - PanelHeight / 2.0f));
        };
        return {x(box.Left), y(box.Top), x(box.Right), y(box.Bottom)};
    }

    template <class Test>
    static bool Covers(const Engine::Image& frame, const Box& box, Test test) {
        // More than nine tenths of the box must match: for 580 by 18 pixels, 10440 in all, that is
        // more than 9396.
        return CountPixels(frame, box, test) > (box.Right - box.Left) * (box.Bottom - box.Top) * 9 / 10;
    }

    Box AcceptButton() const { return InPanel({40, PanelHeight - 136, 280, PanelHeight - 40}); }

    Engine::ObjectHandle<CrossPromoPopup> popup;
    std::vector<std::string> opened;
    int closed = 0;
};

TEST_P(CrossPromoPictureTest, ThePanelShowsTheTitleTheMessageAndBothButtonsOverTheDimmedGame) {
    const Engine::Image frame = Shot("wait 30\n");
    EXPECT_TRUE(Covers(frame, InPanel({10, 10, 590, 28}), Light)) << "the light panel";
    EXPECT_LT(frame.GetPixel(5, 5).G, 60) << "the table is dimmed";
    EXPECT_GT(CountPixels(frame, InPanel({40, 30, 560, 110}), DarkText), 500) << "the title";
    EXPECT_GT(CountPixels(frame, InPanel({40, 115, 560, 285}), DarkText), 800) << "the message";
    // The strip is the top of the button, clear of the caption, whose white letters would lower
    // the share of blue. The grey check takes the right end of its button likewise.
    EXPECT_TRUE(Covers(frame, InPanel({48, PanelHeight - 134, 272, PanelHeight - 118}), Blue)) << "accept";
    EXPECT_TRUE(Covers(frame, InPanel({522, PanelHeight - 134, 552, PanelHeight - 50}), Grey)) << "discard";
    EXPECT_GT(CountPixels(frame, AcceptButton(), White), 400) << "the accept caption";
    EXPECT_GT(CountPixels(frame, InPanel({320, PanelHeight - 136, 560, PanelHeight - 40}), White), 300)
        << "the discard caption";
}

TEST_P(CrossPromoPictureTest, TappingAcceptOpensThePageAndClosesThePopup) {
    Run("wait 30\n" + Tap(AcceptButton()) + "wait 30\n");
    EXPECT_EQ(opened, std::vector<std::string>{"https://games.example/other"});
    EXPECT_EQ(CrossPromoPopup::ClicksCount(), 1);
    EXPECT_EQ(closed, 1);
    const Engine::Image frame = Shot("");
    EXPECT_FALSE(Covers(frame, InPanel({10, 10, 590, 28}), Light)) << "the popup is gone";
}

TEST_P(CrossPromoPictureTest, AcceptPressedTwiceBeforeThePopupIsGoneCountsOpensAndClosesOnce) {
    Run("wait 30\n");
    popup->OnAcceptClick();
    // No frame has run since the first accept, so the popup must still be alive; the next two
    // calls would otherwise go through an empty handle.
    ASSERT_TRUE(popup);
    popup->OnAcceptClick();
    popup->OnDiscardClick();
    Run("wait 30\n");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(CrossPromoPopup::ClicksCount(), 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(SolitaireApplication::Instance()->Navigation->Stack().size(), 1u) << "only the game screen is left";
}

INSTANTIATE_TEST_SUITE_P(Screens, CrossPromoPictureTest, testing::Values(Size{720, 1280}, Size{1280, 720}), SizeName);

} // namespace
