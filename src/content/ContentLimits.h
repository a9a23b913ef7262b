#pragma once

#include <string>

namespace crostic {

// The bounds every row of the shipped tables must keep, one definition for the content tool and
// the game's loader. A quote past them would build a board no screen can show (and a huge table
// would hold up the start), so the tool rejects such rows and the loader refuses them: a refused
// quote's level keeps its number and stays unavailable, a refused clue row is left out of the pool.
// Letters are the characters that get a cell.
class ContentLimits {
  public:
    static constexpr int MAX_QUOTE_LETTERS = 200;
    static constexpr int MAX_WORD_LETTERS = 10;
    static constexpr int MAX_ANSWER_LETTERS = 30;

    // What in the quote is past the limits, for a log line or a report; "" when it is within.
    static std::string QuoteProblem(const std::u16string& quote);
    // The same for a clue's answer.
    static std::string AnswerProblem(const std::u16string& answer);
    static int LetterCount(const std::u16string& text);
};

}  // namespace crostic
