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
    // A signer that cannot sign (logged) when the file is missing or holds no RSA private key.
    static PurchaseSigner FromPemFile(const std::filesystem::path& file);
    static PurchaseSigner FromPem(std::string_view pem);

    bool CanSign() const { return key_ != nullptr; }
    // The Base64 signature of data; empty when the signer cannot sign.
    std::string Sign(std::string_view data) const;

  private:
    std::shared_ptr<EVP_PKEY> key_;
};

}  // namespace crostic
