#pragma once

#include <string>
#include <vector>

#include "lib/Json.h"

namespace Velmora {

// This maker's other apps, listed in the text resource "CrossPromoApps".
class CrossPromoHelper {
public:
    struct App {
        std::string BundleId;
        std::string UrlScheme;
    };

    // Read anew on every call; empty when the resource is absent. Unreadable JSON throws.
    static std::vector<App> Apps();
    // The bundle ids of the listed apps that are installed, in the list's order.
    static std::vector<std::string> InstalledApps();
};

void from_json(const Lib::Json& json, CrossPromoHelper::App& app);

} // namespace Velmora
