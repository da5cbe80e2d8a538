/*
 * Draws the win, daily win, new-game, statistics and force-update screens over a dealt game and
 * checks the shots by counting pixels of an expected colour inside boxes. Covers asks that a plain
 * area is filled, while a minimum from CountPixels asks that text is present without fixing its
 * glyphs. InPanel turns panel units into screen positions, so one set of numbers serves both
 * orientations. The numbers mirror the layouts of the screens, and a layout change has to be
 * repeated here.
 */
#include "ShellShots.h"

#include <functional>
#include <memory>
#include <string>

#include "app/DailyChallengeWinScreen.h"
#include "app/ForceUpdatePopup.h"
#include "app/GameOptionsScript.h"
#include "app/SolitaireApplication.h"
#include "app/StatsScreen.h"
#include "app/WinScreen.h"
#include "engine/Localization.h"
#include "gamedata/Preferences.h"
#include "records/Connection.h"
#include "ui/NavigationScreen.h"

namespace {

using Engine::Color32;
using Solitaire::Persistence::Preferences;

// Asks less of blue than of red, so a warm off-white passes as well as pure white.
bool Light(Color32 pixel) { return pixel.R > 230 && pixel.G > 225 && pixel.B > 215; }
bool DarkText(Color32 pixel) { return pixel.R < 110 && pixel.G < 110 && pixel.B < 110; }
bool White(Color32 pixel) { return pixel.R > 220 && pixel.G > 220 && pixel.B > 220; }
// The flat fills are matched by nearness to one colour; the text tests above use plain bounds
// instead.
bool Blue(Color32 pixel) { return IsNear(pixel, {33, 120, 204, 255}); }
bool Grey(Color32 pixel) { return IsNear(pixel, {133, 140, 148, 255}); }
bool Gold(Color32 pixel) { return IsNear(pixel, {250, 189, 46, 255}); }
bool Red(Color32 pixel) { return IsNear(pixel, {204, 69, 56, 255}); }

// The screens of the results over the dealt game, upright and sideways (the canvas scale is 1 on both), in
// English and in Japanese.
class ResultsScreensPictureTest : public ShellShots {
protected:
    ResultsScreensPictureTest() {
        // Dropped here and again in the destructor, so no connection is carried from one test into
        // the next.
        Solitaire::Persistence::SQLite::Connection::DestroyInstance();
        // Without the timer the win screen hides its time row, and the checks of three rows would
        // fail.
        Preferences::Instance().SetEnableTimer(true);
        SolitaireApplication::Instance()->CheckSessionAndStartGame();
        Run("wait 60\n");
    }
    ~ResultsScreensPictureTest() override { Solitaire::Persistence::SQLite::Connection::DestroyInstance(); }

    bool Upright() const { return Height() > Width(); }
    static Velmora::UI::NavigationScreen& Navigation() { return *SolitaireApplication::Instance()->Navigation; }

    // A box given in canvas units from the top-left corner of a panel of that size in the middle of the screen,
    // shrunk by scale about the middle.
    Box InPanel(int width, int height, Box box, float scale = 1) const {
        // Measures from the middle. On a 720 wide screen, x = 10 of a 600 wide panel gives 360 -
        // 290 = 70; on a 1280 wide one at scale 0.85 it gives 640 - 246 = 394, the cast dropping
        // the fraction.
        const auto x = [&](int units) { return Width() / 2 + static_cast<int>(scale * (units - width / 2.0f)); };
        const auto y = [&](int units) { return Height() / 2 + static_cast<int>(scale * (units - height / 2.0f)); };
        return {x(box.Left), y(box.Top), x(box.Right), y(box.Bottom)};
    }

    // True when more than nine tenths of the box pass. A box of 580 by 18 has 10440 pixels and
    // needs more than 9396. An empty box fails, since 0 is not greater than 0.
    template <class Test>
    static bool Covers(const Engine::Image& frame, const Box& box, Test test) {
        return CountPixels(frame, box, test) > (box.Right - box.Left) * (box.Bottom - box.Top) * 9 / 10;
    }

    void OpenWin(bool daily) {
        auto intent = std::make_shared<WinScreenIntent>();
        intent->Game.Kind = "Solitaire";
        intent->Game.Won = true;
        intent->Game.Score = 1250;
        // Seconds: 105 minutes and 7 seconds, which puts three digits into the minutes.
        intent->Game.Duration = 6307;
        intent->Game.Moves = 87;
        // The daily screen takes its date from this status, not from the intent, so it is set
        // before the push.
        Preferences::Instance().SetStatus("02/14/24", Preferences::GameType::DailyChallenge);
        if (daily)
            Navigation().Push<DailyChallengeWinScreen>(intent);
        else
            Navigation().Push<WinScreen>(intent);
    }

    // The intent carries both templates; the stored GameUi decides between them, so it must be set
    // before the dialog opens.
    void OpenOptions(int gameUi) {
        Preferences::Instance().SetGameUi(gameUi);
        auto intent = std::make_shared<GameOptionsScriptIntent>();
        intent->newGamePopupStandard = GameOptionsScript::StandardTemplate;
        intent->newGamePopupMinimalistic = GameOptionsScript::MinimalisticTemplate;
        Navigation().Push<GameOptionsScript>(intent);
    }

    // The win panel's parts; turned sideways the panel is drawn at 85 %.
    void ExpectWinPanel(const Engine::Image& frame, int height, int tableTop) const {
        // The daily panel's 736 units would not fit a height of 720; at 0.85 they take about 626.
        const float scale = Upright() ? 1 : 0.85f;
        const auto box = [&](Box part) { return InPanel(600, height, part, scale); };
        EXPECT_TRUE(Covers(frame, box({10, 10, 590, 28}), Light)) << "the light panel";
        EXPECT_LT(frame.GetPixel(5, 5).G, 60) << "the table is dimmed";
        EXPECT_GT(CountPixels(frame, box({40, 30, 560, 100}), DarkText), 600) << "the title";
        // Rows start 50 below the table's top and are 86 apart: with a top of 123 they begin at
        // 173, 259 and 345.
        for (int row = 0; row < 3; ++row) {
            const int top = tableTop + 50 + row * 86;
            EXPECT_GT(CountPixels(frame, box({43, top + 10, 200, top + 76}), DarkText), 100) << "caption " << row;
            EXPECT_GT(CountPixels(frame, box({230, top + 10, 390, top + 76}), DarkText), 300) << "figure " << row;
            // All three badges are expected because no earlier win is stored here and the score is
            // above 0.
            EXPECT_TRUE(Covers(frame, box({407, top + 20, 411, top + 66}), Gold)) << "new-best badge " << row;
        }
        // Above its caption, which may span the whole button.
        EXPECT_TRUE(Covers(frame, box({48, height - 134, 278, height - 118}), Blue)) << "the first button";
        EXPECT_TRUE(Covers(frame, box({522, height - 134, 552, height - 50}), Grey)) << "the second button";
        EXPECT_GT(CountPixels(frame, box({43, height - 139, 283, height - 43}), White), 400) << "its caption";
    }
};

TEST_P(ResultsScreensPictureTest, TheWinScreenShowsTheFiguresWithNewBestBadgesAndTwoButtons) {
    OpenWin(false);
    ExpectWinPanel(Shot("wait 30\n"), 640, 123);
}

TEST_P(ResultsScreensPictureTest, TheDailyWinScreenAddsTheDateAndTheMonthsCountAboveTheFigures) {
    OpenWin(true);
    const Engine::Image frame = Shot("wait 30\n");
    // The date and the count make the panel 96 taller and push the table down by the same amount:
    // 640 becomes 736, 123 becomes 219.
    ExpectWinPanel(frame, 736, 219);
    const float scale = Upright() ? 1 : 0.85f;
    EXPECT_GT(CountPixels(frame, InPanel(600, 736, {40, 107, 560, 151}, scale), Blue), 300) << "the date";
    EXPECT_GT(CountPixels(frame, InPanel(600, 736, {40, 155, 560, 199}, scale), DarkText), 300) << "the count";
}

TEST_P(ResultsScreensPictureTest, TheStandardDialogStacksItsFiveChoicesUnderTheTitle) {
    OpenOptions(0);
    const Engine::Image frame = Shot("wait 30\n");
    EXPECT_GT(CountPixels(frame, InPanel(560, 640, {40, 31, 520, 101}), DarkText), 500) << "the title";
    // Buttons are 80 high and 96 apart, with tops from 129 to 513. The fill is checked in a strip
    // left of the caption, so white letters cannot spoil it; the last button is the grey one.
    for (int i = 0; i < 5; ++i) {
        const int top = 129 + i * 96;
        EXPECT_TRUE(Covers(frame, InPanel(560, 640, {46, top + 4, 70, top + 76}), i < 4 ? Blue : Grey)) << i;
        EXPECT_GT(CountPixels(frame, InPanel(560, 640, {70, top, 490, top + 80}), White), 400) << "caption " << i;
    }
}

TEST_P(ResultsScreensPictureTest, TheMinimalisticDialogIsASheetOfRowsAlongTheBottom) {
    OpenOptions(1);
    const Engine::Image frame = Shot("wait 30\n");
    // The sheet is 720 wide: it starts at 0 on the upright screen and at 280 sideways.
    const int left = Width() / 2 - 360;
    for (int i = 0; i < 5; ++i) {
        // Five rows of 96 fill the lowest 480 pixels; at a height of 1280 the first spans 800 to
        // 896 and the last ends at the screen's edge.
        const Box row{left, Height() - 480 + i * 96, left + 720, Height() - 384 + i * 96};
        EXPECT_TRUE(Covers(frame, {row.Left + 4, row.Top + 6, row.Left + 40, row.Bottom - 6}, Light)) << i;
        const auto text = i < 4 ? Blue : DarkText;
        EXPECT_GT(CountPixels(frame, row, text), 300) << "the caption of row " << i;
    }
    EXPECT_LT(frame.GetPixel(Width() / 2, Height() - 500).G, 80) << "the dimmed game above the sheet";
}

TEST_P(ResultsScreensPictureTest, TheStatisticsShowTheChosenTabTheFiguresAndTheReset) {
    Navigation().Push<StatsScreen>();
    const Engine::Image frame = Shot("wait 30\n");
    // The panel is 640 wide and keeps 32 from the top and bottom of the screen; the boxes below
    // count from 3 further in. Its height follows the screen, so the lower parts are measured from
    // bottom.
    const int left = Width() / 2 - 320 + 3;
    const int top = 32 + 3;
    const int bottom = Height() - 32 - 3;
    EXPECT_GT(CountPixels(frame, {left + 100, top + 20, left + 534, top + 84}, DarkText), 500) << "the title";
    EXPECT_TRUE(Covers(frame, {left + 36, top + 104, left + 60, top + 160}, Blue)) << "the chosen tab";
    EXPECT_TRUE(Covers(frame, {left + 580, top + 104, left + 600, top + 160}, [](Color32 pixel) {
        return IsNear(pixel, {219, 217, 209, 255});
    })) << "the other tab";
    // This box grows with the screen, from 215 to 561 at a height of 720 and to 1121 at 1280; the
    // minimum has to hold for the shorter one.
    EXPECT_GT(CountPixels(frame, {left + 32, top + 180, left + 300, bottom - 124}, DarkText), 2000) << "captions";
    EXPECT_TRUE(Covers(frame, {Width() / 2 - 186, bottom - 104, Width() / 2 - 160, bottom - 32}, Red)) << "reset";
}

TEST_P(ResultsScreensPictureTest, TheForceUpdatePopupHasItsMessageAndOneButton) {
    Navigation().Push<ForceUpdatePopup>();
    const Engine::Image frame = Shot("wait 30\n");
    EXPECT_GT(CountPixels(frame, InPanel(600, 420, {40, 30, 560, 110}), DarkText), 500) << "the title";
    EXPECT_GT(CountPixels(frame, InPanel(600, 420, {40, 115, 560, 245}), DarkText), 500) << "the message";
    EXPECT_TRUE(Covers(frame, InPanel(600, 420, {155, 285, 175, 375}), Blue)) << "the button";
    // The area left of the button must show the bare panel; a second button beside it would cover
    // this.
    EXPECT_TRUE(Covers(frame, InPanel(600, 420, {50, 290, 140, 370}), Light)) << "one button, in the middle";
}

TEST_P(ResultsScreensPictureTest, InJapaneseEveryScreenShowsItsTitle) {
    Engine::LocalizationManager::SetCurrentLanguageCode("ja");
    const std::pair<const char*, std::function<void()>> screens[] = {
        {"win", [this] { OpenWin(false); }},
        {"daily-win", [this] { OpenWin(true); }},
        {"dialog", [this] { OpenOptions(0); }},
        {"stats", [] { Navigation().Push<StatsScreen>(); }},
        {"force-update", [] { Navigation().Push<ForceUpdatePopup>(); }},
    };
    for (const auto& [name, open] : screens) {
        open();
        // The size is part of the name, so the upright and the sideways run do not overwrite each
        // other's pictures.
        const std::string path = fmt::format("{}-ja-{}.png", name, SizeName({GetParam(), 0}));
        Run("wait 30\nshot " + (std::filesystem::current_path() / path).string() + "\n");
        const std::optional<Engine::Image> frame = Engine::Image::Load(path);
        ASSERT_TRUE(frame);
        // A wide box over the upper half, since the five screens place their titles at different
        // heights.
        const Box title{Width() / 2 - 200, 0, Width() / 2 + 200, Height() / 2};
        EXPECT_GT(CountPixels(*frame, title, DarkText), 500) << name;
        // Clears the screen before the next one opens, or its dark text could be counted for the
        // following title.
        Navigation().PopToRoot(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultsScreensPictureTest, testing::Values(Size{720, 1280}, Size{1280, 720}),
                         SizeName);

} // namespace
