#include "content/SecureFile.h"

#include <openssl/evp.h>

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "content/Sha256.h"
#include "platform/BuildSettings.h"

namespace crostic {

namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The cipher for one write or one read, set up with the derived key and initialisation vector.
CipherContext CreateAes(const uint8_t* key, const uint8_t* iv, bool encrypt) {
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1) {
        return nullptr;
    }
    return context;
}

}  // namespace

SecureFile::SecureFile(std::string_view password, std::vector<uint8_t> salt, int iterations) {
    const auto bytes = DeriveBytes(password, salt, iterations, KEY_SIZE + IV_SIZE);
    if (bytes) {
        std::copy_n(bytes->begin(), KEY_SIZE, key.begin());
        std::copy_n(bytes->begin() + KEY_SIZE, IV_SIZE, iv.begin());
        ready = true;
    }
}

SecureFile SecureFile::FromSettings(const BuildSettings& settings) {
    if (!SettingsProblem(settings).empty()) {
        return SecureFile("", {}, 0);
    }
    return SecureFile(settings.GetString(PASSWORD_SETTING), settings.GetBytes(SALT_SETTING),
                      settings.GetInt(ITERATIONS_SETTING, 0));
}

std::string SecureFile::SettingsProblem(const BuildSettings& settings) {
    if (!settings.FileProblem().empty()) {
        return settings.FileProblem();
    }
    const std::string file = settings.File().string();
    for (const char* key : {PASSWORD_SETTING, SALT_SETTING, ITERATIONS_SETTING}) {
        if (!settings.Has(key)) {
            return fmt::format("the setting {0} is missing from {1}", key, file);
        }
    }
    if (!settings.IsText(PASSWORD_SETTING) || settings.GetString(PASSWORD_SETTING).empty()) {
        return fmt::format("the setting {0} in {1} must be a text that is not empty", PASSWORD_SETTING, file);
    }
    const std::optional<std::vector<uint8_t>> salt =
        BuildSettings::ParseHex(settings.GetString(SALT_SETTING));
    if (!settings.IsText(SALT_SETTING) || !salt || salt->empty()) {
        return fmt::format("the setting {0} in {1} must be hex text of one byte or more", SALT_SETTING, file);
    }
    const std::optional<int> iterations = BuildSettings::ParseInt(settings.GetString(ITERATIONS_SETTING));
    if (!iterations || *iterations < 1 || *iterations > MAX_ITERATIONS) {
        return fmt::format("the setting {0} in {1} must be a whole number from 1 to {2}", ITERATIONS_SETTING,
                           file, MAX_ITERATIONS);
    }
    return "";
}

std::optional<std::vector<uint8_t>> SecureFile::DeriveBytes(std::string_view password,
                                                            const std::vector<uint8_t>& salt, int iterations,
                                                            size_t length) {
    if (iterations < 1 || password.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX) {
        return std::nullopt;
    }
    std::vector<uint8_t> out(length);
    // OpenSSL wants a salt pointer even for an empty salt.
    static const unsigned char NO_SALT = 0;
    const unsigned char* saltData = salt.empty() ? &NO_SALT : salt.data();
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), saltData,
                               static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                               out.data()) != 1) {
        return std::nullopt;
    }
    return out;
}

bool SecureFile::WriteEncrypted(const std::filesystem::path& path, std::string_view data,
                                std::string& error) const {
    if (!ready) {
        error = "the cache key could not be derived";
        return false;
    }
    if (data.size() > static_cast<size_t>(INT_MAX) - BLOCK_SIZE) {
        error = "the text is too long";
        return false;
    }
    const CipherContext aes = CreateAes(key.data(), iv.data(), true);
    if (!aes) {
        error = "the cipher could not be set up";
        return false;
    }
    std::string cipher(data.size() + BLOCK_SIZE, '\0');
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    int written = 0;
    int last = 0;
    if (EVP_EncryptUpdate(aes.get(), out, &written, reinterpret_cast<const unsigned char*>(data.data()),
                          static_cast<int>(data.size())) != 1 ||
        EVP_EncryptFinal_ex(aes.get(), out + written, &last) != 1) {
        error = "encryption failed";
        return false;
    }
    cipher.resize(static_cast<size_t>(written) + static_cast<size_t>(last));

    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    if (!stream) {
        error = "cannot create " + path.string();
        return false;
    }
    stream.write(cipher.data(), static_cast<std::streamsize>(cipher.size()));
    stream.close();
    if (!stream) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::optional<std::string> SecureFile::ReadDecrypted(const std::filesystem::path& path) const {
    std::error_code ignored;
    if (!ready || !std::filesystem::is_regular_file(path, ignored)) {
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    const std::string cipher((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    stream.close();
    if (cipher.empty() || cipher.size() % BLOCK_SIZE != 0 || cipher.size() > static_cast<size_t>(INT_MAX)) {
        return std::nullopt;
    }
    const CipherContext aes = CreateAes(key.data(), iv.data(), false);
    if (!aes) {
        return std::nullopt;
    }
    std::string plain(cipher.size() + BLOCK_SIZE, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0;
    int last = 0;
    if (EVP_DecryptUpdate(aes.get(), out, &written, reinterpret_cast<const unsigned char*>(cipher.data()),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(aes.get(), out + written, &last) != 1) {
        return std::nullopt;
    }
    plain.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    if (std::string_view(plain).substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
        plain.erase(0, BYTE_ORDER_MARK.size());
    }
    return plain;
}

std::string SecureFile::SettingsDigest() const {
    std::string material(reinterpret_cast<const char*>(key.data()), key.size());
    material.append(reinterpret_cast<const char*>(iv.data()), iv.size());
    return Sha256Hex(material);
}

}  // namespace crostic
