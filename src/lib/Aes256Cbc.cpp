/*
 * Encrypts and decrypts whole strings through OpenSSL's EVP interface. Both directions make a
 * fresh context with NewContext and pass the input through Run. PKCS#7 padding is left to OpenSSL,
 * while zero padding is added here before encryption. Failed encryption throws; undecryptable
 * input gives nullopt, but a wrong key or IV size throws in either direction.
 */
#include "lib/Aes256Cbc.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Lib {
namespace {

constexpr size_t BlockSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext(std::string_view key, std::string_view iv, bool encrypt, Padding padding) {
    // OpenSSL takes bare pointers and reads 32 and 16 bytes from them, so shorter views would be
    // read past their end.
    if (key.size() != 32 || iv.size() != BlockSize)
        throw std::invalid_argument("AES-256-CBC needs a 32-byte key and a 16-byte IV");
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                          reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1)
        throw std::runtime_error("AES-256-CBC initialisation failed");
    // Without PKCS#7, OpenSSL pads nothing and accepts only whole blocks.
    EVP_CIPHER_CTX_set_padding(context.get(), padding == Padding::Pkcs7 ? 1 : 0);
    return context;
}

// Runs the whole input through the context; false when OpenSSL refuses it (bad padding, partial block).
bool Run(EVP_CIPHER_CTX* context, std::string_view input, std::string& output) {
    // PKCS#7 adds up to one block: 16 bytes of text become 32. The surplus is cut off once both
    // lengths are known.
    output.resize(input.size() + BlockSize);
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context, out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return false;
    if (EVP_CipherFinal_ex(context, out + written, &finalWritten) != 1)
        return false;
    output.resize(static_cast<size_t>(written + finalWritten));
    return true;
}

} // namespace

std::string Aes256CbcEncrypt(std::string_view key, std::string_view iv, std::string_view plaintext, Padding padding) {
    std::string padded;
    if (padding == Padding::Zeros) {
        padded.assign(plaintext);
        // Rounds up to whole blocks: 17 bytes become 32, 16 stay 16 and 0 stay 0.
        padded.resize((plaintext.size() + BlockSize - 1) / BlockSize * BlockSize, '\0');
        // The view now points into padded, which is declared outside this block so that it lives
        // until Run has finished.
        plaintext = padded;
    }
    auto context = NewContext(key, iv, true, padding);
    std::string ciphertext;
    if (!Run(context.get(), plaintext, ciphertext))
        throw std::runtime_error("AES-256-CBC encryption failed");
    return ciphertext;
}

std::optional<std::string> Aes256CbcDecrypt(std::string_view key, std::string_view iv, std::string_view ciphertext,
                                            Padding padding) {
    // Tested before the key, so a partial block gives nullopt even with a key of the wrong size.
    if (ciphertext.size() % BlockSize != 0)
        return std::nullopt;
    auto context = NewContext(key, iv, false, padding);
    std::string plaintext;
    if (!Run(context.get(), ciphertext, plaintext))
        return std::nullopt;
    return plaintext;
}

} // namespace Lib
