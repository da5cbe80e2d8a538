/*
 * Pins how the game server messages look as JSON, in both directions. Requests are built as
 * structs, dumped compactly and compared as whole strings, so a renamed, reordered or dropped
 * member fails. Answers go from literal text through ParseJsonOrThrow and get, and are then
 * checked for what null, absent, unknown and wrongly typed values turn into. Device and
 * DeviceMembers hold the same data in two forms and have to change together.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/Json.h"
#include "platform/network/GameServerMessages.h"

namespace Velmora {
namespace {

// idfa, campaign, install_mode and set_app_id stay unset here, which is what makes them come out
// as null in DeviceMembers.
BaseInitCallRequest Device() {
    BaseInitCallRequest device;
    device.OperatingSystem = "Linux 6.1";
    device.LanguageCode = "de-DE";
    device.DeviceId = "device";
    device.DeviceModel = "desktop";
    device.AppVersion = "1.2.3";
    device.Screen = {720, 1280, 2.5f};
    device.UtcOffset = "-05:30:00";
    device.SessionNumber = 7;
    device.Attribution.media_source = "organic";
    device.InstalledApps = {"com.velmora.other"};
    device.CustomAttributes = {{"k", "v \"quoted\""}};
    device.BuildVariant = "default";
    device.RamCapacity = 5000000000;
    return device;
}

// A fragment without outer braces: each init check puts its own members in front and appends the
// closing brace. Some wire names differ from the fields, DeviceId being written as idfv and
// SessionNumber as session_id.
constexpr const char* DeviceMembers =
    R"("os":"Linux 6.1","language_code":"de-DE","idfa":null,"idfv":"device","device_model":"desktop",)"
    R"("app_version":"1.2.3","screen":{"width":720,"height":1280,"dpi":2.5},"utc_offset":"-05:30:00",)"
    R"("session_id":7,"attribution":{"media_source":"organic","campaign":null},)"
    R"("installed_applications":["com.velmora.other"],"custom_attributes":{"k":"v \"quoted\""},)"
    R"("install_mode":null,"set_app_id":null,"build_variant":"default","ram_capacity":5000000000)";

TEST(GameServerMessagesTest, RequestsWriteTheirMembersInOrderWithNullsWritten) {
    InstallInitCallRequest install;
    // The cast assigns just the base part, so both init requests get identical device data and
    // their own members are set separately.
    static_cast<BaseInitCallRequest&>(install) = Device();
    install.AppId = "solitaire";
    install.InstallId = "install";
    install.ExternalId = "external";
    install.InstalledAt = "2026-01-01T00:00:00.0000000Z";
    EXPECT_EQ(Lib::DumpCompact(Lib::Json(install)),
              std::string(R"({"app_id":"solitaire","install_id":"install","external_id":"external",)"
                          R"("installed_at":"2026-01-01T00:00:00.0000000Z",)") +
                  DeviceMembers + "}");

    InitCallRequest init;
    static_cast<BaseInitCallRequest&>(init) = Device();
    init.Token = "to\"ken";
    EXPECT_EQ(Lib::DumpCompact(Lib::Json(init)), std::string(R"({"token":"to\"ken",)") + DeviceMembers + "}");

    SaveCallRequest save;
    save.Token = "t";
    save.Save = "e30=";
    save.Signature = "ab";
    // synchronize was never set, yet it is written as false: defaults are sent, not left out.
    EXPECT_EQ(Lib::DumpCompact(Lib::Json(save)), R"({"token":"t","save":"e30=","signature":"ab","synchronize":false})");
    ConsumeCallRequest consume;
    consume.Token = "t";
    // The second id is 2^53 + 1, the first whole number a double cannot hold. Had it passed
    // through one, it would come out as 9007199254740992.
    consume.UserRewardIds = {1, 9007199254740993};
    EXPECT_EQ(Lib::DumpCompact(Lib::Json(consume)), R"({"token":"t","user_reward_ids":[1,9007199254740993]})");
    EXPECT_EQ(Lib::DumpCompact(Lib::Json(LoadCallRequest{})), R"({"token":""})");
    EXPECT_EQ(Lib::DumpCompact(Lib::Json(UnconsumedRequest{})), R"({"token":""})");
}

TEST(GameServerMessagesTest, TheInitAnswerReadsMembersInAnyCaseAndKeepsTheRestAsCustomSections) {
    const auto answer = Lib::ParseJsonOrThrow(R"({
        "Token": "t", "SETTINGS": {"a": 1}, "debug": {"ENABLED": true}, "data_regulations": {"gdpr": true},
        "configs": {"localizations": {"url": "https://cdn.example.com/l.csv"}, "other": {}},
        "progress": {"version": 5000000000, "install_id": "i", "unknown": 1},
        "update_required": null,
        "asset_bundle_config": {"cards": {"url": "https://cdn.example.com/cards"}},
        "extra": [1, 2]
    })").get<InitCallResponse>();
    EXPECT_EQ(answer.token, "t");
    EXPECT_EQ(answer.settings, Lib::Json({{"a", 1}}));
    ASSERT_TRUE(answer.debug);
    EXPECT_TRUE(answer.debug->enabled);
    ASSERT_TRUE(answer.data_regulations);
    EXPECT_TRUE(answer.data_regulations->gdpr);
    ASSERT_TRUE(answer.progress);
    EXPECT_EQ(answer.progress->version, 5000000000) << "64-bit";
    EXPECT_EQ(answer.progress->install_id, "i");
    EXPECT_FALSE(answer.update_required) << "null keeps the default";
    EXPECT_FALSE(answer.account);

    EXPECT_EQ(answer.ConfigUrl("localizations"), "https://cdn.example.com/l.csv");
    // An entry without a url answers the same as an entry that is not there, so callers have one
    // case to handle.
    EXPECT_EQ(answer.ConfigUrl("other"), std::nullopt);
    EXPECT_EQ(answer.ConfigUrl("missing"), std::nullopt);
    EXPECT_EQ(InitCallResponse{}.ConfigUrl("localizations"), std::nullopt) << "no configs map";

    // Nine top-level names less the seven that have members leaves asset_bundle_config and extra.
    // The unknown name inside progress neither fails the read nor counts here.
    EXPECT_EQ(answer.customSections.size(), 2u);
    EXPECT_EQ(answer.GetCustomSection<std::vector<int>>("extra"), (std::vector<int>{1, 2}));
    EXPECT_EQ(answer.GetCustomSection<std::vector<int>>("missing"), std::vector<int>{});
    EXPECT_EQ(answer.GetCustomSection<std::string>("extra"), "") << "the wrong kind gives the default";
    const AssetBundleConfig bundles = answer.AssetBundleConfig();
    ASSERT_TRUE(bundles.GetItem("cards"));
    EXPECT_EQ(bundles.GetItem("cards")->url, "https://cdn.example.com/cards");
    EXPECT_EQ(bundles.GetItem("tables"), nullptr);
}

TEST(GameServerMessagesTest, AnswersThatLackWhatTheCallerNeedsDoNotRead) {
    // All five are well-formed JSON, so parsing passes and the throw comes from the conversion. A
    // member of the wrong kind, at the top or nested, fails the whole answer instead of giving a
    // default as custom sections do.
    const char* const unreadable[] = {
        R"({"settings": [1]})",
        R"({"debug": "on"})",
        R"({"progress": {"version": "five"}})",
        R"({"token": 5})",
        R"("text")",
    };
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        EXPECT_ANY_THROW(Lib::ParseJsonOrThrow(text).get<InitCallResponse>());
    }
    EXPECT_ANY_THROW(Lib::ParseJsonOrThrow("{}").get<UnconsumedResponse>()) << "items is required";
    // Null is no substitute for a required list, whereas a null update_required in the init answer
    // kept its default. An empty list is a valid answer.
    EXPECT_ANY_THROW(Lib::ParseJsonOrThrow(R"({"items": null})").get<UnconsumedResponse>());
    EXPECT_TRUE(Lib::ParseJsonOrThrow(R"({"items": []})").get<UnconsumedResponse>().items.empty());
}

TEST(GameServerMessagesTest, RewardsAndErrorsReadTheirRenamedAndFreeFormMembers) {
    const auto inbox = Lib::ParseJsonOrThrow(R"({"items": [{
        "user_reward_id": 9007199254740993, "status": 0, "source": "promo", "metadata": {"days": 3, "name": "x"},
        "reward": {"id": 4, "reward_type": "bundle", "quantity": 2, "attributes": {"color": "red"},
                   "content": [{"id": 5, "reward_type": "coins", "quantity": 100}],
                   "operation": {"type": "each", "attributes": {"results_number": 1}}}}]})")
                           .get<UnconsumedResponse>();
    ASSERT_EQ(inbox.items.size(), 1u);
    const UserReward& item = inbox.items[0];
    EXPECT_EQ(item.Id, 9007199254740993);
    EXPECT_EQ(item.GetFromMetadata<int>("days"), 3);
    EXPECT_EQ(item.GetFromMetadata<int>("name"), 0) << "the wrong kind gives the default";
    EXPECT_EQ(item.GetFromMetadata<std::string>("missing"), "");
    ASSERT_TRUE(item.reward);
    // Wire names and fields part ways here: id lands in Name, and content lands in Rewards.
    EXPECT_EQ(item.reward->Name, 4);
    EXPECT_EQ(item.reward->RewardType, Reward::TypeBundle);
    EXPECT_EQ(item.reward->GetAttribute<std::string>("color"), "red");
    ASSERT_EQ(item.reward->Rewards.size(), 1u);
    EXPECT_EQ(item.reward->Rewards[0].quantity, 100);
    ASSERT_TRUE(item.reward->operation && item.reward->operation->attributes);
    // The constant's name does not show its text: TypeFixed has to equal "each", the word used in
    // the answer.
    EXPECT_EQ(item.reward->operation->type, RewardOperation::TypeFixed);
    EXPECT_EQ(item.reward->operation->attributes->results_number, 1);

    const auto error = Lib::ParseJsonOrThrow(R"({"Code": 3001, "MESSAGE": "update"})").get<GameServerErrorResponse>();
    EXPECT_EQ(error.ErrorCode, ErrorCodes::UpdateRequired);
    EXPECT_EQ(error.message, "update");
}

TEST(GameServerMessagesTest, PathsCarryTheApiLevel) {
    EXPECT_EQ(ServerPaths::Api(ServerPaths::InstallInit), "/api/v4/install_init");
    // CrossPromo already starts with api/ itself, so that segment appears twice once Api puts
    // /api/v4/ in front.
    EXPECT_EQ(ServerPaths::Api(ServerPaths::CrossPromo), "/api/v4/api/cross_promo.json");
    EXPECT_EQ(ServerPaths::EventsLog(), "/api/v4/events/log");
}

} // namespace
} // namespace Velmora
