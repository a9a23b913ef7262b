#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace crostic {

// The settings of the build: keys of outside services, the puzzle cache's password and salt, the
// store's public key and the studio's links. They come from one JSON object of top-level keys, so
// a build changes them without touching code. A missing file or key is a fault of the build: it
// is logged (a key once per settings object) and reads as empty, never stops the game.
class BuildSettings {
  public:
    static constexpr std::string_view DEFAULT_FILE = "config/settings.json";

    // A missing or invalid file logs an error and gives empty settings.
    static BuildSettings Load(const std::filesystem::path& file);

    // Texts as they are; numbers and booleans as their JSON text.
    std::string GetString(const std::string& key) const;
    // A value kept as hex text ("0a1b..."); odd length or a non-hex digit logs and gives nothing.
    std::vector<uint8_t> GetBytes(const std::string& key) const;
    // A value that is not a whole number in the range of int gives the fallback.
    int GetInt(const std::string& key, int fallback) const;
    // A switch of an outside service: true or false; anything else is logged and reads false.
    bool GetSwitch(const std::string& key) const;

  private:
    const std::string* Find(const std::string& key) const;

    std::filesystem::path file;
    std::map<std::string, std::string> values;
    mutable std::set<std::string> reportedKeys;
};

}  // namespace crostic
