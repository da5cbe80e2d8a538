/*
 * Checks the byte-level helpers: AES-256 in CBC mode, Base64, gzip and UTF-8 conversion. The tests
 * pair a round trip or a known answer with damaged input, which the decoders report as an empty
 * optional, while UTF-16 conversion puts in a replacement character.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/Aes256Cbc.h"
#include "lib/Base64.h"
#include "lib/Gzip.h"
#include "lib/Utf8.h"

namespace {

// Reads two digits at a time and ignores an odd last one. Writing the bound as i + 1 keeps it
// right for empty text, where size() - 1 would wrap around.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

} // namespace

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt), first two blocks.
TEST(Aes256CbcTest, MatchesTheStandardVector) {
    const auto key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const auto plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const auto cipher = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
    // The text is exactly two 16-byte blocks, so zero padding adds nothing and the result can
    // equal the bare vector. Pkcs7 would add a third block.
    EXPECT_EQ(Lib::Aes256CbcEncrypt(key, iv, plain, Lib::Padding::Zeros), cipher);
    EXPECT_EQ(Lib::Aes256CbcDecrypt(key, iv, cipher, Lib::Padding::Zeros), plain);
}

TEST(Aes256CbcTest, PaddingsRoundTripAndRejectDamage) {
    const std::string key(32, 'k');
    const std::string iv(16, 'i');
    // 17 bytes is one past a block, so 15 bytes of padding are needed to reach 32.
    const std::string text = "seventeen bytes!!";

    const auto zeros = Lib::Aes256CbcEncrypt(key, iv, text, Lib::Padding::Zeros);
    EXPECT_EQ(zeros.size(), 32u);
    // Zero padding cannot be told from data, so decryption leaves the 15 zero bytes for the
    // caller.
    EXPECT_EQ(Lib::Aes256CbcDecrypt(key, iv, zeros, Lib::Padding::Zeros), text + std::string(15, '\0'));

    const auto pkcs7 = Lib::Aes256CbcEncrypt(key, iv, text, Lib::Padding::Pkcs7);
    EXPECT_EQ(Lib::Aes256CbcDecrypt(key, iv, pkcs7, Lib::Padding::Pkcs7), text);
    // A wrong key shows up only through padding that makes no sense, and a lucky match is possible
    // in general; these fixed inputs give none.
    EXPECT_EQ(Lib::Aes256CbcDecrypt(std::string(32, 'x'), iv, pkcs7, Lib::Padding::Pkcs7), std::nullopt);
    // 20 bytes is not a whole number of blocks.
    EXPECT_EQ(Lib::Aes256CbcDecrypt(key, iv, pkcs7.substr(0, 20), Lib::Padding::Pkcs7), std::nullopt);
    // A key of the wrong length is the caller's mistake and throws, unlike damaged data.
    EXPECT_THROW(Lib::Aes256CbcEncrypt("short", iv, text, Lib::Padding::Pkcs7), std::invalid_argument);
}

TEST(Base64Test, EncodesAndDecodesTheStandardForms) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff", 2), "AP8="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Lib::Base64Encode(bytes), text);
        EXPECT_EQ(Lib::Base64Decode(text), bytes) << text;
    }
}

TEST(Base64Test, RejectsMalformedText) {
    // In order: bad length, too much padding, a line break, padding inside a group, characters
    // outside the alphabet, and data after the padding.
    for (const char* text : {"Zg=", "Z===", "Zm9v\n", "Zm=v", "@@@@", "Zg==Zg=="})
        EXPECT_EQ(Lib::Base64Decode(text), std::nullopt) << text;
}

TEST(GzipTest, InflatesWithinTheCapOnly) {
    const std::string text(100000, 'a');
    const std::string compressed = Lib::Gzip(text);
    EXPECT_LT(compressed.size(), 1000u);
    EXPECT_EQ(Lib::Gunzip(compressed, text.size()), text);
    // One byte over the cap gives no result at all, not a shortened text.
    EXPECT_EQ(Lib::Gunzip(compressed, text.size() - 1), std::nullopt);
    EXPECT_EQ(Lib::Gunzip(compressed.substr(0, compressed.size() / 2), text.size()), std::nullopt);
    EXPECT_EQ(Lib::Gunzip("not gzip at all", 1000), std::nullopt);
    // Empty text is a valid result, distinct from a failure, even with a cap of 0.
    EXPECT_EQ(Lib::Gunzip(Lib::Gzip(""), 0), "");
}

TEST(Utf8Test, ValidatesAndConverts) {
    EXPECT_TRUE(Lib::IsValidUtf8("plain"));
    EXPECT_TRUE(Lib::IsValidUtf8("Kö\xe2\x82\xac\xf0\x9f\x82\xa1")); // ö, €, a playing card
    // In order: an overlong slash, a surrogate, a value above U+10FFFF, a cut-off sequence and a
    // lone continuation byte.
    for (const char* bad : {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\x80"})
        EXPECT_FALSE(Lib::IsValidUtf8(bad)) << bad;

    const std::string mixed = "A\xc3\xb6\xe2\x82\xac\xf0\x9f\x82\xa1";
    const std::u16string utf16 = Lib::Utf8ToUtf16(mixed);
    // The card is U+1F0A1. Less 0x10000 that is 0xF0A1, whose upper bits 0x3C give 0xD83C and
    // whose lower ten bits 0x0A1 give 0xDCA1.
    EXPECT_EQ(utf16, (std::u16string{u'A', 0x00F6, 0x20AC, 0xD83C, 0xDCA1}));
    EXPECT_EQ(Lib::Utf16ToUtf8(utf16), mixed);
    EXPECT_EQ(Lib::Utf8ToUtf16("\xff"), std::u16string(1, 0xFFFD));
    EXPECT_EQ(Lib::Utf16ToUtf8(std::u16string(1, 0xD800)), "\xef\xbf\xbd");
}
