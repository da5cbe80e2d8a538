/*
 * Checks when the rating prompt appears: presets the stored count, calls ShowIfNeeded and compares
 * its result, the new count and the dialogs recorded by a headless implementation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/RateUsScript.h"
#include "engine/HeadlessNativeDialogs.h"
#include "engine/MainThread.h"
#include "gamedata/Preferences.h"

namespace {

using Solitaire::Persistence::Preferences;

// An unforced call at 2 stores 3 and shows nothing; at 3 it shows the prompt and stores -1, after
// which only a forced call shows it.
struct RateCase {
    int Stored;
    bool Forced;
    bool Shown;
    int StoredAfter;
};

class RateUsScriptTest : public testing::TestWithParam<RateCase> {
protected:
    RateUsScriptTest() {
        // Ownership moves into NativeDialogs, so the raw pointer is taken first; it serves until
        // the destructor installs null.
        auto installed = std::make_unique<Engine::HeadlessNativeDialogs>();
        dialogs = installed.get();
        Engine::NativeDialogs::Install(std::move(installed));
    }
    ~RateUsScriptTest() override { Engine::NativeDialogs::Install(nullptr); }

    Engine::HeadlessNativeDialogs* dialogs = nullptr;
};

TEST_P(RateUsScriptTest, UnforcedCallsCountUpToThePromptWhichShowsOnceAndForcedOnesAlwaysShow) {
    const RateCase& test = GetParam();
    Preferences::Instance().SetWinsSinceRateUsRequest(test.Stored);
    int completed = 0;
    EXPECT_EQ(RateUsScript::ShowIfNeeded([&] { ++completed; }, test.Forced), test.Shown);
    EXPECT_EQ(completed, test.Shown ? 1 : 0) << "completed at once, before the dialog is answered";
    EXPECT_EQ(Preferences::Instance().WinsSinceRateUsRequest(), test.StoredAfter);
    // The dialog reaches the recorder through the main thread's queue, so it must be pumped before
    // counting.
    Engine::MainThread::Pump();
    ASSERT_EQ(dialogs->Shown.size(), test.Shown ? 1u : 0u);
    if (test.Shown) {
        EXPECT_EQ(dialogs->Shown[0].Title, "Worth 5 stars?");
        EXPECT_EQ(dialogs->Shown[0].Message,
                  "If you like the game, please consider giving us a 5 star rating. Doing so would ensure other "
                  "players to discover and enjoy the game. Thank you!");
        EXPECT_EQ(dialogs->Shown[0].Buttons, (std::vector<std::string>{"Yes", "Maybe later", "No, thank you"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, RateUsScriptTest,
                         testing::Values(RateCase{1, false, false, 2}, RateCase{2, false, false, 3},
                                         RateCase{3, false, true, -1}, RateCase{-1, false, false, -1},
                                         RateCase{-1, true, true, -1}, RateCase{1, true, true, -1}));

TEST(RateUsScriptSequenceTest, FromAFreshInstallTheThirdUnforcedCallShowsThePromptAndNoLaterOne) {
    std::vector<bool> shown;
    // Sets no count itself and so needs the initial one; the pattern matches a start at 1: 2, 3,
    // prompt, then -1. The empty callback must be accepted.
    for (int call = 0; call < 5; ++call)
        shown.push_back(RateUsScript::ShowIfNeeded({}, false));
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false}));
}

} // namespace
