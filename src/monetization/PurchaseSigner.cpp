#include "monetization/PurchaseSigner.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Base64.h"
#include "platform/Log.h"

namespace crostic {

PurchaseSigner PurchaseSigner::FromPemFile(const std::filesystem::path& file) {
    PurchaseSigner signer;
    signer.keyFile_ = file;
    return signer;
}

const EVP_PKEY* PurchaseSigner::Key() const {
    if (!keyFile_.empty() && !key_) {
        std::ifstream stream(keyFile_, std::ios::binary);
        const std::string pem((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        key_ = FromPem(pem).key_;
        if (!key_) {
            Log::Error("PurchaseSigner: no RSA private key in {0}", keyFile_.string());
        }
        keyFile_.clear();
    }
    return key_.get();
}

bool PurchaseSigner::CanSign() const {
    return Key() != nullptr;
}

PurchaseSigner PurchaseSigner::FromPem(std::string_view pem) {
    PurchaseSigner signer;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                  &BIO_free);
    if (!bio) {
        return signer;
    }
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    if (key == nullptr) {
        return signer;
    }
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        return signer;
    }
    signer.key_ = std::shared_ptr<EVP_PKEY>(key, &EVP_PKEY_free);
    return signer;
}

std::string PurchaseSigner::Sign(std::string_view data) const {
    if (Key() == nullptr) {
        return {};
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t length = 0;
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key_.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()),
                       data.size()) != 1) {
        return {};
    }
    std::vector<uint8_t> signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        return {};
    }
    signature.resize(length);
    return Base64::Encode(signature);
}

}  // namespace crostic
