#pragma once

#include <optional>
#include <string>

namespace Velmora::UI {

class LocalizationUtils {
public:
    // The translation of key, or fallback when the key is none or empty.
    static std::string GetLocalizedText(const std::optional<std::string>& key, const std::string& fallback);
};

} // namespace Velmora::UI
