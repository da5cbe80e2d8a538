/*
 * Runs the game scene with scripted keys and taps at two screen sizes and judges the exit question
 * by the pixels of the captured frames. The box helpers derive each part's rectangle from the
 * screen's centre, and the tests sample colours, count text pixels or tap inside those boxes.
 * Successive shots within a test continue the same run, so a popup opened by one script is still
 * open for the next. One test counts frames instead, because a confirmed exit ends the run.
 */
#include "ShellShots.h"

#include "engine/Localization.h"

namespace {

using Engine::Color32;

class ExitPopupTest : public ShellShots {
protected:
    // Where the template puts its parts: the canvas scale is 1 on both screens, the panel in the middle.
    Box Panel() const { return Around(0, 0, 300, 210); }
    // On the 720 by 1280 screen the centre is (360, 640), so the title spans x 100 to 620 and y
    // 463 to 543. The boxes must follow the template's layout, or the text counts look in the
    // wrong place.
    Box Title() const { return {Width() / 2 - 260, Height() / 2 - 177, Width() / 2 + 260, Height() / 2 - 97}; }
    Box Message() const { return {Width() / 2 - 260, Height() / 2 - 92, Width() / 2 + 260, Height() / 2 + 38}; }
    Box YesButton() const { return {Width() / 2 - 257, Height() / 2 + 71, Width() / 2 - 17, Height() / 2 + 167}; }
    Box NoButton() const { return {Width() / 2 + 17, Height() / 2 + 71, Width() / 2 + 257, Height() / 2 + 167}; }

private:
    // Takes half extents around an offset from the centre: Panel() at 720 by 1280 becomes x 60 to
    // 660 and y 430 to 850.
    Box Around(int x, int y, int halfWidth, int halfHeight) const {
        return {Width() / 2 + x - halfWidth, Height() / 2 + y - halfHeight, Width() / 2 + x + halfWidth,
                Height() / 2 + y + halfHeight};
    }
};

TEST_P(ExitPopupTest, TheTableShowsUnderTheGameScreen) {
    const Engine::Image frame = Shot("wait 1\n");
    EXPECT_TRUE(IsTable(frame.GetPixel(5, 5)));
    // Below the dealt cards, where the popup was.
    EXPECT_TRUE(IsTable(frame.GetPixel(Width() / 2, Height() * 3 / 4)));
}

TEST_P(ExitPopupTest, TheBackKeyAsksOverADimmedTableWithTitleMessageAndTwoLabelledButtons) {
    const Engine::Image table = Shot("wait 1\n");
    const Engine::Image frame = Shot("key escape\nwait 30\n");
    // The backdrop dims the table, which still shows through.
    const auto dimmed = [&](int x, int y) {
        // Green is compared with the same pixel of the undimmed frame, so the table's texture
        // doesn't matter. A green of 100 must drop to between 26 and 49: darker than half, yet not
        // blacked out.
        const int shown = frame.GetPixel(x, y).G;
        const int undimmed = table.GetPixel(x, y).G;
        return shown < undimmed / 2 && shown > undimmed / 4;
    };
    EXPECT_TRUE(dimmed(5, 5));
    EXPECT_TRUE(dimmed(5, Height() / 2));
    // This corner lies over the button bar, not the table, so an absolute limit replaces the
    // ratio.
    EXPECT_LT(frame.GetPixel(Width() - 5, Height() - 5).G, 25) << "the button bar in the corner is dimmed too";

    const Box panel = Panel();
    // Both samples avoid text: this one is above the title's box, the next lies in the gap between
    // the message's bottom at +38 and the buttons' top at +71.
    EXPECT_GT(frame.GetPixel(panel.CenterX(), panel.Top + 20).R, 230) << "the panel is light";
    EXPECT_GT(frame.GetPixel(panel.CenterX(), Height() / 2 + 55).B, 220) << "between message and buttons";
    EXPECT_TRUE(dimmed(panel.Left - 3, panel.CenterY())) << "the panel ends at its rect";

    const Box yes = YesButton();
    const Box no = NoButton();
    // Opposite corners, four pixels inside, prove the button's extent as well as its colour, away
    // from the label in the middle.
    EXPECT_TRUE(IsNear(frame.GetPixel(yes.Left + 4, yes.Top + 4), (Color32{33, 120, 204, 255})));
    EXPECT_TRUE(IsNear(frame.GetPixel(yes.Right - 4, yes.Bottom - 4), (Color32{33, 120, 204, 255})));
    EXPECT_TRUE(IsNear(frame.GetPixel(no.Left + 4, no.Top + 4), (Color32{133, 140, 148, 255})));
    EXPECT_TRUE(IsNear(frame.GetPixel(no.Right - 4, no.Bottom - 4), (Color32{133, 140, 148, 255})));

    const auto dark = [](Color32 pixel) { return pixel.R < 100; };
    const auto white = [](Color32 pixel) { return pixel.R > 220 && pixel.G > 220 && pixel.B > 220; };
    EXPECT_GT(CountPixels(frame, Title(), dark), 300) << "the title's text";
    EXPECT_GT(CountPixels(frame, Message(), dark), 200) << "the message's text";
    EXPECT_GT(CountPixels(frame, yes, white), 150) << "Yes";
    EXPECT_GT(CountPixels(frame, no, white), 150) << "No";
    EXPECT_EQ(CountPixels(frame, {0, 0, Width(), panel.Top}, white), 0) << "no text outside the panel";
}

TEST_P(ExitPopupTest, InJapaneseTheQuestionAndItsAnswersShowJapaneseTexts) {
    const Engine::Image english = Shot("key escape\nwait 30\n");
    // The texts must change in place: nothing reopens the popup between the two shots.
    Engine::LocalizationManager::SetCurrentLanguageCode("ja"); // while the question is open
    const Engine::Image japanese = Shot("wait 1\n");
    const auto dark = [](Color32 pixel) { return pixel.R < 100; };
    const auto white = [](Color32 pixel) { return pixel.R > 220 && pixel.G > 220 && pixel.B > 220; };
    EXPECT_GT(CountPixels(japanese, Title(), dark), 300) << "終了";
    EXPECT_GT(CountPixels(japanese, Message(), dark), 300) << "ゲームを終了しますか？";
    EXPECT_GT(CountPixels(japanese, YesButton(), white), 150) << "はい";
    EXPECT_GT(CountPixels(japanese, NoButton(), white), 150) << "いいえ";
    for (const Box& box : {Title(), Message(), YesButton(), NoButton()})
        EXPECT_NE(Pixels(japanese, box), Pixels(english, box)) << "the text at " << box.Left << "," << box.Top;
}

TEST_P(ExitPopupTest, NoClosesThePopupAndTheTableShowsAgain) {
    const Engine::Image frame = Shot("key escape\nwait 30\n" + Tap(NoButton()) + "wait 30\n");
    EXPECT_TRUE(IsTable(frame.GetPixel(5, 5)));
    // Below the dealt cards, where the popup was.
    EXPECT_TRUE(IsTable(frame.GetPixel(Width() / 2, Height() * 3 / 4)));
}

TEST_P(ExitPopupTest, TheBackKeyAgainLeavesTheQuestionOpen) {
    const Engine::Image frame = Shot("key escape\nwait 30\nkey escape\nwait 30\n");
    const Box panel = Panel();
    EXPECT_GT(frame.GetPixel(panel.CenterX(), panel.Top + 20).R, 230) << "the panel still shows";
}

TEST_P(ExitPopupTest, YesEndsTheRunOnTheFrameOfTheTap) {
    // The trailing wait is there to be cut off: if the tap did not end the run, its 30 frames
    // would raise the count from 34 to 64.
    driver.RunScript(Engine::Script::Parse("key escape\nwait 30\n" + Tap(YesButton()) + "wait 30\n", "script"),
                     std::nullopt, false);
    // The start-up's frame, the key's, the question's 30, then the tap's press and release.
    EXPECT_EQ(driver.FrameCount(), 1 + 1 + 30 + 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, ExitPopupTest, testing::Values(Size{720, 1280}, Size{1280, 720}), SizeName);

} // namespace
