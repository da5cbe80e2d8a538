/*
 * Chooses between translating a key and using ready-made text, so callers can supply either.
 */
#include "ui/LocalizationUtils.h"

#include "ui/Localization.h"

namespace Velmora::UI {

std::string LocalizationUtils::GetLocalizedText(const std::optional<std::string>& key, const std::string& fallback) {
    if (!key || key->empty())
        return fallback;
    return Localization::Translate(*key);
}

} // namespace Velmora::UI
