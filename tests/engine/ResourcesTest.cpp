/*
 * Checks how an asset name without extension becomes a file and what a failed lookup returns and
 * logs. The fixture points the two folder variables at directories under its own root, and each
 * test writes its files with Put before it loads them by name. Failures come back as an empty
 * optional, so the tests also count log entries to see that each one is reported once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScopedEnv.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using Engine::Resources;
namespace fs = std::filesystem;

namespace {

// Assets and generated folders of the test's own, with a file outside them that a hostile name could reach.
class ResourcesTest : public testing::Test {
protected:
    // Members are initialised in the order of declaration: root must come first, as the asset path
    // and both variables are built from it.
    const fs::path root = Engine::Application::PersistentDataPath();
    const fs::path assets = root / "assets";
    const ScopedEnv assetsVariable{"SOLITAIRE_ASSETS_DIR", assets.string()};
    const ScopedEnv generatedVariable{"SOLITAIRE_GENERATED_ASSETS_DIR", (root / "generated").string()};

    // The path is relative to root, not to the assets folder, so a test can also place files in
    // the generated folder or outside both. Binary mode keeps newlines as written, and the
    // temporary stream closes at the end of the statement, before any load.
    void Put(const fs::path& relative, const std::string& text) const {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
};

} // namespace

TEST_F(ResourcesTest, NamesMapToJsonThenTextFiles) {
    Put("assets/RemoteConfig.json", R"({"key": 1})");
    Put("assets/Seeds.txt", "1 2 3\n");
    Put("assets/Both.json", "json");
    Put("assets/Both.txt", "text");
    Put("assets/Config/Ads.json", "{}");
    Put("assets/Ключ.txt", "ünïcode");

    EXPECT_EQ(Resources::LoadText("RemoteConfig"), R"({"key": 1})");
    EXPECT_EQ(Resources::LoadText("Seeds"), "1 2 3\n");
    EXPECT_EQ(Resources::LoadText("Both"), "json");
    EXPECT_EQ(Resources::LoadText("Config/Ads"), "{}");
    EXPECT_EQ(Resources::LoadText("Ключ"), "ünïcode");
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, so
    // this equals {"key": 1} and not an array.
    EXPECT_EQ(Resources::LoadJson("RemoteConfig"), nlohmann::json({{"key", 1}}));
}

TEST_F(ResourcesTest, GeneratedFolderIsSearchedAfterTheAssetsFolder) {
    // The name itself begins with "Generated/", hence the doubled folder on disk. Flip1 exists
    // only here, while the card back exists in both places and must come from assets.
    Put("generated/Generated/Sounds/Flip1.wav", "snap");
    Put("generated/Generated/Cards/CardBack_Blue.png", "generated back");
    Put("assets/Generated/Cards/CardBack_Blue.png", "shipped back");
    constexpr std::string_view sound[] = {".wav"};
    constexpr std::string_view picture[] = {".png"};

    EXPECT_EQ(Resources::LoadBytes("Generated/Sounds/Flip1", sound), "snap");
    EXPECT_EQ(Resources::LoadBytes("Generated/Cards/CardBack_Blue", picture), "shipped back");
}

TEST_F(ResourcesTest, MissingAssetGivesNoneWithOneWarning) {
    Put("assets/Folder/Inner.json", "{}");
    for (const char* name : {"GameServerConfig", "Folder", "RemoteConfig.json"}) {
        SCOPED_TRACE(name);
        Engine::LogCapture log;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt);
        EXPECT_EQ(Resources::LoadJson(name), std::nullopt);
        // One warning from LoadText and one from LoadJson; a missing asset is no error.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    }
}

TEST_F(ResourcesTest, HostileNamesAreRefused) {
    // Lies beside the assets folder, so "../Secret" and the absolute name below lead to a real
    // file once ".txt" is added. A missing file therefore cannot explain why they give nothing.
    Put("Secret.txt", "outside");
    Put("assets/Inner/Secret.txt", "inside");
    Put("generated/Inner/Generated.txt", "generated");
    const std::string names[] = {"",
                                 "../Secret",
                                 "Inner/../../Secret",
                                 "Inner/./Secret",
                                 "../generated/Inner/Generated",
                                 "Inner//Secret",
                                 "Inner/",
                                 (root / "Secret").string(),
                                 "Inner\\Secret",
                                 std::string("Inner/Secret\0.json", 18),
                                 ".."};
    // The name with the embedded null needs its explicit length: 12 characters, the null and 5
    // more make 18. Built from the literal alone it would end at "Inner/Secret", which is a valid
    // name.
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Engine::LogCapture log;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    }
    EXPECT_EQ(Resources::LoadText("Inner/Secret"), "inside");
    EXPECT_EQ(Resources::LoadText("Inner/Generated"), "generated");
}

TEST_F(ResourcesTest, JsonAssetThatDoesNotParseIsLogged) {
    Put("assets/Broken.json", "{oops");
    Engine::LogCapture log;
    EXPECT_EQ(Resources::LoadJson("Broken"), std::nullopt);
    EXPECT_TRUE(log.Contains("Broken"));
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(ResourcesFolderTest, WithoutTheVariableTheShippedFolderIsUsed) {
    const ScopedEnv unset("SOLITAIRE_ASSETS_DIR", std::nullopt);
    EXPECT_TRUE(fs::exists(Resources::AssetsPath() / "README.md"));
}
