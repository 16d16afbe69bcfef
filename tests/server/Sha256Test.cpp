/*
 * Checks the SHA-256 code against known digests of short, block-crossing and long input, and
 * checks that the identity store's digest comparison accepts equal digests only.
 */
#include "server/Sha256.h"

#include <gtest/gtest.h>

#include <string>

#include "server/IdentityStore.h"

namespace om::server {
namespace {

TEST(Sha256Test, MatchesTheStandardsVectors) {
    EXPECT_EQ(Sha256::Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the length no longer fits the first block.
    EXPECT_EQ(Sha256::Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 1,000,000 bytes are exactly 15,625 blocks of 64, so the padding takes a block of its own,
    // with a length of 8,000,000 bits.
    EXPECT_EQ(Sha256::Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256Test, DigestsCompareOnlyWhenEqual) {
    const std::string a = IdentityStore::Digest("secret");
    EXPECT_TRUE(IdentityStore::SameDigest(a, IdentityStore::Digest("secret")));
    EXPECT_FALSE(IdentityStore::SameDigest(a, IdentityStore::Digest("secreT")));
    // Every character of this prefix agrees, so only the difference in length can make the
    // comparison fail.
    EXPECT_FALSE(IdentityStore::SameDigest(a, a.substr(0, 63)));
    EXPECT_FALSE(IdentityStore::SameDigest(a, ""));
}

}  // namespace
}  // namespace om::server
