#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/CallbackList.h"

namespace Velmora::UI {

// The localisation service as the interface uses it: the current language's translation of a key, and the
// moment the language changes. The game installs the service's translation; until then a key stands for itself.
class Localization {
public:
    using Translator = std::function<std::string(std::string_view key)>;

    static std::string Translate(std::string_view key);
    // None puts back the untranslated keys.
    static void SetTranslator(Translator translator);
    // Raised by the service once the language has changed.
    static Engine::CallbackList<>& LanguageChanged();
};

} // namespace Velmora::UI
