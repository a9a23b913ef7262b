#pragma once

#include <string>
#include <vector>

#include "content/ContentLimits.h"
#include "content/PuzzleRow.h"
#include "content/TriviaRow.h"

namespace crostic {

// One problem in the shipped tables: which file, which row (1-based; 0 for the whole file).
struct ContentProblem {
    std::string file;
    int row = 0;
    std::string what;
};

// The rules the shipped puzzle table and trivia pool must keep: well-formed tables, letters the
// on-screen keyboard can type (Persian ی and ک, no diacritics, Latin letters or digits), known
// kinds, quotes within the game's content limits (their length, words that fit one row of the
// board), one-word answers of 2 to 8 letters, five or six clues per level, and no duplicate
// quotes or questions.
class ContentChecker {
  public:
    static constexpr int MAX_WORD_LETTERS = ContentLimits::MAX_WORD_LETTERS;
    static constexpr int MIN_ANSWER_LETTERS = 2;
    static constexpr int MAX_ANSWER_LETTERS = 8;
    static constexpr int MIN_CLUES_PER_LEVEL = 5;
    static constexpr int MAX_CLUES_PER_LEVEL = 6;

    // Checks the two tables' texts; rows and trivia receive the parsed tables when they parse.
    static std::vector<ContentProblem> Check(const std::string& mainText, const std::string& triviaText,
                                             std::vector<PuzzleRow>* rows = nullptr,
                                             std::vector<TriviaRow>* trivia = nullptr);

    // The letter rules for text that gets cells (a quote or an answer); "" when it is fine.
    static std::string LetterProblem(const std::u16string& text);
};

}  // namespace crostic
