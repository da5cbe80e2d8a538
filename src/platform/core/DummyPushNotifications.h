#pragma once

#include "platform/core/IPushNotifications.h"

namespace Velmora::PushNotifications {

// The push service of a build without a push SDK: no token, no tags, no notifications. Nothing can be denied
// that is never sent, so the permission counts as given and is never asked for.
class DummyPushNotifications : public IPushNotifications {
public:
    void Init() override {}

    std::optional<std::string> PushToken() const override { return std::nullopt; }
    std::optional<std::string> UserId() const override { return std::nullopt; }

    PermissionStatus Permission() const override { return PermissionStatus::Authorized; }
    Engine::Task<bool> AskForPermissionsAsync() override;

    void OnFinish(std::function<void()> callback) override { callback(); }

    std::optional<std::string> GetTag(const std::string&) const override { return std::nullopt; }
    Engine::Task<void> SetTag(const std::string& tagName, const std::string& tagValue) override;
    Engine::Task<void> DeleteTag(const std::string& tagName) override;
    void DeleteAllTags() override {}

    std::optional<Lib::Json> PopPendingPushNotificationPayload() override { return std::nullopt; }
};

} // namespace Velmora::PushNotifications
