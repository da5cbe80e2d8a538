/*
 * Asks a Java plugin for the device locale, falls back to a default tag when that fails, and cuts
 * the tag before its second hyphen. A Chinese tag with fewer than two hyphens is instead resolved
 * to "zh-Hans" or "zh-Hant" from the region in the engine's system locale.
 */
#include "platform/native/LanguageCode.h"

#include <exception>

#include "engine/JavaBridge.h"
#include "engine/SystemInfo.h"
#include "platform/base/Logger.h"

namespace Velmora {
namespace {

enum class ChineseScript { None, Simplified, Traditional };

// The script the system's Chinese is written in, from its region as the desktop reports no script.
ChineseScript SystemChineseScript() {
    // These are exact matches: a locale in another form, such as "zh" alone, gives None, and Get
    // then returns the plugin's tag unchanged.
    const std::string locale = Engine::SystemInfo::SystemLocale();
    if (locale == "zh-TW" || locale == "zh-HK" || locale == "zh-MO")
        return ChineseScript::Traditional;
    if (locale == "zh-CN" || locale == "zh-SG")
        return ChineseScript::Simplified;
    return ChineseScript::None;
}

std::string PluginLocale() {
    try {
        const Engine::JavaObjectPtr plugin = Engine::JavaBridge::New(LanguageCode::JavaClass);
        // A null locale and a thrown exception are both logged and end in the same default below.
        if (const auto code = plugin->Call("getDefaultLocale").AsString())
            return *code;
        Logger::LogError("[VMRSDK] The locale plugin gave no locale");
    } catch (const std::exception& error) {
        Logger::LogError(std::string("[VMRSDK] ") + error.what());
    }
    return std::string(LanguageCode::EnglishDefaultCode);
}

} // namespace

std::string LanguageCode::Get() {
    const std::string code = PluginLocale();
    // In "zh-Hant-TW" the hyphens are at 2 and 7, so the result is "zh-Hant"; "en-US" has no
    // second hyphen and passes whole.
    const size_t first = code.find('-');
    const size_t second = first == std::string::npos ? std::string::npos : code.find('-', first + 1);
    if (second != std::string::npos)
        return code.substr(0, second);
    // Reached with at most one hyphen, so "zh-TW" becomes "zh-Hant" when the system locale is
    // "zh-TW" too.
    if (code.starts_with("zh")) {
        switch (SystemChineseScript()) {
        case ChineseScript::Simplified: return "zh-Hans";
        case ChineseScript::Traditional: return "zh-Hant";
        case ChineseScript::None: break;
        }
    }
    return code;
}

} // namespace Velmora
