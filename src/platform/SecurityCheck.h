#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/SignedPurchase.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace crostic {

// The purchase-signature check of the billing connection: the store signs each purchase's JSON
// with its private RSA key (SHA1withRSA) and the game holds the public half, given as the Base64
// text of an X.509 SubjectPublicKeyInfo, as store accounts hand it out. A key that is empty, not
// Base64, not a public key or not RSA makes a check that is not usable and verifies nothing.
class SecurityCheck {
  public:
    static SecurityCheck Enable(std::string_view rsaPublicKeyBase64);

    bool IsUsable() const { return key_ != nullptr; }
    // Why the key is not usable; empty when it is.
    const std::string& Problem() const { return problem_; }

    // True only for a valid signature, by this key, of exactly these bytes.
    bool Verify(std::string_view signedData, std::string_view signatureBase64) const;
    bool Verify(const SignedPurchase& purchase) const {
        return Verify(purchase.originalJson, purchase.dataSignature);
    }

  private:
    struct KeyFree {
        void operator()(EVP_PKEY* key) const;
    };
    std::shared_ptr<EVP_PKEY> key_;
    std::string problem_;
};

}  // namespace crostic
