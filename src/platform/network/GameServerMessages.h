#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/Json.h"
#include "platform/network/HttpClient.h"

namespace Velmora {

// Request bodies are written member by member in the order declared, a null member as JSON null. Answers are read
// leniently: unknown members are ignored, missing ones keep their defaults, names match whatever their case.

struct ErrorCodes {
    static constexpr int64_t TokenIsEmpty = 2000;
    static constexpr int64_t InvalidToken = 2020;
    static constexpr int64_t UpdateRequired = 3001;
    static constexpr int64_t UserBanned = 3002;
};

struct ServerPaths {
    static constexpr int ApiLevel = 4;
    static constexpr std::string_view InstallInit = "/install_init";
    static constexpr std::string_view Init = "/init";
    static constexpr std::string_view Load = "/load";
    static constexpr std::string_view Save = "/save";
    static constexpr std::string_view RewardsUnconsumed = "/rewards/unconsumed";
    static constexpr std::string_view RewardsConsume = "/rewards/consume";
    static constexpr std::string_view CrossPromo = "/api/cross_promo.json";

    // "/api/v4" followed by the endpoint.
    static std::string Api(std::string_view endpoint);
    // "/api/v4/events/log".
    static std::string EventsLog();
};

// ---- requests

struct GameServerRequest : RequestMessage {
    // Filled by GameServer::Call just before sending.
    std::string Token;
};

struct ScreenInfo {
    int width = 0;
    int height = 0;
    float dpi = 0;
};

struct AttributionData {
    std::optional<std::string> media_source;
    std::optional<std::string> campaign;
};

struct BaseInitCallRequest : RequestMessage {
    std::string OperatingSystem;
    std::string LanguageCode;
    std::optional<std::string> IDFA;
    std::string DeviceId;
    std::string DeviceModel;
    std::string AppVersion;
    ScreenInfo Screen;
    // "02:00:00", "-05:30:00".
    std::string UtcOffset;
    int SessionNumber = 0;
    AttributionData Attribution;
    std::vector<std::string> InstalledApps;
    std::map<std::string, std::string> CustomAttributes;
    std::optional<std::string> InstallMode;
    std::optional<std::string> SetAppId;
    std::string BuildVariant;
    // Megabytes.
    int64_t RamCapacity = 0;
};

struct InstallInitCallRequest : BaseInitCallRequest {
    std::string AppId;
    std::string InstallId;
    std::string ExternalId;
    // UTC with seven fractional digits and "Z".
    std::string InstalledAt;
};

struct InitCallRequest : BaseInitCallRequest {
    std::string Token;
};

struct LoadCallRequest : GameServerRequest {};

struct SaveCallRequest : GameServerRequest {
    // Base64 of the save JSON.
    std::string Save;
    // Lower-case hexadecimal HMAC-SHA256.
    std::string Signature;
    bool Synchronize = false;
};

struct UnconsumedRequest : GameServerRequest {};

struct ConsumeCallRequest : GameServerRequest {
    std::vector<int64_t> UserRewardIds;
};

void to_json(Lib::Json& json, const ScreenInfo& screen);
void to_json(Lib::Json& json, const AttributionData& attribution);
void to_json(Lib::Json& json, const InstallInitCallRequest& request);
void to_json(Lib::Json& json, const InitCallRequest& request);
void to_json(Lib::Json& json, const LoadCallRequest& request);
void to_json(Lib::Json& json, const SaveCallRequest& request);
void to_json(Lib::Json& json, const UnconsumedRequest& request);
void to_json(Lib::Json& json, const ConsumeCallRequest& request);

// ---- answers

struct CloudSaveProgress {
    int64_t version = 0;
    int64_t xp = 0;
    int64_t level = 0;
    int64_t balance = 0;
    int64_t hard_balance = 0;
    int64_t updated_at = 0;
    std::optional<std::string> minimum_supported_version;
    std::optional<std::string> install_id;
};

struct CloudSaveProgressWithData {
    CloudSaveProgress progress;
    Lib::Json data = Lib::Json::object();
};

struct RewardOperation {
    static constexpr std::string_view TypeRandom = "random_subset";
    static constexpr std::string_view TypeFixed = "each";

    struct AttributesData {
        int results_number = 0;
    };

    std::optional<std::string> type;
    std::optional<AttributesData> attributes;
};

struct Reward {
    static constexpr std::string_view TypeCoins = "coins";
    static constexpr std::string_view TypeBundle = "bundle";

    int Name = 0;
    std::optional<std::string> RewardType;
    std::optional<std::string> internal_id;
    int64_t quantity = 0;
    int64_t pre_discount_amount = 0;
    std::vector<Reward> Rewards;
    Lib::Json attributes = Lib::Json::object();
    std::optional<RewardOperation> operation;

    // The attribute read as T, or T's default when absent or of another kind.
    template <class T>
    T GetAttribute(const std::string& key) const;
};

struct UserReward {
    int64_t Id = 0;
    int64_t status = 0;
    std::optional<Velmora::Reward> reward;
    std::optional<std::string> source;
    Lib::Json metadata = Lib::Json::object();

    template <class T>
    T GetFromMetadata(const std::string& key) const;
};

struct AccountModel {
    std::optional<std::string> public_id;
};

struct DataRegulationsSettings {
    bool gdpr = false;
};

struct DebugSettings {
    bool enabled = false;
};

struct Config {
    std::optional<std::string> url;
};

struct UpdateRequiredSettings {
    std::optional<std::string> type;
    std::vector<Reward> rewards;
};

struct AssetBundleConfigItem {
    std::optional<std::string> url;
};

struct AssetBundleConfig {
    std::map<std::string, AssetBundleConfigItem> items;

    // Null when there is no such bundle.
    const AssetBundleConfigItem* GetItem(const std::string& id) const;
};

struct InitCallResponse {
    std::optional<std::string> token;
    std::optional<AccountModel> account;
    // The remote configuration; an object, or null when the answer had none.
    Lib::Json settings;
    std::optional<DataRegulationsSettings> data_regulations;
    std::optional<DebugSettings> debug;
    std::optional<std::map<std::string, Config>> configs;
    std::optional<CloudSaveProgress> progress;
    std::optional<UpdateRequiredSettings> update_required;
    // Every other top-level member, unparsed, under its name.
    std::map<std::string, Lib::Json> customSections;

    // The section read as T, or T's default when absent or unreadable.
    template <class T>
    T GetCustomSection(const std::string& key) const;
    // The section "asset_bundle_config".
    Velmora::AssetBundleConfig AssetBundleConfig() const;
    // The url of the named configs entry; null without a configs map or such an entry.
    std::optional<std::string> ConfigUrl(const std::string& name) const;
};

struct LoadCallResponse {
    std::optional<std::string> save;
    std::optional<std::string> signature;
};

struct SaveCallResponse {
    std::optional<CloudSaveProgress> progress;
};

// items is required: an answer without it does not read.
struct UnconsumedResponse {
    std::vector<UserReward> items;
};

struct GameServerEmptyResponse {};

struct GameServerErrorResponse {
    int64_t ErrorCode = 0;
    std::optional<std::string> message;
};

void to_json(Lib::Json& json, const CloudSaveProgress& progress);
void to_json(Lib::Json& json, const CloudSaveProgressWithData& save);
void from_json(const Lib::Json& json, CloudSaveProgress& progress);
void from_json(const Lib::Json& json, CloudSaveProgressWithData& save);
void from_json(const Lib::Json& json, RewardOperation::AttributesData& attributes);
void from_json(const Lib::Json& json, RewardOperation& operation);
void from_json(const Lib::Json& json, Reward& reward);
void from_json(const Lib::Json& json, UserReward& reward);
void from_json(const Lib::Json& json, AccountModel& account);
void from_json(const Lib::Json& json, DataRegulationsSettings& settings);
void from_json(const Lib::Json& json, DebugSettings& settings);
void from_json(const Lib::Json& json, Config& config);
void from_json(const Lib::Json& json, UpdateRequiredSettings& settings);
void from_json(const Lib::Json& json, AssetBundleConfigItem& item);
void from_json(const Lib::Json& json, AssetBundleConfig& config);
void from_json(const Lib::Json& json, InitCallResponse& response);
void from_json(const Lib::Json& json, LoadCallResponse& response);
void from_json(const Lib::Json& json, SaveCallResponse& response);
void from_json(const Lib::Json& json, UnconsumedResponse& response);
void from_json(const Lib::Json& json, GameServerEmptyResponse& response);
void from_json(const Lib::Json& json, GameServerErrorResponse& response);

// ---- sign-in with an outside account: declared for the server's protocol, sent by nothing yet

struct FacebookHandshakeRequest : GameServerRequest {
    std::string access_token;
    std::string provider = "facebook";
};

struct FacebookLogoutRequest : GameServerRequest {
    std::string provider = "facebook";
};

struct AppleSignInRequest : GameServerRequest {
    std::string access_token;
    std::string provider = "apple";
};

struct AppleSignInLogoutRequest : GameServerRequest {
    std::string provider = "apple";
};

struct FacebookHandshakeResponse {
    bool root = false;
    std::optional<CloudSaveProgress> progress;
};

struct AppleSignInHandshakeResponse {
    bool root = false;
    std::optional<CloudSaveProgress> progress;
};

enum class FacebookLoginFailureReason { Failed = 0, CloudResolveCancelled = 1 };
enum class AppleLoginFailureReason { Failed = 0, CloudResolveCancelled = 1 };

// ---- typed reads of free-form values

namespace Detail {
// The named member (matched without regard to case) read into `into`; absent or null keeps its default.
template <class T>
void ReadMember(const Lib::Json& json, std::string_view name, T& into) {
    if (const Lib::Json* member = Lib::FindMember(json, name); member && !member->is_null())
        into = member->get<T>();
}
template <class T>
void ReadMember(const Lib::Json& json, std::string_view name, std::optional<T>& into) {
    if (const Lib::Json* member = Lib::FindMember(json, name); member && !member->is_null())
        into = member->get<T>();
}

// value read as T; T's default when it is absent or does not read.
template <class T>
T ReadOrDefault(const Lib::Json* value) {
    if (!value)
        return T{};
    try {
        return value->get<T>();
    } catch (const std::exception&) {
        return T{};
    }
}
} // namespace Detail

template <class T>
T Reward::GetAttribute(const std::string& key) const {
    return Detail::ReadOrDefault<T>(Lib::FindMember(attributes, key));
}

template <class T>
T UserReward::GetFromMetadata(const std::string& key) const {
    return Detail::ReadOrDefault<T>(Lib::FindMember(metadata, key));
}

template <class T>
T InitCallResponse::GetCustomSection(const std::string& key) const {
    const auto found = customSections.find(key);
    return Detail::ReadOrDefault<T>(found == customSections.end() ? nullptr : &found->second);
}

} // namespace Velmora
