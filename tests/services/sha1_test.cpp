/*
 * Compares the SHA-1, SHA-256 and HMAC-SHA-256 hex functions with known digests, written in
 * lowercase.
 */
#include <gtest/gtest.h>

#include "engine/sha1.hpp"

using namespace sortie;

TEST(Sha1, KnownDigests) {
    EXPECT_EQ(sha1_hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha1_hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(sha1_hex("The quick brown fox jumps over the lazy dog"),
              "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12");
}

TEST(Sha256, KnownDigestsAndHmac) {
    EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // RFC 4231, test case 2.
    EXPECT_EQ(hmac_sha256_hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // An empty key and message are accepted; 64 hex digits are the 32 bytes of a SHA-256 result.
    EXPECT_EQ(hmac_sha256_hex("", "").size(), 64u);
}
