/*
 * Computes SHA-256 and HMAC-SHA256 through OpenSSL's one-shot calls, and turns a digest into
 * hexadecimal text or a raw byte string. Both hash functions return a full digest or throw.
 */
#include "lib/Sha256.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace Lib {

Sha256Digest Sha256(std::string_view bytes) {
    Sha256Digest digest{};
    unsigned int length = 0;
    // The length written back is not needed, since SHA-256 always yields the 32 bytes the array
    // holds.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

Sha256Digest HmacSha256(std::string_view key, std::string_view message) {
    Sha256Digest digest{};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), &length))
        throw std::runtime_error("HMAC-SHA256 failed");
    return digest;
}

std::string ToHex(const Sha256Digest& digest, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (const uint8_t byte : digest) {
        // High half first: 0x3A becomes "3a", and 32 bytes give 64 characters.
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

std::string DigestBytes(const Sha256Digest& digest) { return std::string(digest.begin(), digest.end()); }

} // namespace Lib
