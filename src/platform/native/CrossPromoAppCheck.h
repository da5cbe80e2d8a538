#pragma once

#include <string>
#include <string_view>

namespace Velmora {

class CrossPromoAppCheck {
public:
    static constexpr std::string_view JavaClass = "com.velmora.CrossPromoAppCheck";

    // Whether the app is installed; the plugin looks it up by bundle id alone. Java exceptions propagate.
    static bool CheckIfInstalled(const std::string& bundleId, const std::string& url);
};

} // namespace Velmora
