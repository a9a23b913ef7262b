#include "platform/SecurityCheck.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

#include "platform/Base64.h"

namespace crostic {

void SecurityCheck::KeyFree::operator()(EVP_PKEY* key) const {
    EVP_PKEY_free(key);
}

SecurityCheck SecurityCheck::Enable(std::string_view rsaPublicKeyBase64) {
    SecurityCheck check;
    if (rsaPublicKeyBase64.empty()) {
        check.problem_ = "the key is empty";
        return check;
    }
    const std::optional<std::vector<uint8_t>> der = Base64::Decode(rsaPublicKeyBase64);
    if (!der || der->empty()) {
        check.problem_ = "the key is not Base64 text";
        return check;
    }
    const unsigned char* cursor = der->data();
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size()));
    if (key == nullptr || cursor != der->data() + der->size()) {
        EVP_PKEY_free(key);
        check.problem_ = "the key is not a public key";
        return check;
    }
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        check.problem_ = "the key is not an RSA key";
        return check;
    }
    check.key_ = std::shared_ptr<EVP_PKEY>(key, KeyFree());
    return check;
}

bool SecurityCheck::Verify(std::string_view signedData, std::string_view signatureBase64) const {
    if (!key_) {
        return false;
    }
    const std::optional<std::vector<uint8_t>> signature = Base64::Decode(signatureBase64);
    if (!signature || signature->empty()) {
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key_.get()) != 1) {
        return false;
    }
    return EVP_DigestVerify(context.get(), signature->data(), signature->size(),
                            reinterpret_cast<const unsigned char*>(signedData.data()),
                            signedData.size()) == 1;
}

}  // namespace crostic
