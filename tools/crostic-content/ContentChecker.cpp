#include "ContentChecker.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "ClueCoverage.h"
#include "content/ContentLimits.h"
#include "content/TextKind.h"
#include "platform/Utf.h"
#include "play/LetterRules.h"

namespace crostic {

namespace {

std::u16string Hex(char16_t c) {
    return ToUtf16(fmt::format("U+{:04X}", static_cast<unsigned>(c)));
}

}  // namespace

std::string ContentChecker::LetterProblem(const std::u16string& text) {
    for (char16_t c : text) {
        if (c == u'ي' || c == u'ى') {
            return "Arabic yeh " + ToUtf8(Hex(c)) + " (write ی)";
        }
        if (c == u'ك') {
            return "Arabic kaf U+0643 (write ک)";
        }
        if ((c >= 0x064B && c <= 0x065F) || c == 0x0670) {
            return "diacritic " + ToUtf8(Hex(c));
        }
        if ((c >= u'0' && c <= u'9') || (c >= 0x06F0 && c <= 0x06F9) || (c >= 0x0660 && c <= 0x0669)) {
            return "digit " + ToUtf8(Hex(c));
        }
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            return "Latin letter " + ToUtf8(std::u16string(1, c));
        }
        if (!LetterRules::IsTypedChar(c)) {
            continue;
        }
        if (LetterRules::IsFixedChar(c)) {
            continue;
        }
        if (!LetterRules::HasKey(c)) {
            return "letter " + ToUtf8(Hex(c)) + " that no key types";
        }
    }
    return "";
}

std::vector<ContentProblem> ContentChecker::Check(const std::string& mainText, const std::string& triviaText,
                                                  std::vector<PuzzleRow>* rowsOut,
                                                  std::vector<TriviaRow>* triviaOut) {
    std::vector<ContentProblem> problems;
    auto add = [&problems](const std::string& file, int row, const std::string& what) {
        problems.push_back({file, row, what});
    };
    std::string error;
    const std::optional<std::vector<PuzzleRow>> rows = PuzzleRow::ParseTable(mainText, error);
    if (!rows) {
        add("Main.json", 0, "not a puzzle table: " + error);
    }
    const std::optional<std::vector<TriviaRow>> trivia = TriviaRow::ParseTable(triviaText, error);
    if (!trivia) {
        add("Trivia.json", 0, "not a trivia pool: " + error);
    }
    if (!rows || !trivia) {
        return problems;
    }
    if (rows->empty()) {
        add("Main.json", 0, "no levels");
    }
    std::set<std::u16string> quotes;
    for (size_t i = 0; i < rows->size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const PuzzleRow& r = (*rows)[i];
        const std::u16string quote = r.phrase.value_or(u"");
        if (ClueCoverage::TypedLetterCount(quote) == 0) {
            add("Main.json", row, "quote without typed letters");
        }
        if (const std::string p = LetterProblem(quote); !p.empty()) {
            add("Main.json", row, "quote has a " + p);
        }
        // The same bounds the game's loader refuses rows by.
        if (const std::string p = ContentLimits::QuoteProblem(quote); !p.empty()) {
            add("Main.json", row, p);
        }
        if (!quote.empty() && !quotes.insert(quote).second) {
            add("Main.json", row, "duplicate quote");
        }
        if (KindOfMeaning(r.wordType.value_or(u"")) == TextKind::Default) {
            add("Main.json", row, "unknown kind «" + ToUtf8(r.wordType.value_or(u"")) + "»");
        }
        if (!r.topic || r.topic->empty()) {
            add("Main.json", row, "no topic");
        }
    }
    std::set<std::u16string> questions;
    std::map<int, int> perLevel;
    for (size_t i = 0; i < trivia->size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const TriviaRow& t = (*trivia)[i];
        const std::u16string question = t.question.value_or(u"");
        const std::u16string answer = t.answer.value_or(u"");
        if (question.empty()) {
            add("Trivia.json", row, "no question");
        } else if (!questions.insert(question).second) {
            add("Trivia.json", row, "duplicate question");
        }
        const int letters = ClueCoverage::TypedLetterCount(answer);
        if (letters == 0) {
            add("Trivia.json", row, "answer without typed letters");
        } else if (letters < MIN_ANSWER_LETTERS || letters > MAX_ANSWER_LETTERS) {
            add("Trivia.json", row, fmt::format("answer has {0} letters (2 to 8)", letters));
        }
        if (answer.find(u' ') != std::u16string::npos) {
            add("Trivia.json", row, "answer is more than one word");
        }
        if (const std::string p = LetterProblem(answer); !p.empty()) {
            add("Trivia.json", row, "answer has a " + p);
        }
        if (t.level < 1 || t.level > static_cast<int>(rows->size())) {
            add("Trivia.json", row, fmt::format("level {0} does not exist", t.level));
        } else {
            perLevel[t.level] += 1;
        }
    }
    for (int level = 1; level <= static_cast<int>(rows->size()); ++level) {
        const int n = perLevel[level];
        if (n < MIN_CLUES_PER_LEVEL || n > MAX_CLUES_PER_LEVEL) {
            add("Trivia.json", 0, fmt::format("level {0} has {1} clues (5 or 6)", level, n));
        }
    }
    if (rowsOut != nullptr) {
        *rowsOut = *rows;
    }
    if (triviaOut != nullptr) {
        *triviaOut = *trivia;
    }
    return problems;
}

}  // namespace crostic
