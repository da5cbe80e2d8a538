/*
 * Caches the advertising id and, when none is cached, asks the plugin and polls the cache until
 * the plugin's callback fills it.
 */
#include "platform/native/IDFAHelper.h"

#include "engine/Delay.h"

namespace Velmora {
namespace {

constexpr int AnswerChecks = 10;
constexpr int AnswerCheckMilliseconds = 1000;

} // namespace

std::string IDFAHelper::Get() { return idfa.value_or(std::string(ZeroIDFA)); }

Engine::Task<std::string> IDFAHelper::GetAsync() {
    if (idfa)
        co_return *idfa;
    IDFAPlugin::RequestIDFA(
        [](const std::string& id, bool trackingEnabled) { idfa = trackingEnabled ? id : std::string(ZeroIDFA); });
    // A plugin with a cached answer runs the callback inside RequestIDFA, and the loop then ends
    // without a wait.
    for (int check = 0; check < AnswerChecks && !idfa; ++check)
        co_await Engine::Delay(AnswerCheckMilliseconds);
    // The zero id given after a timeout is not cached, so a later call asks again.
    co_return Get();
}

Engine::Task<std::string> IDFAHelper::ForceRefresh() {
    idfa.reset();
    const std::string id = co_await GetAsync();
    ForceRefreshed.Raise();
    co_return id;
}

} // namespace Velmora
