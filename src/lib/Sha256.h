#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Lib {

using Sha256Digest = std::array<uint8_t, 32>;

Sha256Digest Sha256(std::string_view bytes);
// HMAC-SHA256 of the message under the key.
Sha256Digest HmacSha256(std::string_view key, std::string_view message);
// The digest as hexadecimal text, lower or upper case.
std::string ToHex(const Sha256Digest& digest, bool upperCase = false);
std::string DigestBytes(const Sha256Digest& digest);

} // namespace Lib
