#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Lib {

enum class Padding { Zeros, Pkcs7 };

// AES-256 in CBC mode. Keys are 32 bytes and IVs 16; other sizes throw std::invalid_argument.
// Zero padding fills the last block with zero bytes (none when the text is already a whole number of blocks);
// decrypting with it cannot tell trailing zeros of the text from padding, so it strips none of them.
std::string Aes256CbcEncrypt(std::string_view key, std::string_view iv, std::string_view plaintext, Padding padding);
// nullopt when the ciphertext is not a whole number of blocks or its PKCS#7 padding is wrong.
std::optional<std::string> Aes256CbcDecrypt(std::string_view key, std::string_view iv, std::string_view ciphertext,
                                            Padding padding);

} // namespace Lib
