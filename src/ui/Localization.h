#pragma once

#include <string>
#include <string_view>

#include "engine/CallbackList.h"

namespace Velmora::UI {

// The localisation service as the interface uses it: the current language's translation of a key, and the
// moment the language changes.
class Localization {
public:
    static std::string Translate(std::string_view key);
    // Raised by the service after every re-localisation.
    static Engine::CallbackList<>& LanguageChanged();
};

} // namespace Velmora::UI
