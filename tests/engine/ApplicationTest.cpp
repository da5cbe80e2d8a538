/*
 * Checks how start-up arguments and environment variables choose the folder for saved data, and
 * what happens on quitting. The tests call Init again with made-up command lines and read the
 * chosen path back from Application. That path is shared by the whole process, so a test reads the
 * current one before its first Init call and builds its expectations from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using Engine::Application;
namespace fs = std::filesystem;

namespace {

// Puts the program name in front, since the first entry of an argument list is the program itself.
// It also appears in the stored command line.
bool InitWith(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "solitaire");
    return Application::Init(static_cast<int>(arguments.size()), arguments.data());
}

} // namespace

TEST(ApplicationTest, DataFolderComesFromTheFirstSourceThatIsSet) {
    const fs::path root = Application::PersistentDataPath();
    const std::string flag = (root / "flag").string();
    const std::string env = (root / "env").string();
    const std::string xdg = (root / "xdg").string();
    const std::string home = (root / "home").string();
    struct Case {
        bool withFlag;
        std::optional<std::string> env;
        std::optional<std::string> xdg;
        fs::path expected;
    };
    // The order of preference is the option, SOLITAIRE_DATA_DIR, XDG_DATA_HOME, then HOME. An
    // empty variable counts as unset and a relative XDG_DATA_HOME is passed over. The option and
    // SOLITAIRE_DATA_DIR name the folder itself, while the other two get a subfolder.
    const Case cases[] = {
        {true, env, xdg, flag},
        {false, env, xdg, env},
        {false, std::nullopt, xdg, fs::path(xdg) / "solitaire"},
        {false, "", xdg, fs::path(xdg) / "solitaire"},
        {false, std::nullopt, std::nullopt, fs::path(home) / ".local/share/solitaire"},
        {false, std::nullopt, "relative/xdg", fs::path(home) / ".local/share/solitaire"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        const ScopedEnv envVariable("SOLITAIRE_DATA_DIR", c.env);
        const ScopedEnv xdgVariable("XDG_DATA_HOME", c.xdg);
        const ScopedEnv homeVariable("HOME", home);
        ASSERT_TRUE(c.withFlag ? InitWith({"--data-dir", flag.c_str()}) : InitWith({}));

        EXPECT_EQ(fs::path(Application::PersistentDataPath()), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST(ApplicationTest, DataDirOptionWithoutAFolderIsRefused) {
    // The value is absent, empty, or another option in its place. In the last case the option ends
    // the list after an unrelated argument.
    const std::vector<std::vector<const char*>> cases = {
        {"--data-dir"}, {"--data-dir", ""}, {"--data-dir", "--fullscreen"}, {"--other", "--data-dir"}};
    const std::string expected = Application::PersistentDataPath();
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        Engine::LogCapture log;
        EXPECT_FALSE(InitWith(arguments));
        EXPECT_TRUE(log.Contains("--data-dir needs a folder"));
        // A refused command line must leave the earlier folder in force.
        EXPECT_EQ(Application::PersistentDataPath(), expected);
    }
}

TEST(ApplicationTest, RelativeDataDirIsTakenFromTheStartingFolder) {
    const fs::path root = Application::PersistentDataPath();
    const fs::path previous = fs::current_path();
    fs::current_path(root);
    const bool accepted = InitWith({"--fullscreen", "--data-dir", "saves", "--seed", "5"});
    // The working folder is restored before the first assertion, because a failed ASSERT returns
    // at once and would leave it changed for later tests. The path must still name the folder
    // under root afterwards.
    fs::current_path(previous);

    ASSERT_TRUE(accepted);
    EXPECT_EQ(fs::path(Application::PersistentDataPath()), root / "saves");
    EXPECT_EQ(Application::CommandLineArgs(),
              (std::vector<std::string>{"solitaire", "--fullscreen", "--data-dir", "saves", "--seed", "5"}));
}

TEST(ApplicationTest, QuitWritesThePreferencesThenCallsTheHandler) {
    bool savedBeforeHandler = false;
    Engine::PlayerPrefs::SetInt("score", 10);
    Application::SetQuitHandler([&] {
        // Reloading replaces the values in memory with the stored ones, so reading 10 here shows
        // that Quit had saved before it called the handler.
        Engine::PlayerPrefs::Reload();
        savedBeforeHandler = Engine::PlayerPrefs::GetInt("score") == 10;
    });
    Application::Quit();
    // The handler refers to a local variable and must be removed before the test returns.
    Application::SetQuitHandler(nullptr);

    EXPECT_TRUE(savedBeforeHandler);
}
