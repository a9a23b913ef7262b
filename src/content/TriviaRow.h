#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/CrosticEntry.h"

namespace crostic {

// One row of the shipped trivia pool "Trivia": a question and its one-word answer, written for a
// given puzzle level. Several rows may share a level and a level may have none.
struct TriviaRow {
    static constexpr const char* QUESTION_KEY = "سوال";
    static constexpr const char* ANSWER_KEY = "پاسخ";
    static constexpr const char* CATEGORY_KEY = "دستهبندی";
    static constexpr const char* DIFFICULTY_KEY = "درجهسختی";
    static constexpr const char* LEVEL_KEY = "مرحله";
    // The category of a clue whose row names none.
    static constexpr std::u16string_view GENERAL_CATEGORY = u"عمومی";

    std::optional<std::u16string> question;
    std::optional<std::u16string> answer;
    std::optional<std::u16string> category;
    int difficulty = 0;  // kept for the content team; the game does not use it
    int level = 0;

    // A clue copied from this row: texts trimmed, an absent category made the general one (an
    // empty category stays empty).
    CrosticEntry ToEntry() const;

    // The pool: a JSON array of objects (null reads as no rows; unknown keys are ignored; an
    // absent grade or level is 0). Anything else, a row that is not an object, a text that is not
    // a string or a number that is not a whole int, gives nothing and the reason in `error`.
    static std::optional<std::vector<TriviaRow>> ParseTable(std::string_view text, std::string& error);
    // The same pool as the game reads it: a row that cannot be read is left out, with its number
    // and reason in `skipped`; only a text that is not a JSON array gives nothing.
    static std::optional<std::vector<TriviaRow>> ParsePool(std::string_view text, std::string& error,
                                                           std::vector<std::string>& skipped);
    // The same from the pool's text parsed already (a value that is not an array gives nothing).
    static std::optional<std::vector<TriviaRow>> PoolOf(const nlohmann::json& root, std::string& error,
                                                        std::vector<std::string>& skipped);
};

}  // namespace crostic
