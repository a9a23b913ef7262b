#include "platform/BuildSettings.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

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
        settings.fileProblem = "cannot read the settings file " + file.string();
        Log::Error("BuildSettings: {0}", settings.fileProblem);
        return settings;
    }
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object()) {
        settings.fileProblem = file.string() + " is not a JSON object of settings";
        Log::Error("BuildSettings: {0}", settings.fileProblem);
        return settings;
    }
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            settings.values[key] = value.get<std::string>();
            settings.textKeys.insert(key);
        } else {
            settings.values[key] = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
    return settings;
}

std::optional<std::vector<uint8_t>> BuildSettings::ParseHex(std::string_view text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::optional<int> BuildSettings::ParseInt(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || last != end) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::vector<std::string>> BuildSettings::ServiceSettings(const std::string& service,
                                                                       const std::vector<std::string>& keys,
                                                                       const ValueCheck& check) const {
    std::vector<std::string> found;
    found.reserve(keys.size());
    for (const std::string& key : keys) {
        const auto it = values.find(key);
        const char* fault = nullptr;
        if (it == values.end()) {
            fault = "is missing";
        } else if (!IsText(key) || it->second.empty() || (check && !check(key, it->second))) {
            fault = "is malformed";
        }
        if (fault != nullptr) {
            if (reportedServices.insert(service).second) {
                Log::Warning("BuildSettings: {0} is switched off: the setting {1} {2} in {3}", service, key,
                             fault, file.string());
            }
            return std::nullopt;
        }
        found.push_back(it->second);
    }
    return found;
}

std::optional<std::string> BuildSettings::Link(const std::string& key) const {
    const auto isAddress = [](const std::string&, const std::string& value) {
        return (value.rfind("https://", 0) == 0 || value.rfind("http://", 0) == 0) &&
               value.find_first_of(" \t\r\n") == std::string::npos;
    };
    std::optional<std::vector<std::string>> address = ServiceSettings("the link " + key, {key}, isAddress);
    if (!address) {
        return std::nullopt;
    }
    return address->front();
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
    std::optional<std::vector<uint8_t>> bytes = ParseHex(*value);
    if (!bytes) {
        Log::Error("BuildSettings: the setting {0} is not hex text", key);
        return {};
    }
    return std::move(*bytes);
}

int BuildSettings::GetInt(const std::string& key, int fallback) const {
    const std::string* value = Find(key);
    if (!value) {
        return fallback;
    }
    const std::optional<int> number = ParseInt(*value);
    if (!number) {
        Log::Error("BuildSettings: the setting {0} is not a whole number: {1}", key, *value);
        return fallback;
    }
    return *number;
}

void BuildSettings::ReportUnusable(const std::string& key, const std::string& problem) const {
    if (reportedKeys.insert(key).second) {
        Log::Error("BuildSettings: the setting {0} is unusable ({1}); its service is off", key, problem);
    }
}

bool BuildSettings::GetSwitch(const std::string& key) const {
    const std::string* value = Find(key);
    if (value != nullptr && (*value == "true" || *value == "false")) {
        return *value == "true";
    }
    if (value != nullptr && reportedKeys.insert(key).second) {
        Log::Error("BuildSettings: the switch {0} is neither true nor false, so it is off: {1}", key, *value);
    }
    return false;
}

}  // namespace crostic
