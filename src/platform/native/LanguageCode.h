#pragma once

#include <string>
#include <string_view>

namespace Velmora {

// The device's locale as a language tag of at most two parts, as in "en-US", "zh-Hans" or "sr-Latn".
class LanguageCode {
public:
    static constexpr std::string_view EnglishDefaultCode = "en-US";
    static constexpr std::string_view JavaClass = "com.velmora.languageCode.LanguageCode";

    // "en-US" when the plugin fails (logged).
    static std::string Get();
};

} // namespace Velmora
