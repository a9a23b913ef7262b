#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crostic {

class BuildSettings;

// The advertising keys of the build: the app keys the network knows the game by (70 lower-case
// Latin letters) and the zone identifiers of its ad places (24 lower-case hexadecimal digits).
// A value of the wrong form is logged once for the run of the game (however many scenes read it)
// and reads as nothing, so the caller leaves ads off and the game goes on.
class AdSettings {
  public:
    static constexpr size_t APP_KEY_LENGTH = 70;
    static constexpr size_t ZONE_ID_LENGTH = 24;

    static bool IsAppKey(std::string_view value);
    static bool IsZoneId(std::string_view value);

    // The setting when it has the form; nothing (logged once) when it is missing or malformed.
    static std::optional<std::string> AppKey(const BuildSettings& settings, const std::string& key);
    static std::optional<std::string> ZoneId(const BuildSettings& settings, const std::string& key);
};

}  // namespace crostic
