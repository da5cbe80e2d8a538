/*
 * Answers without waiting on anything: the permission question is settled from Permission(), and
 * the tag writes finish with nothing stored.
 */
#include "platform/core/DummyPushNotifications.h"

namespace Velmora::PushNotifications {

Engine::Task<bool> DummyPushNotifications::AskForPermissionsAsync() {
    co_return Permission() == PermissionStatus::Authorized;
}

Engine::Task<void> DummyPushNotifications::SetTag(const std::string&, const std::string&) { co_return; }

Engine::Task<void> DummyPushNotifications::DeleteTag(const std::string&) { co_return; }

} // namespace Velmora::PushNotifications
