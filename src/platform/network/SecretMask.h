#pragma once

#include <string>
#include <string_view>

#include "lib/Json.h"

namespace Velmora {

// JSON text with the value of every "token" and "signature" member, at any depth and in any case, replaced by
// "***", for log lines; text that is not JSON is returned as it is.
std::string MaskSecretsInText(std::string_view text);
Lib::Json MaskSecrets(Lib::Json json);

} // namespace Velmora
