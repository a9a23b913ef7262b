#include "content/TriviaRow.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "content/JsonFields.h"
#include "content/Trim.h"

namespace crostic {

CrosticEntry TriviaRow::ToEntry() const {
    CrosticEntry entry;
    entry.question = question ? Trim(*question) : std::u16string();
    entry.clue = answer ? Trim(*answer) : std::u16string();
    entry.category = category ? Trim(*category) : std::u16string(GENERAL_CATEGORY);
    return entry;
}

namespace {

TriviaRow ReadRow(const nlohmann::json& item) {
    TriviaRow row;
    row.question = ReadText(item, TriviaRow::QUESTION_KEY);
    row.answer = ReadText(item, TriviaRow::ANSWER_KEY);
    row.category = ReadText(item, TriviaRow::CATEGORY_KEY);
    row.difficulty = ReadInt(item, TriviaRow::DIFFICULTY_KEY).value_or(0);
    row.level = ReadInt(item, TriviaRow::LEVEL_KEY).value_or(0);
    return row;
}

}  // namespace

std::optional<std::vector<TriviaRow>> TriviaRow::ParseTable(std::string_view text, std::string& error) {
    return ParseRows<TriviaRow>(text, "the trivia pool", "a trivia row", error, ReadRow);
}

std::optional<std::vector<TriviaRow>> TriviaRow::ParsePool(std::string_view text, std::string& error,
                                                           std::vector<std::string>& skipped) {
    return ParseRows<TriviaRow>(text, "the trivia pool", "a trivia row", error, ReadRow, &skipped);
}

std::optional<std::vector<TriviaRow>> TriviaRow::PoolOf(const nlohmann::json& root, std::string& error,
                                                        std::vector<std::string>& skipped) {
    return RowsOf<TriviaRow>(root, "the trivia pool", "a trivia row", error, ReadRow, &skipped);
}

}  // namespace crostic
