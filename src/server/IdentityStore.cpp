#include "server/IdentityStore.h"

#include "server/Sha256.h"

namespace om::server {

std::string IdentityStore::Digest(const std::string& secret) {
    // The secret is 256 random bits, so a plain digest cannot be reversed by trying.
    return Sha256::Hex(secret);
}

bool IdentityStore::SameDigest(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    unsigned char differ = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

}  // namespace om::server
