/*
 * Renders the settings, how-to-play and picker screens upright (720 x 1280) and sideways (1280 x
 * 720) and judges the frames by counting pixels of a colour class inside a box. The boxes are
 * measured from the panel's edges, so the same checks serve both shapes, and most limits are loose
 * lower bounds that tolerate small changes in glyphs or antialiasing. A test opens a screen, takes
 * a frame with Shot after a short wait, and hands it to the shared panel and button checks before
 * its own counts. Tests that loop leave the screen and wait before opening the next one.
 */
#include "SettingsScreens.h"

#include <string>

#include "app/CardDesignPickerPanel.h"
#include "app/LanguagePickerPopup.h"
#include "app/TableDesignPickerPopup.h"
#include "app/TutorialScript.h"
#include "engine/Localization.h"

namespace {

using Engine::Color32;

// The colour of switches that are on, of buttons and of the current option's frame. Green is
// bounded on both sides, which keeps cyan and pure blue out.
bool Blue(Color32 pixel) { return pixel.B > 170 && pixel.R < 60 && pixel.G > 90 && pixel.G < 150; }
bool Light(Color32 pixel) { return pixel.R > 235 && pixel.G > 235 && pixel.B > 225; }
// Darkness by the sum of the channels: a grey of 80 counts (240), a grey of 84 does not (252).
bool Ink(Color32 pixel) { return pixel.R + pixel.G + pixel.B < 250; }
bool PanelFill(Color32 pixel) { return IsNear(pixel, {247, 245, 237, 255}); }
// Stricter in blue than Light: the panel's fill, with blue 237, is Light but not White, so white
// captions can be counted without the panel around them.
bool White(Color32 pixel) { return pixel.R > 240 && pixel.G > 240 && pixel.B > 240; }

// The canvas scale is 1 on both screens: the settings and how-to-play panels are 680 wide over the whole height,
// the pickers 680 x 640 in the middle, each with its title at the top.
class SettingsPictureTest : public SettingsScreens {
protected:
    // Upright this is x 20 to 700 and y 20 to 1260, sideways x 300 to 980 and y 20 to 700.
    Box TallPanel() const { return {Width() / 2 - 340, 20, Width() / 2 + 340, Height() - 20}; }
    Box PickerPanel() const { return {Width() / 2 - 340, Height() / 2 - 320, Width() / 2 + 340, Height() / 2 + 320}; }
    static Box Title(const Box& panel) {
        return {panel.CenterX() - 160, panel.Top + 10, panel.CenterX() + 160, panel.Top + 96};
    }
    // Under the title and above the Done or OK button.
    static Box Body(const Box& panel) { return {panel.Left + 8, panel.Top + 100, panel.Right - 8, panel.Bottom - 110}; }
    // Starts 95 above the panel's bottom, while Body ends 110 above it, so the button's blue and
    // white never enter a count over the body.
    static Box BottomButton(const Box& panel) {
        return {panel.CenterX() - 120, panel.Bottom - 95, panel.CenterX() + 120, panel.Bottom - 15};
    }
    static int Area(const Box& box) { return (box.Right - box.Left) * (box.Bottom - box.Top); }

    // A dimmed table beside the panel, the panel light with its title's text.
    void ExpectPanel(const Engine::Image& frame, const Box& panel) const {
        // x = 5 lies left of the panel in both shapes, whose left edge is at 20 or 300.
        EXPECT_LT(frame.GetPixel(5, Height() / 2).G, 60) << "the table is dimmed";
        EXPECT_TRUE(Light(frame.GetPixel(panel.Left + 8, panel.Top + 8))) << "the panel's corner";
        EXPECT_GT(CountPixels(frame, Title(panel), Ink), 250) << "the title";
    }
    void ExpectBlueButtonWithText(const Engine::Image& frame, const Box& button) const {
        // More than half the box must be blue, which leaves room for the caption and rounded
        // corners: 9600 of 19200 pixels for a BottomButton.
        EXPECT_GT(CountPixels(frame, button, Blue), Area(button) / 2);
        EXPECT_GT(CountPixels(frame, button, White), 100) << "its caption";
    }
};

TEST_P(SettingsPictureTest, TheSettingsShowTheirHeaderAndRowsWithTheSwitchesThatAreOnInBlue) {
    // The language is set before Open, and the screen is popped at the end of each round, so each
    // language gets a newly opened screen.
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        Engine::LocalizationManager::SetCurrentLanguageCode(language);
        Open();
        const Engine::Image frame = Shot("wait 2\n", std::string("-") + language);
        const Box panel = TallPanel();
        ExpectPanel(frame, panel);
        ExpectBlueButtonWithText(frame, {panel.Right - 189, panel.Top + 19, panel.Right - 19, panel.Top + 83});
        // Upright the first eight switches show, four of them on; sideways the first six, two on.
        const Box switches{panel.Right - 127, panel.Top + 160, panel.Right - 31, panel.Bottom};
        // A third of each lit switch's 96 x 48 must be blue: 4 * 4608 / 3 = 6144 upright, 3072
        // sideways. The column starts 160 below the panel's top, clear of the blue header button
        // that ends at 83.
        const int switchArea = 96 * 48;
        EXPECT_GT(CountPixels(frame, switches, Blue), (Height() > Width() ? 4 : 2) * switchArea / 3);
        const Box captions{panel.Left + 31, panel.Top + 160, panel.Left + 331, panel.Bottom};
        EXPECT_GT(CountPixels(frame, captions, Ink), 3000) << "the rows' captions";
        Navigation().Pop(false);
        Play("wait 2\n");
    }
}

TEST_P(SettingsPictureTest, AtTheEndOfTheListTheLooksRowsShowTheirPreviewsAndTheLinksTheirCaptions) {
    Open();
    // Each drag runs up the screen, 1160 pixels upright and 600 sideways, and three together reach
    // the end of the list. Its x is left of the switch column, so no slider is caught.
    const std::string drag = fmt::format("drag {0} {1} {0} {2} 10\nwait 2\n", Width() / 2 - 100, Height() - 60, 60);
    const Engine::Image frame = Shot(drag + drag + drag);
    const Box panel = TallPanel();
    const Box captions{panel.Left + 31, panel.Top + 100, panel.Left + 331, panel.Bottom};
    EXPECT_GT(CountPixels(frame, captions, Ink), 3000);
    if (Height() < Width())
        return;
    // The card back and the table upright (the front is mostly white cards): pictures that are neither panel nor
    // row.
    const Box previews{panel.Right - 220, panel.Top + 100, panel.Right - 20, panel.Bottom - 700};
    // Leaves out caption text and white card faces as well as the panel, so what is counted is
    // coloured artwork.
    const auto picture = [](Color32 pixel) { return !White(pixel) && !PanelFill(pixel) && !Ink(pixel); };
    EXPECT_GT(CountPixels(frame, previews, picture), 80 * 110 + 150 * 100 * 3 / 4);
}

TEST_P(SettingsPictureTest, HowToPlayShowsTheRulesAndOk) {
    Play("wait 1\n");
    Navigation().Push<TutorialScript>();
    const Engine::Image frame = Shot("wait 2\n");
    const Box panel = TallPanel();
    ExpectPanel(frame, panel);
    // One pixel in forty: about 17000 upright, where the body is 664 x 1030.
    EXPECT_GT(CountPixels(frame, Body(panel), Ink), Area(Body(panel)) / 40) << "paragraphs of text";
    ExpectBlueButtonWithText(frame, BottomButton(panel));
}

// One picker to open and the least its frame must show. Show is a plain function pointer, so the
// lambdas assigned to it can capture nothing.
struct PickerShot {
    const char* Name;
    void (*Show)(SettingsScreen&);
    // Pixels of option tiles and of the current option's blue frame, at least.
    int Tiles;
    // The outline of one tile, 3 pixels thick: a 190 x 132 table tile gives 2 * (190 + 132) * 3 =
    // 1932.
    int Marked;
};

// A suite of its own that shares the helpers. The tests of SettingsPictureTest are not run again
// for it, and it needs its own instantiation below.
class PickerPictureTest : public SettingsPictureTest {};

TEST_P(PickerPictureTest, EachPickerListsItsOptionsOverTheSettingsWithTheCurrentOneFramedInBlue) {
    const PickerShot shots[] = {
        {"table", [](SettingsScreen& s) { s.ShowTableDesignPanel("TableBackground_Blue", {}); }, 6 * 150 * 100,
         2 * (190 + 132) * 3},
        {"cards", [](SettingsScreen& s) { s.ShowCardDesignPanel("CardFront_Classic", "CardBack_Red", true, {}); },
         5 * 90 * 130, 2 * (112 + 156) * 3},
        {"language", [](SettingsScreen& s) { s.ShowLanguagePanel("de", {}); }, 9 * 250 * 50, 2 * (300 + 72) * 3},
    };
    for (const PickerShot& shot : shots) {
        SCOPED_TRACE(shot.Name);
        shot.Show(Open());
        const Engine::Image frame = Shot("wait 2\n", std::string("-") + shot.Name);
        const Box panel = PickerPanel();
        ExpectPanel(frame, panel);
        const Box body = Body(panel);
        // Tiles differ in colour, so they are counted as everything in the body that is not panel
        // fill.
        EXPECT_GT(Area(body) - CountPixels(frame, body, PanelFill), shot.Tiles) << "the option tiles";
        EXPECT_GT(CountPixels(frame, body, Blue), shot.Marked) << "the current option's frame";
        ExpectBlueButtonWithText(frame, BottomButton(panel));
        // Takes the picker and the settings under it off together; a single Pop would leave the
        // settings for the next Open to stack upon.
        Navigation().PopToRoot(false);
        Play("wait 2\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsPictureTest, testing::Values(Size{720, 1280}, Size{1280, 720}), SizeName);
INSTANTIATE_TEST_SUITE_P(Screens, PickerPictureTest, testing::Values(Size{720, 1280}, Size{1280, 720}), SizeName);

} // namespace
