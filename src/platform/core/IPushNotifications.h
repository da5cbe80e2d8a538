#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Task.h"
#include "lib/Json.h"

namespace Velmora::PushNotifications {

enum class PermissionStatus { NotDetermined = 0, Denied = 1, Authorized = 2, Provisional = 3, Ephemeral = 4 };

// The platform's push-notification service: the notification permission, the device's push tags and the
// payload of an opened notification.
class IPushNotifications {
public:
    virtual ~IPushNotifications() = default;

    // Called once by the platform's start-up.
    virtual void Init() = 0;

    // None until the push service has started.
    virtual std::optional<std::string> PushToken() const = 0;
    virtual std::optional<std::string> UserId() const = 0;

    virtual PermissionStatus Permission() const = 0;
    // True when the player allowed notifications.
    virtual Engine::Task<bool> AskForPermissionsAsync() = 0;

    // Calls callback once the push service has started (at once when it has).
    virtual void OnFinish(std::function<void()> callback) = 0;

    virtual std::optional<std::string> GetTag(const std::string& tagName) const = 0;
    virtual Engine::Task<void> SetTag(const std::string& tagName, const std::string& tagValue) = 0;
    virtual Engine::Task<void> DeleteTag(const std::string& tagName) = 0;
    virtual void DeleteAllTags() = 0;

    // The additional data of the last opened notification, handed out once.
    virtual std::optional<Lib::Json> PopPendingPushNotificationPayload() = 0;
};

} // namespace Velmora::PushNotifications
