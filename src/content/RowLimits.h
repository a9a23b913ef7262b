#pragma once

#include <string>

namespace crostic {

// The bounds the loader holds each row of the shipped tables to. What a letter is and how a quote
// splits into words are puzzle rules, which sit above the content; the loader asks through this
// and the puzzle's ContentLimits answers.
class RowLimits {
  public:
    virtual ~RowLimits() = default;
    // What in the quote is past the bounds, for a log line; "" when it is within.
    virtual std::string QuoteProblem(const std::u16string& quote) const = 0;
    // The same for a clue's answer.
    virtual std::string AnswerProblem(const std::u16string& answer) const = 0;
};

}  // namespace crostic
