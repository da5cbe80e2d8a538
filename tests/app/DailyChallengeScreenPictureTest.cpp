/*
 * Pictures the daily calendar for one fixed month and checks its parts by counting pixels of a
 * colour inside boxes. The helpers compute the boxes from the panel's size and the screen's size,
 * and ShotOfJanuary sets the date, writes the records and opens the calendar before the picture is
 * taken. Since the panel has the same scale in both orientations, only its top-left corner moves:
 * 40, 290 upright and 320, 10 sideways.
 */
#include "DailyCalendar.h"

#include "engine/Localization.h"

namespace {

using Engine::Color32;

bool PanelLight(Color32 pixel) { return pixel.R > 235 && pixel.G > 230 && pixel.B > 220; }
bool DarkText(Color32 pixel) { return pixel.R + pixel.G + pixel.B < 200; }
// The upper limit on red keeps the light panel out, and red and blue less than 12 apart keep out
// the green and blue marks.
bool GreyText(Color32 pixel) { return pixel.R > 150 && pixel.R < 225 && std::abs(pixel.R - pixel.B) < 12; }
bool SolvedGreen(Color32 pixel) { return pixel.G > 200 && pixel.G > pixel.R + 20 && pixel.G > pixel.B + 30; }
bool Blue(Color32 pixel) { return pixel.B > 170 && pixel.B > pixel.R + 100; }
bool White(Color32 pixel) { return pixel.R > 230 && pixel.G > 230 && pixel.B > 230; }

// The calendar on 20 January 2026 (a Tuesday; the month starts on a Thursday) with the 3rd and the 7th solved, in
// the middle of the screen at canvas scale 1 upright and sideways.
class DailyChallengeScreenPictureTest : public DailyCalendar {
protected:
    static constexpr int PanelWidth = 640;
    static constexpr int PanelHeight = 700;
    static constexpr int CellWidth = 80;
    static constexpr int CellHeight = 58;

    int PanelLeft() const { return (Width() - PanelWidth) / 2; }
    int PanelTop() const { return (Height() - PanelHeight) / 2; }
    Box Panel() const {
        return {PanelLeft() + 4, PanelTop() + 4, PanelLeft() + PanelWidth - 4, PanelTop() + PanelHeight - 4};
    }
    Box Month() const { return {Width() / 2 - 200, PanelTop() + 24, Width() / 2 + 200, PanelTop() + 92}; }
    // Cells run row by row, seven to a row, from index 0. Day 20 of January 2026 has index 23,
    // which is column 2 and row 3; upright its left edge is 40 + 40 + 160 = 240 and its top 290 +
    // 187 + 174 = 651.
    Box Cell(int index) const {
        const int left = PanelLeft() + 40 + index % 7 * CellWidth;
        const int top = PanelTop() + 3 + 184 + index / 7 * CellHeight;
        return {left, top, left + CellWidth, top + CellHeight};
    }
    static Box Inside(const Box& box, int inset) {
        return {box.Left + inset, box.Top + inset, box.Right - inset, box.Bottom - inset};
    }
    Box Weekdays() const {
        return {PanelLeft() + 40, PanelTop() + 3 + 144, PanelLeft() + 40 + 7 * CellWidth, PanelTop() + 3 + 180};
    }
    Box Play() const {
        const int right = PanelLeft() + PanelWidth - 3 - 40;
        const int bottom = PanelTop() + PanelHeight - 3 - 40;
        return {right - 240, bottom - 88, right, bottom};
    }
    Box Back() const {
        const int left = PanelLeft() + 3 + 40;
        const int bottom = PanelTop() + PanelHeight - 3 - 40;
        return {left, bottom - 88, left + 240, bottom};
    }

    Engine::Image ShotOfJanuary() {
        // The date comes first because Challenge stamps the finished games with the clock and the
        // calendar opens on today. The records are written before Open, so that the calendar finds
        // them when it fills its month; day 9 is a finished but lost game.
        SetToday(2026, 1, 20);
        Challenge(Day(2026, 1, 3), 31, true);
        Challenge(Day(2026, 1, 7), 32, true);
        Challenge(Day(2026, 1, 9), 33, false);
        Open();
        return Shot("wait 2\n");
    }
};

TEST_P(DailyChallengeScreenPictureTest, TheMonthReadsOnTheLightPanelOverTheDimmedGame) {
    const Engine::Image frame = ShotOfJanuary();
    const Box panel = Panel();
    EXPECT_GT(CountPixels(frame, panel, PanelLight), (panel.Right - panel.Left) * (panel.Bottom - panel.Top) / 2);
    EXPECT_GT(CountPixels(frame, Month(), DarkText), 600) << "the month and year";
    // A point outside the panel in both sizes: x is 22 upright and 162 sideways, while the panel
    // begins at 40 and 320.
    const Color32 dimmed = frame.GetPixel(PanelLeft() / 2 + 2, 4);
    EXPECT_LT(dimmed.R + dimmed.G + dimmed.B, 200) << "the backdrop dims the game";
}

TEST_P(DailyChallengeScreenPictureTest, SolvedDaysAreGreenTodayIsFramedAndLaterDaysGrey) {
    const Engine::Image frame = ShotOfJanuary();
    // January 2026 starts in the fifth column.
    for (const int solvedDay : {3, 7})
        EXPECT_GT(CountPixels(frame, Cell(solvedDay + 3), SolvedGreen), 1500) << "day " << solvedDay;
    EXPECT_LT(CountPixels(frame, Cell(9 + 3), SolvedGreen), 10) << "the lost day 9";
    const Box today = Cell(20 + 3);
    EXPECT_GT(CountPixels(frame, today, Blue), 400) << "the selection frame";
    // The inset of 12 cuts off the selection frame and leaves 56 by 34 pixels round the number.
    EXPECT_GT(CountPixels(frame, Inside(today, 12), DarkText), 40) << "today's number";
    EXPECT_GT(CountPixels(frame, Inside(Cell(25 + 3), 12), GreyText), 40) << "a later day";
    EXPECT_EQ(CountPixels(frame, Inside(Cell(25 + 3), 12), DarkText), 0) << "a later day is not dark";
    EXPECT_EQ(CountPixels(frame, Inside(Cell(0), 4), DarkText), 0) << "the empty first cell";
}

TEST_P(DailyChallengeScreenPictureTest, ThePlayAndBackButtonsCarryTheirWhiteCaptions) {
    const Engine::Image frame = ShotOfJanuary();
    EXPECT_GT(CountPixels(frame, Play(), Blue), 240 * 88 / 2);
    EXPECT_GT(CountPixels(frame, Inside(Play(), 8), White), 150);
    EXPECT_GT(CountPixels(frame, Inside(Back(), 8), White), 150);
}

// The glyphs the main font lacks come from the fallback font. A missing glyph draws as the same empty box whatever
// the character, so the seven weekday headings would look alike.
TEST_P(DailyChallengeScreenPictureTest, InJapaneseEveryWeekdayHeadingShowsItsOwnGlyph) {
    // Set before the calendar opens, so that its texts are made in Japanese.
    Engine::LocalizationManager::SetCurrentLanguageCode("ja");
    const Engine::Image frame = ShotOfJanuary();
    EXPECT_GT(CountPixels(frame, Month(), DarkText), 400) << "1月 2026";
    const Box weekdays = Weekdays();
    // Compares two columns at equal offsets from their left edges. Two identical boxes would
    // differ in no pixel, so the demand below for more than 30 between neighbours catches missing
    // glyphs.
    const auto differingPixels = [&](int first, int second) {
        int count = 0;
        for (int y = weekdays.Top; y < weekdays.Bottom; ++y)
            for (int x = 0; x < CellWidth; ++x)
                count += !IsNear(frame.GetPixel(weekdays.Left + first * CellWidth + x, y),
                                 frame.GetPixel(weekdays.Left + second * CellWidth + x, y));
        return count;
    };
    for (int column = 1; column < 7; ++column)
        EXPECT_GT(differingPixels(column - 1, column), 30) << "weekday " << column;
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyChallengeScreenPictureTest, testing::Values(Size{720, 1280}, Size{1280, 720}),
                         SizeName);

} // namespace
