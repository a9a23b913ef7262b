#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crostic {

class BuildSettings;

// Keeps one puzzle's JSON text on the device so that it cannot be read as plain text. A file is
// the AES-256-CBC ciphertext (PKCS#7 padding) of the UTF-8 text and nothing else: no header, no
// salt, no initialisation vector, no tag. Key and initialisation vector are one 48-byte
// PBKDF2-HMAC-SHA1 derivation from the build's cache password, salt and iteration count, split
// 32 + 16, the same for every file; they are derived once per object, since every file of the
// build uses the same ones. The same text therefore always gives the same bytes.
class SecureFile {
  public:
    static constexpr size_t KEY_SIZE = 32;
    static constexpr size_t IV_SIZE = 16;
    static constexpr size_t BLOCK_SIZE = 16;
    // Setting keys of config/settings.json.
    static constexpr const char* PASSWORD_SETTING = "cachePassword";
    static constexpr const char* SALT_SETTING = "cacheSalt";
    static constexpr const char* ITERATIONS_SETTING = "cacheIterations";
    // Above this the key derivation would hold up the start for seconds.
    static constexpr int MAX_ITERATIONS = 100000;

    // A password of UTF-8 text, a salt of any bytes, and at least one iteration; with fewer the
    // object is not ready and every write fails and every read gives nothing.
    SecureFile(std::string_view password, std::vector<uint8_t> salt, int iterations);
    // The build's cache key; not ready when SettingsProblem finds a fault.
    static SecureFile FromSettings(const BuildSettings& settings);

    // What is wrong with the build's cache settings (the file unreadable, or a password that is
    // missing or empty, a salt that is not hex text of at least one byte, an iteration count
    // outside 1 to MAX_ITERATIONS), naming the file or the setting; "" when they are sound. The
    // program does not start with a fault here: the cache is never keyed with a wrong key.
    static std::string SettingsProblem(const BuildSettings& settings);

    bool IsReady() const { return ready; }

    // Encrypts the UTF-8 text into the file at path, replacing it. False, with the reason in
    // `error`, when the file cannot be created or written; a partly written file may remain.
    bool WriteEncrypted(const std::filesystem::path& path, std::string_view data, std::string& error) const;

    // The UTF-8 text of the file (a leading byte-order mark skipped); nothing when the file is
    // missing, unreadable, not a whole number of blocks, or its padding is wrong (damage, or
    // another password or salt).
    std::optional<std::string> ReadDecrypted(const std::filesystem::path& path) const;

    // A SHA-256 hex digest of the key and initialisation vector: it changes whenever the password,
    // salt or iteration count does, without revealing them.
    std::string SettingsDigest() const;

    // PBKDF2 with HMAC-SHA1 (RFC 2898): `length` bytes, or nothing when the derivation fails.
    static std::optional<std::vector<uint8_t>> DeriveBytes(std::string_view password,
                                                           const std::vector<uint8_t>& salt, int iterations,
                                                           size_t length);

  private:
    std::array<uint8_t, KEY_SIZE> key{};
    std::array<uint8_t, IV_SIZE> iv{};
    bool ready = false;
};

}  // namespace crostic
