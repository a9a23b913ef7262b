#include "monetization/AdSettings.h"

#include <algorithm>

#include "platform/BuildSettings.h"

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

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool AdSettings::IsAppKey(std::string_view value) {
    return AllOf(value, APP_KEY_LENGTH, IsLowerLetter);
}

bool AdSettings::IsZoneId(std::string_view value) {
    return AllOf(value, ZONE_ID_LENGTH, IsLowerHexDigit);
}

bool AdSettings::HasForm(std::string_view key, std::string_view value) {
    if (EndsWith(key, "AppKey")) {
        return IsAppKey(value);
    }
    if (EndsWith(key, "ZoneId")) {
        return IsZoneId(value);
    }
    return true;
}

std::optional<std::vector<std::string>> AdSettings::Read(const BuildSettings& settings,
                                                         const std::string& user,
                                                         const std::vector<std::string>& keys) {
    return settings.ServiceSettings(
        user, keys, [](const std::string& key, const std::string& value) { return HasForm(key, value); });
}

}  // namespace crostic
