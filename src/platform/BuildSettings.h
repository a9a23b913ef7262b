#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace crostic {

// The settings of the build: keys of outside services, the puzzle cache's password and salt, the
// store's public key and the studio's links. They come from one JSON object of top-level keys, so
// a build changes them without touching code.
//
// Two rules hold for a missing or malformed value. What the game cannot run without (the file
// itself, the cache's key material) is a broken install: FileProblem and the checks of its users
// name it, and the program stops before it touches anything (see main). An outside service (ads,
// store, analytics) is optional: ServiceSettings switches it off with one log line and the game
// goes on; a link that is missing hides its button (Link). The plain accessors log a missing key
// once per settings object and read it as empty.
class BuildSettings {
  public:
    static constexpr std::string_view DEFAULT_FILE = "config/settings.json";

    // A missing or invalid file logs an error and gives empty settings with a FileProblem.
    static BuildSettings Load(const std::filesystem::path& file);

    // Why the file could not be used (naming it), or "" when it was read.
    const std::string& FileProblem() const { return fileProblem; }
    const std::filesystem::path& File() const { return file; }

    bool Has(const std::string& key) const { return values.count(key) != 0; }
    // True when the key holds a JSON string (not a number, a boolean or null).
    bool IsText(const std::string& key) const { return textKeys.count(key) != 0; }

    // Texts as they are; numbers and booleans as their JSON text.
    std::string GetString(const std::string& key) const;
    // A value kept as hex text ("0a1b..."); odd length or a non-hex digit logs and gives nothing.
    std::vector<uint8_t> GetBytes(const std::string& key) const;
    // A value that is not a whole number in the range of int gives the fallback.
    int GetInt(const std::string& key, int fallback) const;
    // A key of an outside service that is present but unusable (empty, malformed) switches that
    // service off: logged once per key, with why, and the game goes on without it.
    void ReportUnusable(const std::string& key, const std::string& problem) const;

    // Hex text as bytes without logging; nothing for odd length or a non-hex digit.
    static std::optional<std::vector<uint8_t>> ParseHex(std::string_view text);
    // A whole decimal number in the range of int without logging; nothing otherwise.
    static std::optional<int> ParseInt(std::string_view text);

    // Checks a key's value for an outside service; true when it is acceptable.
    using ValueCheck = std::function<bool(const std::string& key, const std::string& value)>;

    // The values of an outside service's keys, in the order asked, when every one is a non-empty
    // text that passes `check` (when given). Otherwise the service is off: the result is nothing
    // and one log line (once per service and settings object) names the service and its first
    // missing or malformed key.
    std::optional<std::vector<std::string>> ServiceSettings(const std::string& service,
                                                            const std::vector<std::string>& keys,
                                                            const ValueCheck& check = {}) const;

    // An outside link (an http or https address); nothing, logged once, when it is missing or
    // malformed, and its button is then hidden.
    std::optional<std::string> Link(const std::string& key) const;
    // A switch of an outside service: true or false; anything else is logged (once) and reads false.
    bool GetSwitch(const std::string& key) const;

  private:
    const std::string* Find(const std::string& key) const;

    std::filesystem::path file;
    std::string fileProblem;
    std::map<std::string, std::string> values;
    std::set<std::string> textKeys;
    mutable std::set<std::string> reportedKeys;
    mutable std::set<std::string> reportedServices;
};

}  // namespace crostic
