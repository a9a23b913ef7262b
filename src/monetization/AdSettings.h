#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crostic {

class BuildSettings;

// The advertising keys of the build: the app keys the network knows the game by (70 lower-case
// Latin letters, keys named "...AppKey") and the zone identifiers of its ad places (24
// lower-case hexadecimal digits, keys named "...ZoneId"). A missing value or one of the wrong
// form switches that user of ads off with one log line per settings object, and the game goes on.
class AdSettings {
  public:
    static constexpr size_t APP_KEY_LENGTH = 70;
    static constexpr size_t ZONE_ID_LENGTH = 24;

    static bool IsAppKey(std::string_view value);
    static bool IsZoneId(std::string_view value);
    // The form the key's name asks for; a key that names neither form holds anything.
    static bool HasForm(std::string_view key, std::string_view value);

    // The values of the keys, in order, when each has its form; nothing otherwise.
    static std::optional<std::vector<std::string>> Read(const BuildSettings& settings,
                                                        const std::string& user,
                                                        const std::vector<std::string>& keys);
};

}  // namespace crostic
