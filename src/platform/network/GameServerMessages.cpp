/*
 * Maps the game server's requests and answers to and from JSON. Requests are written by to_json
 * overloads, which share WriteToken and WriteBase for their common members. Answers are read by
 * from_json overloads that first insist on an object and then copy members by their wire names,
 * nested records going through their own overloads. The init answer also keeps the sections it
 * does not know, and the accessors at the end look up asset bundles and config addresses in what
 * was read.
 */
#include "platform/network/GameServerMessages.h"

#include <stdexcept>

namespace Velmora {

using Detail::ReadMember;

namespace {

// An absent text is written as an explicit null, so its key is still sent; an empty text stays an
// empty string.
Lib::Json TextOrNull(const std::optional<std::string>& text) { return text ? Lib::Json(*text) : Lib::Json(); }

// Every record of an answer is a JSON object; anything else does not read.
void RequireObject(const Lib::Json& json, std::string_view record) {
    // Throws std::invalid_argument, which is not a Lib::Json::exception: a caller that catches
    // only the JSON library's exceptions misses this one.
    if (!json.is_object())
        throw std::invalid_argument(std::string(record) + " is not a JSON object: " + Lib::DumpCompact(json));
}

// A free-form map: an object, or null for none.
void ReadObject(const Lib::Json& json, std::string_view name, Lib::Json& into) {
    // Absent and null both leave the target as it was. Any other non-object, such as an array,
    // throws; an object replaces the target whole and is not merged into it.
    if (const Lib::Json* member = Lib::FindMember(json, name); member && !member->is_null()) {
        RequireObject(*member, name);
        into = *member;
    }
}

// Starts a fresh object, so it must run before other members are written; whatever the JSON held
// earlier is lost.
void WriteToken(Lib::Json& json, const GameServerRequest& request) {
    json = Lib::Json::object();
    json["token"] = request.Token;
}

// Adds to the object the caller has begun and does not reset it, so both handshake forms can write
// their own members first.
void WriteBase(Lib::Json& json, const BaseInitCallRequest& request) {
    json["os"] = request.OperatingSystem;
    json["language_code"] = request.LanguageCode;
    json["idfa"] = TextOrNull(request.IDFA);
    // Wire names and field names differ in places: DeviceId travels as "idfv" here, and
    // SessionNumber as "session_id" below. Renaming a field is harmless, but changing a key
    // changes the protocol.
    json["idfv"] = request.DeviceId;
    json["device_model"] = request.DeviceModel;
    json["app_version"] = request.AppVersion;
    json["screen"] = request.Screen;
    json["utc_offset"] = request.UtcOffset;
    json["session_id"] = request.SessionNumber;
    json["attribution"] = request.Attribution;
    json["installed_applications"] = request.InstalledApps;
    json["custom_attributes"] = request.CustomAttributes;
    json["install_mode"] = TextOrNull(request.InstallMode);
    json["set_app_id"] = TextOrNull(request.SetAppId);
    json["build_variant"] = request.BuildVariant;
    json["ram_capacity"] = request.RamCapacity;
}

} // namespace

// Adds no slash of its own, so the endpoint must begin with one: "/events/log" becomes
// "/api/v4/events/log" at level 4.
std::string ServerPaths::Api(std::string_view endpoint) {
    return "/api/v" + std::to_string(ApiLevel) + std::string(endpoint);
}

std::string ServerPaths::EventsLog() { return Api("/events/log"); }

// The JSON library finds this overload through the argument's namespace when WriteBase assigns the
// screen, so it has to stay in the namespace of ScreenInfo.
void to_json(Lib::Json& json, const ScreenInfo& screen) {
    json = Lib::Json::object();
    json["width"] = screen.width;
    json["height"] = screen.height;
    json["dpi"] = screen.dpi;
}

void to_json(Lib::Json& json, const AttributionData& attribution) {
    json = Lib::Json::object();
    json["media_source"] = TextOrNull(attribution.media_source);
    json["campaign"] = TextOrNull(attribution.campaign);
}

// The registering form identifies the installation by app id, install id and external id, and
// carries no token; the form below sends the token in their place.
void to_json(Lib::Json& json, const InstallInitCallRequest& request) {
    json = Lib::Json::object();
    json["app_id"] = request.AppId;
    json["install_id"] = request.InstallId;
    json["external_id"] = request.ExternalId;
    json["installed_at"] = request.InstalledAt;
    WriteBase(json, request);
}

void to_json(Lib::Json& json, const InitCallRequest& request) {
    json = Lib::Json::object();
    json["token"] = request.Token;
    WriteBase(json, request);
}

void to_json(Lib::Json& json, const LoadCallRequest& request) { WriteToken(json, request); }

void to_json(Lib::Json& json, const UnconsumedRequest& request) { WriteToken(json, request); }

void to_json(Lib::Json& json, const SaveCallRequest& request) {
    WriteToken(json, request);
    json["save"] = request.Save;
    // The signature is only copied, so it must be set on the request before the request is
    // serialized.
    json["signature"] = request.Signature;
    json["synchronize"] = request.Synchronize;
}

void to_json(Lib::Json& json, const ConsumeCallRequest& request) {
    WriteToken(json, request);
    json["user_reward_ids"] = request.UserRewardIds;
}

// The keys must match those in the from_json for the same type, or a progress written here would
// not read back completely.
void to_json(Lib::Json& json, const CloudSaveProgress& progress) {
    json = Lib::Json::object();
    json["version"] = progress.version;
    json["xp"] = progress.xp;
    json["level"] = progress.level;
    json["balance"] = progress.balance;
    json["hard_balance"] = progress.hard_balance;
    json["updated_at"] = progress.updated_at;
    json["minimum_supported_version"] = TextOrNull(progress.minimum_supported_version);
    json["install_id"] = TextOrNull(progress.install_id);
}

void to_json(Lib::Json& json, const CloudSaveProgressWithData& save) {
    json = Lib::Json::object();
    json["progress"] = save.progress;
    json["data"] = save.data;
}

void from_json(const Lib::Json& json, CloudSaveProgress& progress) {
    RequireObject(json, "progress");
    ReadMember(json, "version", progress.version);
    ReadMember(json, "xp", progress.xp);
    ReadMember(json, "level", progress.level);
    ReadMember(json, "balance", progress.balance);
    ReadMember(json, "hard_balance", progress.hard_balance);
    ReadMember(json, "updated_at", progress.updated_at);
    ReadMember(json, "minimum_supported_version", progress.minimum_supported_version);
    ReadMember(json, "install_id", progress.install_id);
}

void from_json(const Lib::Json& json, CloudSaveProgressWithData& save) {
    RequireObject(json, "save");
    ReadMember(json, "progress", save.progress);
    // The saved data stays free-form JSON and is checked only for being an object; its members are
    // not interpreted here.
    ReadObject(json, "data", save.data);
}

void from_json(const Lib::Json& json, RewardOperation::AttributesData& attributes) {
    RequireObject(json, "attributes");
    ReadMember(json, "results_number", attributes.results_number);
}

void from_json(const Lib::Json& json, RewardOperation& operation) {
    RequireObject(json, "operation");
    ReadMember(json, "type", operation.type);
    ReadMember(json, "attributes", operation.attributes);
}

void from_json(const Lib::Json& json, Reward& reward) {
    RequireObject(json, "reward");
    // The wire's "id" fills Name here, while a UserReward's Id comes from "user_reward_id"; the
    // two are not interchangeable.
    ReadMember(json, "id", reward.Name);
    ReadMember(json, "reward_type", reward.RewardType);
    ReadMember(json, "internal_id", reward.internal_id);
    ReadMember(json, "quantity", reward.quantity);
    ReadMember(json, "pre_discount_amount", reward.pre_discount_amount);
    ReadMember(json, "content", reward.Rewards);
    ReadObject(json, "attributes", reward.attributes);
    ReadMember(json, "operation", reward.operation);
}

void from_json(const Lib::Json& json, UserReward& reward) {
    RequireObject(json, "user reward");
    ReadMember(json, "user_reward_id", reward.Id);
    ReadMember(json, "status", reward.status);
    ReadMember(json, "reward", reward.reward);
    ReadMember(json, "source", reward.source);
    ReadObject(json, "metadata", reward.metadata);
}

void from_json(const Lib::Json& json, AccountModel& account) {
    RequireObject(json, "account");
    ReadMember(json, "public_id", account.public_id);
}

void from_json(const Lib::Json& json, DataRegulationsSettings& settings) {
    RequireObject(json, "data_regulations");
    ReadMember(json, "gdpr", settings.gdpr);
}

void from_json(const Lib::Json& json, DebugSettings& settings) {
    RequireObject(json, "debug");
    ReadMember(json, "enabled", settings.enabled);
}

void from_json(const Lib::Json& json, Config& config) {
    RequireObject(json, "config");
    ReadMember(json, "url", config.url);
}

void from_json(const Lib::Json& json, UpdateRequiredSettings& settings) {
    RequireObject(json, "update_required");
    ReadMember(json, "type", settings.type);
    ReadMember(json, "rewards", settings.rewards);
}

void from_json(const Lib::Json& json, AssetBundleConfigItem& item) {
    RequireObject(json, "asset bundle");
    ReadMember(json, "url", item.url);
}

void from_json(const Lib::Json& json, AssetBundleConfig& config) {
    RequireObject(json, "asset_bundle_config");
    for (const auto& [id, item] : json.items())
        if (!item.is_null())
            config.items[id] = item.get<AssetBundleConfigItem>();
}

void from_json(const Lib::Json& json, InitCallResponse& response) {
    RequireObject(json, "init answer");
    ReadMember(json, "token", response.token);
    ReadMember(json, "account", response.account);
    ReadObject(json, "settings", response.settings);
    ReadMember(json, "data_regulations", response.data_regulations);
    ReadMember(json, "debug", response.debug);
    ReadMember(json, "configs", response.configs);
    ReadMember(json, "progress", response.progress);
    ReadMember(json, "update_required", response.update_required);
    // The list must repeat the names read above; one left out would also turn up among the custom
    // sections. "asset_bundle_config" is deliberately not listed, because AssetBundleConfig()
    // reads it from there.
    const Lib::Json custom = Lib::UnknownMembers(
        json, {"token", "account", "settings", "data_regulations", "debug", "configs", "progress", "update_required"});
    // Iterates over a named local because items() only refers to the JSON it is called on, which
    // therefore has to outlive the loop.
    for (const auto& [name, section] : custom.items())
        response.customSections[name] = section;
}

void from_json(const Lib::Json& json, LoadCallResponse& response) {
    RequireObject(json, "load answer");
    ReadMember(json, "save", response.save);
    ReadMember(json, "signature", response.signature);
}

void from_json(const Lib::Json& json, SaveCallResponse& response) {
    RequireObject(json, "save answer");
    ReadMember(json, "progress", response.progress);
}

void from_json(const Lib::Json& json, UnconsumedResponse& response) {
    RequireObject(json, "unconsumed answer");
    const Lib::Json* items = Lib::FindMember(json, "items");
    // An empty array is a valid answer with no rewards, whereas a missing or null "items" throws,
    // so a malformed answer cannot pass for having nothing to consume.
    if (!items || items->is_null())
        throw std::invalid_argument("The unconsumed answer has no items");
    // One element that is not an object, null included, makes the whole answer fail, since
    // UserReward's from_json throws for it.
    response.items = items->get<std::vector<UserReward>>();
}

// Members are ignored: {} and {"a": 1} both pass, while [] and null throw.
void from_json(const Lib::Json& json, GameServerEmptyResponse&) { RequireObject(json, "answer"); }

void from_json(const Lib::Json& json, GameServerErrorResponse& response) {
    RequireObject(json, "error answer");
    ReadMember(json, "code", response.ErrorCode);
    ReadMember(json, "message", response.message);
}

// The pointer leads into this config's items. InitCallResponse::AssetBundleConfig() returns by
// value, so keep its result in a variable while using the pointer; one taken from the temporary
// dangles after the statement.
const AssetBundleConfigItem* AssetBundleConfig::GetItem(const std::string& id) const {
    const auto found = items.find(id);
    return found == items.end() ? nullptr : &found->second;
}

Velmora::AssetBundleConfig InitCallResponse::AssetBundleConfig() const {
    // Inside this method the bare name AssetBundleConfig means the method itself, so the type
    // needs its namespace.
    return GetCustomSection<Velmora::AssetBundleConfig>("asset_bundle_config");
}

std::optional<std::string> InitCallResponse::ConfigUrl(const std::string& name) const {
    if (!configs)
        return std::nullopt;
    const auto found = configs->find(name);
    // The address is itself optional, so a caller gets nullopt in three cases: no configs, no
    // entry of that name, or an entry without an address.
    return found == configs->end() ? std::nullopt : found->second.url;
}

namespace Detail {} // namespace Detail

} // namespace Velmora
