/*
 * Checks SHA-256 and its keyed form, HMAC, against published digests.
 */
#include <gtest/gtest.h>

#include "lib/Sha256.h"

TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(Lib::ToHex(Lib::Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // The second argument asks for upper-case digits; the default is lower case.
    EXPECT_EQ(Lib::ToHex(Lib::Sha256("abc"), true), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // RFC 4231, test case 2.
    EXPECT_EQ(Lib::ToHex(Lib::HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}
