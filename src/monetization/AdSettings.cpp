#include "monetization/AdSettings.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/BuildSettings.h"
#include "platform/Log.h"

namespace crostic {

namespace {

bool AllOf(std::string_view value, size_t length, bool (*allowed)(char)) {
    return value.size() == length && std::all_of(value.begin(), value.end(), allowed);
}

bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// True the first time this key is seen with this value in the run of the game.
bool FirstReport(const std::string& key, const std::string& value) {
    static std::mutex guard;
    static std::set<std::string> reported;
    const std::lock_guard<std::mutex> lock(guard);
    return reported.insert(key + '\n' + value).second;
}

std::optional<std::string> Checked(const BuildSettings& settings, const std::string& key,
                                   bool (*valid)(std::string_view), const char* form) {
    std::string value = settings.GetString(key);
    if (valid(value)) {
        return value;
    }
    if (FirstReport(key, value)) {
        Log::Error("AdSettings: the setting {0} is not {1}; ads stay off", key, form);
    }
    return std::nullopt;
}

}  // namespace

bool AdSettings::IsAppKey(std::string_view value) {
    return AllOf(value, APP_KEY_LENGTH, IsLowerLetter);
}

bool AdSettings::IsZoneId(std::string_view value) {
    return AllOf(value, ZONE_ID_LENGTH, IsLowerHexDigit);
}

std::optional<std::string> AdSettings::AppKey(const BuildSettings& settings, const std::string& key) {
    return Checked(settings, key, IsAppKey, "70 lower-case Latin letters");
}

std::optional<std::string> AdSettings::ZoneId(const BuildSettings& settings, const std::string& key) {
    return Checked(settings, key, IsZoneId, "24 lower-case hexadecimal digits");
}

}  // namespace crostic
