#include "platform/network/GameServerMessages.h"

namespace Velmora {

std::string ServerPaths::Api(std::string_view endpoint) {
    return "/api/v" + std::to_string(ApiLevel) + std::string(endpoint);
}

std::string ServerPaths::EventsLog() { return Api("/events/log"); }

void to_json(Lib::Json&, const ScreenInfo&) {}
void to_json(Lib::Json&, const AttributionData&) {}
void to_json(Lib::Json&, const InstallInitCallRequest&) {}
void to_json(Lib::Json&, const InitCallRequest&) {}
void to_json(Lib::Json&, const LoadCallRequest&) {}
void to_json(Lib::Json&, const SaveCallRequest&) {}
void to_json(Lib::Json&, const UnconsumedRequest&) {}
void to_json(Lib::Json&, const ConsumeCallRequest&) {}
void to_json(Lib::Json&, const CloudSaveProgress&) {}
void to_json(Lib::Json&, const CloudSaveProgressWithData&) {}
void from_json(const Lib::Json&, CloudSaveProgress&) {}
void from_json(const Lib::Json&, CloudSaveProgressWithData&) {}
void from_json(const Lib::Json&, RewardOperation::AttributesData&) {}
void from_json(const Lib::Json&, RewardOperation&) {}
void from_json(const Lib::Json&, Reward&) {}
void from_json(const Lib::Json&, UserReward&) {}
void from_json(const Lib::Json&, AccountModel&) {}
void from_json(const Lib::Json&, DataRegulationsSettings&) {}
void from_json(const Lib::Json&, DebugSettings&) {}
void from_json(const Lib::Json&, Config&) {}
void from_json(const Lib::Json&, UpdateRequiredSettings&) {}
void from_json(const Lib::Json&, AssetBundleConfigItem&) {}
void from_json(const Lib::Json&, AssetBundleConfig&) {}
void from_json(const Lib::Json&, InitCallResponse&) {}
void from_json(const Lib::Json&, LoadCallResponse&) {}
void from_json(const Lib::Json&, SaveCallResponse&) {}
void from_json(const Lib::Json&, UnconsumedResponse&) {}
void from_json(const Lib::Json&, GameServerEmptyResponse&) {}
void from_json(const Lib::Json&, GameServerErrorResponse&) {}

const AssetBundleConfigItem* AssetBundleConfig::GetItem(const std::string& id) const {
    const auto found = items.find(id);
    return found == items.end() ? nullptr : &found->second;
}

Velmora::AssetBundleConfig InitCallResponse::AssetBundleConfig() const {
    return GetCustomSection<Velmora::AssetBundleConfig>("asset_bundle_config");
}

std::optional<std::string> InitCallResponse::ConfigUrl(const std::string& name) const {
    if (!configs)
        return std::nullopt;
    const auto found = configs->find(name);
    return found == configs->end() ? std::nullopt : found->second.url;
}

namespace Detail {
const Lib::Json* MemberOf(const Lib::Json& object, const std::string& key) { return Lib::FindMember(object, key); }
} // namespace Detail

} // namespace Velmora
