#pragma once

#include <functional>
#include <string>

namespace om::server {

// Who is who: the ids the server issued, each with the digest of its secret (never the secret
// itself). Answers come through callbacks, on the server's thread, so that a store across the
// network never holds the server up.
class IdentityStore {
  public:
    enum class Verdict { Known, Unknown, Mismatch };
    using Issued = std::function<void(const std::string& id, const std::string& secret)>;
    using Checked = std::function<void(Verdict)>;

    virtual ~IdentityStore() = default;
    // A new random id and secret, stored before the callback runs.
    virtual void Issue(Issued done) = 0;
    // Whether the id was issued with this secret; compared in constant time.
    virtual void Check(const std::string& id, const std::string& secret, Checked done) = 0;
    // Forgets ids not seen for a long time (a store with its own expiry does nothing).
    virtual void Expire(int64_t nowUs) { (void)nowUs; }

    // The digest kept for a secret, and the comparison of two digests that takes as long
    // whatever they hold.
    static std::string Digest(const std::string& secret);
    static bool SameDigest(const std::string& a, const std::string& b);
};

}  // namespace om::server
