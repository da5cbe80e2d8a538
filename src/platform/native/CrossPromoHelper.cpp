/*
 * Loads a JSON list of apps from a text resource and narrows it to the installed ones by asking
 * the Java plugin about each entry in turn. Nothing is cached, so each InstalledApps call parses
 * the list again and makes one plugin call per app.
 */
#include "platform/native/CrossPromoHelper.h"

#include <fmt/format.h>

#include "engine/Resources.h"
#include "platform/base/Logger.h"
#include "platform/native/CrossPromoAppCheck.h"
#include "platform/storage/JSON.h"

namespace Velmora {

// Used by the JSON library to fill each list element; a missing key gives an empty string instead
// of failing the whole list.
void from_json(const Lib::Json& json, CrossPromoHelper::App& app) {
    app.BundleId = json.value("BundleId", "");
    app.UrlScheme = json.value("UrlScheme", "");
}

std::vector<CrossPromoHelper::App> CrossPromoHelper::Apps() {
    const std::optional<std::string> text = Engine::Resources::LoadText("CrossPromoApps");
    if (!text)
        return {};
    return JSON::Deserialize<std::vector<App>>(*text);
}

std::vector<std::string> CrossPromoHelper::InstalledApps() {
    std::vector<std::string> installed;
    for (const App& app : Apps()) {
        const bool isInstalled = CrossPromoAppCheck::CheckIfInstalled(app.BundleId, app.UrlScheme + "://");
        Logger::Log(fmt::format("[VMRSDK][CrossPromo] Checking if app installed (\"{}\", \"{}\") -> {}", app.BundleId,
                                app.UrlScheme, isInstalled ? "True" : "False"));
        if (isInstalled)
            installed.push_back(app.BundleId);
    }
    return installed;
}

} // namespace Velmora
