/*
 * Checks the dialogs and the rate prompt without a desktop: a headless implementation is installed
 * behind the static NativeDialogs entry point and fed a list of button numbers. Show only queues a
 * dialog; its callback runs at MainThread::Pump, so each test shows, pumps and then compares.
 * Programs that would be started are recorded by a runner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/HeadlessNativeDialogs.h"
#include "engine/MainThread.h"
#include "engine/NativeDialogs.h"
#include "engine/ProcessLauncher.h"
#include "engine/RateDialog.h"

using namespace Engine;

namespace {

HeadlessNativeDialogs& InstallScripted(std::deque<int> script) {
    auto dialogs = std::make_unique<HeadlessNativeDialogs>();
    dialogs->Script = std::move(script);
    // Taken before the move empties the pointer; it stays valid only while these dialogs remain
    // installed.
    HeadlessNativeDialogs& installed = *dialogs;
    NativeDialogs::Install(std::move(dialogs));
    return installed;
}

} // namespace

TEST(NativeDialogsTest, HeadlessDialogsAnswerFromTheScriptOnALaterPumpThenAsDismissed) {
    HeadlessNativeDialogs& dialogs = InstallScripted({1});
    std::vector<int> answers;
    NativeDialogs::Current().Show({"Title", "Message", {"Yes", "No"}}, [&](int button) { answers.push_back(button); });
    NativeDialogs::Current().Show({"Again", "Message", {"Yes", "No"}}, [&](int button) { answers.push_back(button); });
    EXPECT_TRUE(answers.empty());
    MainThread::Pump();
    // The script holds one answer, so the second dialog gets Dismissed.
    EXPECT_EQ(answers, (std::vector<int>{1, NativeDialogs::Dismissed}));
    ASSERT_EQ(dialogs.Shown.size(), 2u);
    EXPECT_EQ(dialogs.Shown[0].Buttons, (std::vector<std::string>{"Yes", "No"}));
}

TEST(NativeDialogsTest, RateDialogMapsItsButtonsAndOpensTheStoreOnYes) {
    std::vector<std::vector<std::string>> started;
    ProcessLauncher::SetRunner([&](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return true;
    });
    // Buttons 0, 1 and 2 stand for Yes, Later and No, in label order; Dismissed must come back as
    // Closed.
    InstallScripted({0, 1, 2, NativeDialogs::Dismissed});
    std::vector<RateDialogResult> results;
    for (int i = 0; i < 4; ++i)
        ShowRateDialog({"Rate", "Enjoying it?", "Yes", "Later", "No", "https://store.example.com/app"},
                       [&](RateDialogResult result) { results.push_back(result); });
    MainThread::Pump();
    EXPECT_EQ(results, (std::vector<RateDialogResult>{RateDialogResult::Yes, RateDialogResult::Remind,
                                                      RateDialogResult::Declined, RateDialogResult::Closed}));
    // Four dialogs, one launch: the other three answers start nothing.
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", "https://store.example.com/app"}}));
}
