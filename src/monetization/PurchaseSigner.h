#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;

namespace crostic {

// The local store's signing half: an RSA private key read from a PEM file, signing purchase JSON
// with SHA1withRSA into Base64, as a real store signs on its servers. Only the stand-in store
// holds one; the game verifies with the public half.
class PurchaseSigner {
  public:
    // A signer that reads the file when it is first asked to sign: reading the key is OpenSSL's
    // first use in a run, which cost the start a few milliseconds before its first frame. It
    // cannot sign (logged then) when the file is missing or holds no RSA private key.
    static PurchaseSigner FromPemFile(const std::filesystem::path& file);
    static PurchaseSigner FromPem(std::string_view pem);

    bool CanSign() const;
    // The Base64 signature of data; empty when the signer cannot sign.
    std::string Sign(std::string_view data) const;

  private:
    // The key of keyFile_, read the first time it is needed.
    const EVP_PKEY* Key() const;

    mutable std::filesystem::path keyFile_;  // empty once read
    mutable std::shared_ptr<EVP_PKEY> key_;
};

}  // namespace crostic
