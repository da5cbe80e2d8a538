/*
 * Checks the game screen's layout and legibility by counting white, dark and gold pixels inside
 * rectangles computed for upright and sideways screens. Tests set texts and switches through the
 * UI manager or the preferences, run frames so that the change is drawn, then measure the captured
 * image. The rectangles repeat the layout's measures, so a moved bar or button needs a matching
 * change here.
 */
#include "ShellShots.h"

#include <vector>

#include "app/common/UIManager.h"
#include "engine/Localization.h"
#include "gamedata/Preferences.h"

namespace {

using Engine::Color32;

// All three channels must be bright, so coloured icons and gold text don't count as white.
bool White(Color32 pixel) { return pixel.R > 220 && pixel.G > 220 && pixel.B > 220; }

// Dark enough under white text to read at a glance.
bool Dark(Color32 pixel) { return pixel.R + pixel.G + pixel.B < 120; }

// The game screen as the player sees it on an upright phone and turned sideways; the canvas scale is 1 on both.
class GameScreenPictureTest : public ShellShots {
protected:
    bool Upright() const { return Height() > Width(); }

    // The bar under the table upright, the column at the right sideways.
    Box Bar() const {
        return Upright() ? Box{0, Height() - 196, Width(), Height()} : Box{Width() - 176, 0, Width(), Height()};
    }
    Box Figures() const {
        // Sideways the height from 12 to 204 is 192, which gives each of the three figures 64
        // rows.
        return Upright() ? Box{0, Height() - 192, Width(), Height() - 136} : Box{Width() - 176, 12, Width(), 204};
    }
    // The buttons' equal shares of their row or column.
    std::vector<Box> Buttons(int count) const {
        // Upright at 720 wide with five buttons, the row runs from 6 to 714 and each share is 708
        // / 5 = 141 wide. After a margin of 4 on both sides, the first cell spans 10 to 143 and
        // the second 151 to 284. The division drops the remainder, so a few pixels at the end
        // belong to no cell.
        std::vector<Box> cells;
        // The left-handed flag matters only sideways, where it moves the column to the other edge.
        const int columnLeft = leftHanded ? 0 : Width() - 176;
        const Box all = Upright() ? Box{6, Height() - 128, Width() - 6, Height() - 4}
                                  : Box{columnLeft + 6, 228, columnLeft + 170, Height() - 4};
        for (int i = 0; i < count; ++i) {
            if (Upright()) {
                const int width = (all.Right - all.Left) / count;
                cells.push_back({all.Left + i * width + 4, all.Top, all.Left + (i + 1) * width - 4, all.Bottom});
            } else {
                const int height = (all.Bottom - all.Top) / count;
                cells.push_back({all.Left, all.Top + i * height + 4, all.Right, all.Top + (i + 1) * height - 4});
            }
        }
        return cells;
    }
    // Over the middle of the table, above the bar upright.
    Box Notice() const {
        const int middle = Width() / 2;
        // Upright the notice ends 24 above the bar: at 1280 high it spans y 992 to 1060.
        const int bottom = Upright() ? Height() - 196 - 24 : Height() - 32;
        return {middle - 220, bottom - 68, middle + 220, bottom};
    }
    Box DailyStrip() const {
        // Sideways it is centred on the table without the column: 1280 - 176 leaves 1104, so it
        // spans x 272 to 832.
        return Upright() ? Box{0, 60, Width(), 144}
                         : Box{(Width() - 176) / 2 - 280, 60, (Width() - 176) / 2 + 280, 136};
    }

    UIManager& Hud() const { return *UIManager::Instance(); }

    // Tells Buttons() where to look; it does not change the game, so a test sets it together with
    // the preference.
    bool leftHanded = false;

    void ExpectLabelledButtons(const Engine::Image& frame, int count) const {
        for (const Box& cell : Buttons(count))
            EXPECT_GT(CountPixels(frame, cell, White), 120)
                << "a label in the button at " << cell.Left << "," << cell.Top;
    }
};

TEST_P(GameScreenPictureTest, EveryButtonShowsItsLabelInWhiteOnTheDarkBarFromTheFirstFrame) {
    const Engine::Image frame = Shot("wait 1\n");
    ExpectLabelledButtons(frame, 5);
    const Box bar = Bar();
    const int area = (bar.Right - bar.Left) * (bar.Bottom - bar.Top);
    // Text and icons may take up to a quarter of the area. Upright at 720 wide the bar has 720 *
    // 196 = 141120 pixels, of which more than 105840 must be dark.
    EXPECT_GT(CountPixels(frame, bar, Dark), area * 3 / 4) << "the bar is dark behind its text";
    EXPECT_TRUE(IsTable(frame.GetPixel(Width() / 3, Height() / 2))) << "the table shows beside the bar";
}

TEST_P(GameScreenPictureTest, TheShuffleAndAutocompleteButtonsJoinTheOthersWhenTheyApply) {
    // A frame runs first so that the screen is up before its buttons are switched. The two extra
    // buttons make seven, which narrows every cell.
    Run("wait 1\n");
    Hud().SetShuffleButtonActive(true);
    Hud().SetAutocompleteButtonEnabled(true);
    ExpectLabelledButtons(Shot("wait 2\n"), 7);
}

TEST_P(GameScreenPictureTest, TheScoreTimeAndMovesReadInLargeWhiteFigures) {
    // Switched on before the first frame, because the time is one of the three figures measured.
    Solitaire::Persistence::Preferences::Instance().SetEnableTimer(true);
    Run("wait 1\n");
    Hud().SetScoreText("01250");
    Hud().SetTimeText("12:34");
    Hud().SetMovesText("87");
    const Engine::Image frame = Shot("wait 2\n");
    const Box figures = Figures();
    // A third each, side by side upright and one over another sideways.
    for (int i = 0; i < 3; ++i) {
        const Box third =
            Upright()
                ? Box{figures.Left + i * Width() / 3, figures.Top, figures.Left + (i + 1) * Width() / 3, figures.Bottom}
                : Box{figures.Left, figures.Top + i * 64, figures.Right, figures.Top + (i + 1) * 64};
        EXPECT_GT(CountPixels(frame, third, White), 250) << "figure " << i;
    }
}

TEST_P(GameScreenPictureTest, TheNoticeAndTheDailyFiguresStandOverTheTable) {
    Run("wait 1\n");
    Hud().SetTextNoMoreMovesActive(true);
    Hud().ShowDailyStats();
    const Engine::Image frame = Shot("wait 2\n");
    const Box notice = Notice();
    // Sampled near the corner, where the pill's background shows and not its text.
    EXPECT_TRUE(Dark(frame.GetPixel(notice.Left + 6, notice.Top + 6))) << "the notice's pill";
    EXPECT_GT(CountPixels(frame, notice, White), 400) << "the notice's text";
    const auto gold = [](Color32 pixel) { return pixel.R > 200 && pixel.G > 160 && pixel.B < 140; };
    EXPECT_GT(CountPixels(frame, DailyStrip(), gold), 400) << "the daily challenge's title";
}

TEST_P(GameScreenPictureTest, TheCaptionsAndTheStatusLineTurnJapaneseAtOnceWhenThePlayerPicksIt) {
    const Engine::Image english = Shot("wait 1\n");
    Engine::LocalizationManager::SetCurrentLanguageCode("ja");
    const Engine::Image japanese = Shot("wait 1\n");
    ExpectLabelledButtons(japanese, 5);
    for (Box cell : Buttons(5)) {
        // The icon is left out, so that only a changed caption can make the pixels differ. Upright
        // the cell is 124 high and its last 49 rows are compared.
        cell.Top = cell.Bottom - (cell.Bottom - cell.Top) * 2 / 5; // the caption under the icon
        EXPECT_NE(Pixels(japanese, cell), Pixels(english, cell)) << "the caption at " << cell.Left << "," << cell.Top;
    }
    EXPECT_TRUE(Hud().statusLabel->Text().starts_with("ソリティア - ")) << Hud().statusLabel->Text();
}

TEST_P(GameScreenPictureTest, LeftHandedTheColumnStandsAtTheLeftAndTheButtonsTurnAround) {
    // Set before the first frame, so the screen is laid out left-handed from the start.
    Solitaire::Persistence::Preferences::Instance().SetLeftHandMode(true);
    leftHanded = true;
    const Engine::Image frame = Shot("wait 2\n");
    ExpectLabelledButtons(frame, 5);
    // Upright the bar spans the full width either way, so there is no column to look for.
    if (Upright())
        return;
    EXPECT_GT(CountPixels(frame, {0, 0, 176, Height()}, Dark), 176 * Height() * 3 / 4) << "the column";
    EXPECT_TRUE(IsTable(frame.GetPixel(Width() - 5, Height() / 2))) << "the table at the right";
}

// One size per orientation, so both branches of each box helper are used.
INSTANTIATE_TEST_SUITE_P(Screens, GameScreenPictureTest, testing::Values(Size{720, 1280}, Size{1280, 720}), SizeName);

} // namespace
