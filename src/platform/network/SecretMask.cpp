/*
 * Masks secrets in JSON before it is logged, walking objects and arrays recursively and rebuilding
 * the text compactly, so the original spacing is lost.
 */
#include "platform/network/SecretMask.h"

#include <algorithm>
#include <cctype>

namespace Velmora {

namespace {

bool IsSecretName(std::string_view name) {
    std::string lower(name);
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "token" || lower == "signature";
}

} // namespace

// A null secret stays null, so a log still shows it was absent.
Lib::Json MaskSecrets(Lib::Json json) {
    if (json.is_object()) {
        for (auto& [name, value] : json.items())
            value = IsSecretName(name) && !value.is_null() ? Lib::Json("***") : MaskSecrets(std::move(value));
    } else if (json.is_array()) {
        for (auto& element : json)
            element = MaskSecrets(std::move(element));
    }
    return json;
}

std::string MaskSecretsInText(std::string_view text) {
    const std::optional<Lib::Json> json = Lib::ParseJson(text);
    return json ? Lib::DumpCompact(MaskSecrets(*json)) : std::string(text);
}

} // namespace Velmora
