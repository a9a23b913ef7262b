#include "content/JsonFields.h"

#include <limits>
#include <stdexcept>

#include "platform/Utf.h"

namespace crostic {

namespace {

const nlohmann::json* Find(const nlohmann::json& object, const std::string& key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

}  // namespace

std::optional<std::u16string> ReadText(const nlohmann::json& object, const std::string& key) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw std::invalid_argument("\"" + key + "\" is not a text but " + value->type_name());
    }
    return ToUtf16(value->get_ref<const std::string&>());
}

std::optional<int> ReadInt(const nlohmann::json& object, const std::string& key) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(number);
        }
    } else if (value->is_number_integer()) {
        const auto number = value->get<int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    throw std::invalid_argument("\"" + key + "\" is not a whole number in the range of int: " +
                                value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void RequireObject(const nlohmann::json& value, const char* what) {
    if (!value.is_object()) {
        throw std::invalid_argument(std::string(what) + " is not a JSON object but " + value.type_name());
    }
}

std::string ErrorText(const std::exception& error) {
    return ToUtf8(ToUtf16(error.what()));
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        error = ErrorText(e);
        return std::nullopt;
    }
}

}  // namespace crostic
