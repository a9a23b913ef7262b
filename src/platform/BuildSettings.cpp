#include "platform/BuildSettings.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace crostic {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

BuildSettings BuildSettings::Load(const std::filesystem::path& file) {
    BuildSettings settings;
    settings.file = file;
    const std::optional<std::string> text = ReadFile(file);
    if (!text) {
        Log::Error("BuildSettings: cannot read the settings file {0}", file.string());
        return settings;
    }
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object()) {
        Log::Error("BuildSettings: {0} is not a JSON object of settings", file.string());
        return settings;
    }
    for (const auto& [key, value] : root.items()) {
        settings.values[key] = value.is_string()
                                   ? value.get<std::string>()
                                   : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return settings;
}

const std::string* BuildSettings::Find(const std::string& key) const {
    const auto it = values.find(key);
    if (it != values.end()) {
        return &it->second;
    }
    if (reportedKeys.insert(key).second) {
        Log::Error("BuildSettings: the setting {0} is missing from {1}", key, file.string());
    }
    return nullptr;
}

std::string BuildSettings::GetString(const std::string& key) const {
    const std::string* value = Find(key);
    return value ? *value : std::string();
}

std::vector<uint8_t> BuildSettings::GetBytes(const std::string& key) const {
    const std::string* value = Find(key);
    if (!value) {
        return {};
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(value->size() / 2);
    bool valid = value->size() % 2 == 0;
    for (size_t i = 0; valid && i < value->size(); i += 2) {
        const int high = HexDigit((*value)[i]);
        const int low = HexDigit((*value)[i + 1]);
        valid = high >= 0 && low >= 0;
        if (valid) {
            bytes.push_back(static_cast<uint8_t>(high * 16 + low));
        }
    }
    if (!valid) {
        Log::Error("BuildSettings: the setting {0} is not hex text", key);
        return {};
    }
    return bytes;
}

int BuildSettings::GetInt(const std::string& key, int fallback) const {
    const std::string* value = Find(key);
    if (!value) {
        return fallback;
    }
    int number = 0;
    const char* end = value->data() + value->size();
    const auto [last, error] = std::from_chars(value->data(), end, number);
    if (error != std::errc() || last != end || value->empty()) {
        Log::Error("BuildSettings: the setting {0} is not a whole number: {1}", key, *value);
        return fallback;
    }
    return number;
}

bool BuildSettings::GetSwitch(const std::string& key) const {
    const std::string* value = Find(key);
    if (value != nullptr && (*value == "true" || *value == "false")) {
        return *value == "true";
    }
    if (value != nullptr) {
        Log::Error("BuildSettings: the switch {0} is neither true nor false, so it is off: {1}", key, *value);
    }
    return false;
}

}  // namespace crostic
