/*
 * Checks which source wins when a RemoteConfig answers a getter: the fetched settings, the copy
 * cached on disk, the defaults resource or the caller's own default. A test hands it JSON through
 * NewValuesFetched and then looks at the values, the Updated and Fetched signals, the fetching
 * task and the recorded analytics events. The cache file and the assets folder exist apart from
 * the object, so tests that plant a cache or replace the defaults do so before constructing one.
 */
#include <gtest/gtest.h>

#include "RecordingAnalytics.h"
#include "ScopedEnv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "lib/Sha256.h"
#include "platform/analytics/Analytics.h"
#include "platform/config/RemoteConfig.h"
#include "platform/core/SDKCore.h"
#include "platform/storage/SimpleStorage.h"

namespace Velmora {
namespace {

class RemoteConfigTest : public testing::Test {
protected:
    // TearDown runs before the members are destroyed, so the SDK is cleaned up while the recorder
    // and the assets override still exist.
    void TearDown() override { SDKCore::UnitTestCleanup(); }

    // Points the assets folder at one of the test's own, holding the given defaults resource or none.
    void WithDefaultsResource(std::optional<std::string> text) {
        const std::filesystem::path folder =
            std::filesystem::path(Engine::Application::PersistentDataPath()) / "test-assets";
        std::filesystem::create_directories(folder);
        if (text)
            std::ofstream(folder / "RemoteConfig.json") << *text;
        // Later tests read the shipped defaults again, also when the folder came from no variable.
        assetsFolder.emplace("SOLITAIRE_ASSETS_DIR", folder.string());
    }

    static std::filesystem::path CacheFile() {
        return SimpleStorage::Instance().FilePathForKey(std::string(RemoteConfig::SimpleStorageKey));
    }

    const RecordingAnalytics analytics;
    const std::vector<Event>& events = analytics.Events();
    std::optional<ScopedEnv> assetsFolder;
};

TEST_F(RemoteConfigTest, FetchedValueIsUsedAndCachedForTheNextStart) {
    WithDefaultsResource(std::nullopt);
    {
        // The scope ends this object before nextStart is built, so the 5000 read there can come
        // only from the cache file.
        RemoteConfig config(SDKCore::Analytics);
        EXPECT_EQ(config.GetIntWithExplicitDefaultValue("analytics_batching_delay", 15000), 15000);
        config.NewValuesFetched(Lib::Json{{"analytics_batching_delay", 5000}});
        EXPECT_EQ(config.GetIntWithExplicitDefaultValue("analytics_batching_delay", 15000), 5000);
    }
    RemoteConfig nextStart(SDKCore::Analytics);
    EXPECT_EQ(nextStart.GetIntWithExplicitDefaultValue("analytics_batching_delay", 15000), 5000);
    EXPECT_FALSE(nextStart.FetchingTask().IsCompleted());
}

TEST_F(RemoteConfigTest, DeeplyNestedCacheIsIgnoredAndOutOfRangeNumbersGiveTheDefault) {
    WithDefaultsResource(std::nullopt);
    std::filesystem::create_directories(CacheFile().parent_path());
    // Writes well-formed JSON in which "a" holds 102,400 nested arrays (100 * 1024), so depth and
    // not syntax is what the loader has to cope with.
    std::ofstream(CacheFile()) << R"({"value":{"a":)" << std::string(100 * 1024, '[') << std::string(100 * 1024, ']')
                               << "}}";
    RemoteConfig config(SDKCore::Analytics);
    EXPECT_EQ(config.GetIntWithExplicitDefaultValue("a", 5), 5);
    // 1e300 exceeds int32, int64 and float alike, while 4294967296 is 2^32: cutting it to 32 bits
    // would give 0 instead of the default 5.
    config.NewValuesFetched(Lib::Json::parse(R"({"huge": 1e300, "wide": 4294967296, "list": [1e300]})"));
    EXPECT_EQ(config.GetIntWithExplicitDefaultValue("huge", 5), 5);
    EXPECT_EQ(config.GetLongWithExplicitDefaultValue("huge", 5), 5);
    EXPECT_EQ(config.GetFloatWithExplicitDefaultValue("huge", 5), 5);
    EXPECT_EQ(config.GetIntWithExplicitDefaultValue("wide", 5), 5);
    EXPECT_EQ(config.GetObject<int32_t>("huge"), std::nullopt);
    EXPECT_EQ(config.GetObjectsArray<int32_t>("list"), std::nullopt);
}

// No assets override is set, so the expected values come from the shipped RemoteConfig.json and
// must change with it. The caller's 7 against the shipped 60 shows which one wins.
TEST_F(RemoteConfigTest, ShippedDefaultsWinOverTheCallersDefault) {
    RemoteConfig config(SDKCore::Analytics);
    EXPECT_EQ(config.GetIntWithExplicitDefaultValue("appsflyer_att_timeout", 7), 60);
    EXPECT_FLOAT_EQ(config.GetFloatWithExplicitDefaultValue("ads_rewarded_video_prefetch_delay", 1.0f), 10.0f);
    EXPECT_TRUE(config.GetBoolWithExplicitDefaultValue("analytics_binary_queue_force_flush", false));
    EXPECT_EQ(config.GetStringWithExplicitDefaultValue("ads_mediation", "max"), "max");
}

TEST_F(RemoteConfigTest, TypedGettersFollowTheConversionRules) {
    RemoteConfig config(SDKCore::Analytics);
    config.NewValuesFetched(Lib::Json::parse(R"({"text12": "12", "number12": 12, "half": 2.5, "null": null,
        "object": {"a": 1}, "list": [1, 2.5, "3"], "badList": [1, "x"], "word": "TRUE"})"));
    EXPECT_EQ(config.GetInt("text12"), 12);
    EXPECT_EQ(config.GetLong("number12"), 12);
    EXPECT_EQ(config.GetInt("half"), 2);
    EXPECT_EQ(config.GetIntWithExplicitDefaultValue("object", 9), 9);
    EXPECT_EQ(config.GetStringWithExplicitDefaultValue("number12", "default"), "default");
    EXPECT_EQ(config.GetStringWithExplicitDefaultValue("object", "default"), "default");
    EXPECT_EQ(config.GetStringWithExplicitDefaultValue("text12", "default"), "12");
    // A key that is present with null counts as a value: it reads as no string, false or 0, and
    // the caller's default is not used. The absent key "missing" does give the default 5.
    EXPECT_EQ(config.GetStringWithExplicitDefaultValue("null", "default"), std::nullopt);
    EXPECT_FALSE(config.GetBoolWithExplicitDefaultValue("null", true));
    EXPECT_EQ(config.GetIntWithExplicitDefaultValue("null", 5), 0);
    EXPECT_TRUE(config.GetBool("word"));
    EXPECT_EQ(config.GetIntWithExplicitDefaultValue("missing", 5), 5);
    // Elements follow the scalar rules one by one: 1 stays, 2.5 rounds to the even 2 and "3" is
    // parsed. One element that cannot convert, or a value that is not an array, gives the caller's
    // whole default.
    EXPECT_EQ(config.GetIntArray("list", {7}), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(config.GetIntArray("badList", {7}), (std::vector<int32_t>{7}));
    EXPECT_EQ(config.GetIntArray("text12", {7}), (std::vector<int32_t>{7}));
}

// A missing key is a normal answer and logs no error, while a value of the wrong shape logs a
// message naming its key. Both return nullopt, so the log is what tells them apart.
TEST_F(RemoteConfigTest, ObjectGettersLogOnlyUnusableValues) {
    RemoteConfig config(SDKCore::Analytics);
    config.NewValuesFetched(Lib::Json::parse(R"({"dpi": {"Pixel 7": 420.5}, "number": 3, "names": ["a", "b"]})"));
    Engine::LogCapture log;
    // The inner parentheses keep the comma in the map's template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((config.GetObject<std::map<std::string, float>>("dpi")),
              (std::map<std::string, float>{{"Pixel 7", 420.5f}}));
    EXPECT_EQ(config.GetObjectsArray<std::string>("names"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ((config.GetObject<std::map<std::string, float>>("missing")), std::nullopt);
    EXPECT_EQ(config.GetObjectsArray<std::string>("missing"), std::nullopt);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

    EXPECT_EQ((config.GetObject<std::map<std::string, float>>("number")), std::nullopt);
    EXPECT_TRUE(log.Contains("[VMRSDK][RemoteConfig] Failed to deserialize json object for key \"number\""));
    log.Clear();
    EXPECT_EQ(config.GetObjectsArray<int>("names"), std::nullopt);
    EXPECT_TRUE(log.Contains("[VMRSDK][RemoteConfig] Failed to deserialize json object for key \"names\""));
}

TEST_F(RemoteConfigTest, EachHandshakeRebuildsFromTheDefaultsAndCompletesTheTaskOnce) {
    RemoteConfig config(SDKCore::Analytics);
    int updates = 0;
    int fetches = 0;
    auto updated = config.Updated.Add([&] { ++updates; });
    auto fetched = config.Fetched.Add([&] { ++fetches; });
    const Engine::Task<bool> task = config.FetchingTask();

    config.NewValuesFetched(Lib::Json{{"only_first", 1}, {"appsflyer_att_timeout", 30}});
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(config.GetInt("only_first"), 1);
    EXPECT_EQ(config.GetInt("appsflyer_att_timeout"), 30);

    // The second answer names neither earlier key. only_first falls back to the caller's -1 and
    // the timeout to the shipped 60 rather than 30, so values are rebuilt from the defaults and
    // not laid over the previous fetch.
    config.NewValuesFetched(Lib::Json{{"only_second", 2}});
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(config.GetIntWithExplicitDefaultValue("only_first", -1), -1);
    EXPECT_EQ(config.GetInt("appsflyer_att_timeout"), 60);
    EXPECT_EQ(config.GetInt("only_second"), 2);
}

TEST_F(RemoteConfigTest, AnswerWithoutSettingsOnlyRaisesFetched) {
    RemoteConfig config(SDKCore::Analytics);
    int updates = 0;
    int fetches = 0;
    auto updated = config.Updated.Add([&] { ++updates; });
    auto fetched = config.Fetched.Add([&] { ++fetches; });
    // An empty Json stands for an answer without settings: the request is announced, but the task
    // stays pending and no saved event is recorded.
    config.NewValuesFetched(Lib::Json());
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(config.FetchingTask().IsCompleted());
    EXPECT_TRUE(events.empty());
}

TEST_F(RemoteConfigTest, HeldBackSettingsApplyOnlyWhenAsked) {
    RemoteConfig config(SDKCore::Analytics);
    config.AutoApplyRemoteConfig = false;
    config.NewValuesFetched(Lib::Json{{"key", 1}});
    // The key is in neither the defaults nor the applied values yet, so GetInt gives 0. The
    // fetched JSON is kept until ApplyFetchedValues puts it to use.
    EXPECT_EQ(config.GetInt("key"), 0);
    config.ApplyFetchedValues();
    EXPECT_EQ(config.GetInt("key"), 1);
}

TEST_F(RemoteConfigTest, SavedEventCarriesTheHashOfTheCacheFile) {
    RemoteConfig config(SDKCore::Analytics);
    config.NewValuesFetched(Lib::Json{{"key", 1}});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, "RemoteConfigSaved");
    ASSERT_NE(events[0].PayloadString, nullptr);
    const std::string hash = events[0].PayloadString->at("hash");
    // Binary mode keeps line endings untranslated, so the hash is taken over the exact bytes on
    // disk.
    std::ifstream file(CacheFile(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(hash, Lib::ToHex(Lib::Sha256(bytes)));
    EXPECT_EQ(hash.size(), 64u);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(RemoteConfigTest, FailedSaveLeavesEverythingAsItWas) {
    // A file where the store's folder should be makes every save fail.
    std::filesystem::remove_all(CacheFile().parent_path().parent_path());
    std::ofstream(CacheFile().parent_path().parent_path()) << "blocked";
    RemoteConfig config(SDKCore::Analytics);
    int updates = 0;
    auto updated = config.Updated.Add([&] { ++updates; });
    // The save comes before the new values are applied or announced, so when it throws the timeout
    // still reads 60, Updated stays quiet, the task is pending and no event goes out.
    EXPECT_ANY_THROW(config.NewValuesFetched(Lib::Json{{"appsflyer_att_timeout", 1}}));
    EXPECT_EQ(config.GetInt("appsflyer_att_timeout"), 60);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(config.FetchingTask().IsCompleted());
    EXPECT_TRUE(events.empty());
}

TEST_F(RemoteConfigTest, UnreadableCacheIsIgnored) {
    std::filesystem::create_directories(CacheFile().parent_path());
    std::ofstream(CacheFile()) << "not json";
    RemoteConfig config(SDKCore::Analytics);
    EXPECT_EQ(config.GetInt("appsflyer_att_timeout"), 60);
}

// Objects merge key by key: in "a", x keeps the default 1, y becomes 3 and the null z adds
// nothing. Arrays are replaced, so "list" becomes [3] and not [1, 2, 3]. Where the kinds differ,
// as with "plain", the fetched object takes the place of the default array.
TEST_F(RemoteConfigTest, DeepMergeMergesObjectsIntoTheDefaultsAndReplacesArrays) {
    WithDefaultsResource(R"({"popups": {"a": {"x": 1, "y": 2}, "list": [1, 2]}, "plain": [1]})");
    const Lib::Json fetched = Lib::Json::parse(R"({"popups": {"a": {"y": 3, "z": null}, "list": [3]}, "plain": {}})");
    RemoteConfig merging(SDKCore::Analytics);
    merging.EnableDeepMerge = true;
    merging.NewValuesFetched(fetched);
    EXPECT_EQ(merging.GetObject<Lib::Json>("popups"), Lib::Json::parse(R"({"a": {"x": 1, "y": 3}, "list": [3]})"));
    EXPECT_EQ(merging.GetObject<Lib::Json>("plain"), Lib::Json::object());

    // Without deep merge a fetched top-level key replaces the default as a whole: x is gone and
    // the null z is kept.
    RemoteConfig replacing(SDKCore::Analytics);
    replacing.NewValuesFetched(fetched);
    EXPECT_EQ(replacing.GetObject<Lib::Json>("popups"), fetched["popups"]);
}

} // namespace
} // namespace Velmora
