#include "content/ContentLimits.h"

#include <fmt/format.h>

#include "platform/Utf.h"
#include "play/LetterRules.h"
#include "play/QuoteWords.h"

namespace crostic {

int ContentLimits::LetterCount(const std::u16string& text) {
    int n = 0;
    for (char16_t c : text) {
        n += LetterRules::IsTypedChar(c) ? 1 : 0;
    }
    return n;
}

std::string ContentLimits::QuoteProblem(const std::u16string& quote) {
    const int letters = LetterCount(quote);
    if (letters > MAX_QUOTE_LETTERS) {
        return fmt::format("the quote has {0} letters (at most {1})", letters, MAX_QUOTE_LETTERS);
    }
    for (const WordGroup& group : QuoteWords::Split(quote)) {
        if (group.LetterCount() > MAX_WORD_LETTERS) {
            return fmt::format("word «{0}» has {1} letters (at most {2}), wider than a row",
                               ToUtf8(group.letters), group.LetterCount(), MAX_WORD_LETTERS);
        }
    }
    return "";
}

std::string ContentLimits::AnswerProblem(const std::u16string& answer) {
    const int letters = LetterCount(answer);
    if (letters > MAX_ANSWER_LETTERS) {
        return fmt::format("the answer has {0} letters (at most {1})", letters, MAX_ANSWER_LETTERS);
    }
    return "";
}

}  // namespace crostic
