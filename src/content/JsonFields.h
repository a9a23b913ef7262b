#pragma once

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace crostic {

// Reading the fields of the content's JSON objects. An absent key and null are both "no value";
// a value of the wrong type throws std::invalid_argument naming the key, which the table and
// record readers catch and report as a parse error.

// A JSON string as a game text.
std::optional<std::u16string> ReadText(const nlohmann::json& object, const std::string& key);

// A JSON integer that fits a signed 32-bit integer.
std::optional<int> ReadInt(const nlohmann::json& object, const std::string& key);

// Throws std::invalid_argument with the message when the value is not a JSON object.
void RequireObject(const nlohmann::json& value, const char* what);

// The reason of a failed read as valid UTF-8 for the log (a parse error may quote the invalid
// bytes it stopped at).
std::string ErrorText(const std::exception& error);

// A shipped table already parsed: a JSON array of objects, each read into a row by readRow (null
// reads as no rows). Anything else gives nothing and the reason in `error`. With `skipped`, a row
// that cannot be read is left out instead and its reason ("row N: ...", N 1-based) added to
// `skipped`; only a value that is not a JSON array (or null) gives nothing then.
template <typename Row, typename ReadRow>
std::optional<std::vector<Row>> RowsOf(const nlohmann::json& root, const char* tableName, const char* rowName,
                                       std::string& error, ReadRow readRow,
                                       std::vector<std::string>* skipped = nullptr) {
    try {
        std::vector<Row> rows;
        if (root.is_null()) {
            return rows;
        }
        if (!root.is_array()) {
            throw std::invalid_argument(std::string(tableName) + " is not a JSON array but " +
                                        root.type_name());
        }
        rows.reserve(root.size());
        size_t number = 0;
        for (const nlohmann::json& item : root) {
            ++number;
            if (skipped == nullptr) {
                RequireObject(item, rowName);
                rows.push_back(readRow(item));
                continue;
            }
            try {
                RequireObject(item, rowName);
                rows.push_back(readRow(item));
            } catch (const std::invalid_argument& bad) {
                skipped->push_back("row " + std::to_string(number) + ": " + ErrorText(bad));
            }
        }
        return rows;
    } catch (const std::exception& e) {
        error = ErrorText(e);
        return std::nullopt;
    }
}

// The JSON of a text, or nothing and the reason in `error`.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

// A shipped table's text read as RowsOf reads it; a text that is not JSON gives nothing and the
// reason in `error`.
template <typename Row, typename ReadRow>
std::optional<std::vector<Row>> ParseRows(std::string_view text, const char* tableName, const char* rowName,
                                          std::string& error, ReadRow readRow,
                                          std::vector<std::string>* skipped = nullptr) {
    const std::optional<nlohmann::json> root = ParseJson(text, error);
    if (!root) {
        return std::nullopt;
    }
    return RowsOf<Row>(*root, tableName, rowName, error, readRow, skipped);
}

}  // namespace crostic
