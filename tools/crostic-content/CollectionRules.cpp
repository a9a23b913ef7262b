#include "CollectionRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "ClueCoverage.h"
#include "content/TextKind.h"
#include "content/Trim.h"
#include "platform/Utf.h"
#include "puzzle/LetterRules.h"

namespace crostic {

namespace {

const std::string MAIN = "Main.json";
const std::string TRIVIA = "Trivia.json";
const std::string SOURCES = "sources.json";

constexpr char16_t ZWNJ = u'\u200C';

// Folded letters only; anything else (space, punctuation, and the joiner unless joined is set)
// ends a word. Joined, «کریم‌خانی» stays one word.
std::vector<std::u16string> FoldedWords(const std::u16string& text, bool joined = false) {
    std::vector<std::u16string> words(1);
    for (char16_t c : text) {
        if (LetterRules::IsTypedChar(c)) {
            words.back() += LetterRules::NormalizePersianChar(c);
        } else if (joined && c == ZWNJ) {
            continue;
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) {
        words.pop_back();
    }
    return words;
}

std::u16string FoldedAnswer(const TriviaRow& row) {
    std::u16string out;
    for (const std::u16string& w : FoldedWords(row.answer.value_or(u""))) {
        out += w;
    }
    return out;
}

std::u16string Trimmed(const std::optional<std::u16string>& text) {
    return text ? Trim(*text) : std::u16string();
}

// Letters Persian writes differently but says alike, each with the one it folds to.
constexpr std::pair<char16_t, char16_t> SOUND_ALIKE[] = {
    {u'ح', u'ه'}, {u'ط', u'ت'}, {u'ص', u'س'}, {u'ث', u'س'},
    {u'ذ', u'ز'}, {u'ض', u'ز'}, {u'ظ', u'ز'}, {u'غ', u'ق'},
};

// One key for one word in two spellings (سمبوسه/سنبوسه, حلیم/هلیم): sound-alike letters fold,
// and «نب» is said «مب».
std::u16string SoundFolded(const std::u16string& folded) {
    std::u16string out;
    for (size_t i = 0; i < folded.size(); ++i) {
        char16_t c = folded[i];
        for (const auto& [from, to] : SOUND_ALIKE) {
            c = c == from ? to : c;
        }
        if (c == u'ن' && i + 1 < folded.size() && folded[i + 1] == u'ب') {
            c = u'م';
        }
        out += c;
    }
    return out;
}

}  // namespace

const std::vector<std::u16string> CollectionRules::CATEGORIES = {
    u"ادبیات", u"تاریخ", u"جغرافیا", u"دین",  u"ریاضی",        u"زبان فارسی",
    u"طبیعت",  u"علوم",  u"هنر",     u"ورزش", u"زندگی روزمره",
};

std::vector<ContentProblem> CollectionRules::Check(const std::vector<PuzzleRow>& rows,
                                                   const std::vector<TriviaRow>& trivia,
                                                   const std::vector<SourceRecord>& sources) {
    std::vector<ContentProblem> all;
    for (auto&& part : {MissingSources(rows, sources), RepeatedAnswers(trivia), SpellingVariants(trivia),
                        RewordedQuestions(trivia), AnswerInQuestion(trivia), UnknownCategories(trivia),
                        PoetSpread(rows), CoverageFloor(rows, trivia)}) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::vector<ContentProblem> CollectionRules::MissingSources(const std::vector<PuzzleRow>& rows,
                                                            const std::vector<SourceRecord>& sources) {
    std::vector<ContentProblem> problems;
    std::map<int, const SourceRecord*> byLevel;
    for (size_t i = 0; i < sources.size(); ++i) {
        const SourceRecord& s = sources[i];
        const int row = static_cast<int>(i) + 1;
        if (s.level < 1 || s.level > static_cast<int>(rows.size())) {
            problems.push_back({SOURCES, row, fmt::format("level {0} does not exist", s.level)});
        } else if (!byLevel.emplace(s.level, &s).second) {
            problems.push_back({SOURCES, row, fmt::format("level {0} has a second source", s.level)});
        }
        if (Trim(s.title).empty()) {
            problems.push_back({SOURCES, row, "source without a title"});
        }
        if (Trim(s.section).empty() && s.link.empty()) {
            problems.push_back({SOURCES, row, "source names neither a section nor a link"});
        }
        if (s.checked != "search" && s.checked != "earlier") {
            problems.push_back({SOURCES, row, "source does not say how the text was checked"});
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const auto found = byLevel.find(level);
        if (found == byLevel.end()) {
            problems.push_back({MAIN, level, "no source on record"});
        } else if (Trim(found->second->quote) != Trimmed(rows[i].phrase)) {
            problems.push_back({MAIN, level, "the source on record was checked against another text"});
        }
    }
    return problems;
}

std::vector<ContentProblem> CollectionRules::RepeatedAnswers(const std::vector<TriviaRow>& trivia) {
    std::vector<ContentProblem> problems;
    std::map<std::u16string, int> uses;
    for (size_t i = 0; i < trivia.size(); ++i) {
        if (++uses[FoldedAnswer(trivia[i])] == MAX_ANSWER_USES + 1) {
            problems.push_back({TRIVIA, static_cast<int>(i) + 1,
                                fmt::format("answer «{0}» used more than {1} times",
                                            ToUtf8(Trimmed(trivia[i].answer)), MAX_ANSWER_USES)});
        }
    }
    return problems;
}

std::vector<ContentProblem> CollectionRules::SpellingVariants(const std::vector<TriviaRow>& trivia) {
    std::vector<ContentProblem> problems;
    // The first row of each sound: its index and the spelling it used.
    std::map<std::u16string, std::pair<size_t, std::u16string>> firstBySound;
    for (size_t i = 0; i < trivia.size(); ++i) {
        const std::u16string answer = FoldedAnswer(trivia[i]);
        const auto [found, added] = firstBySound.emplace(SoundFolded(answer), std::make_pair(i, answer));
        if (!added && found->second.second != answer) {
            const size_t first = found->second.first;
            problems.push_back({TRIVIA, static_cast<int>(i) + 1,
                                fmt::format("answer «{0}» is «{1}» of row {2} spelled another way",
                                            ToUtf8(Trimmed(trivia[i].answer)),
                                            ToUtf8(Trimmed(trivia[first].answer)), first + 1)});
        }
    }
    return problems;
}

std::vector<ContentProblem> CollectionRules::RewordedQuestions(const std::vector<TriviaRow>& trivia) {
    std::vector<ContentProblem> problems;
    std::map<std::u16string, std::vector<size_t>> byAnswer;
    for (size_t i = 0; i < trivia.size(); ++i) {
        byAnswer[FoldedAnswer(trivia[i])].push_back(i);
    }
    for (const auto& [answer, indices] : byAnswer) {
        for (size_t a = 0; a < indices.size(); ++a) {
            for (size_t b = a + 1; b < indices.size(); ++b) {
                const TriviaRow& first = trivia[indices[a]];
                const TriviaRow& second = trivia[indices[b]];
                const double s = Similarity(first.question.value_or(u""), second.question.value_or(u""));
                if (s >= REWORDED_SIMILARITY) {
                    problems.push_back({TRIVIA, static_cast<int>(indices[b]) + 1,
                                        fmt::format("question for «{0}» rewords row {1} (similarity {2:.2f})",
                                                    ToUtf8(Trimmed(second.answer)), indices[a] + 1, s)});
                }
            }
        }
    }
    return problems;
}

std::vector<ContentProblem> CollectionRules::AnswerInQuestion(const std::vector<TriviaRow>& trivia) {
    std::vector<ContentProblem> problems;
    for (size_t i = 0; i < trivia.size(); ++i) {
        const std::u16string answer = FoldedAnswer(trivia[i]);
        const bool inside = answer.size() >= MIN_ANSWER_LETTERS_INSIDE_A_WORD;
        const std::vector<std::u16string> words = FoldedWords(trivia[i].question.value_or(u""), true);
        const bool given = std::any_of(words.begin(), words.end(), [&](const std::u16string& w) {
            return w == answer || (inside && w.find(answer) != std::u16string::npos);
        });
        if (!answer.empty() && given) {
            problems.push_back({TRIVIA, static_cast<int>(i) + 1,
                                "question contains its answer «" + ToUtf8(Trimmed(trivia[i].answer)) + "»"});
        }
    }
    return problems;
}

std::vector<ContentProblem> CollectionRules::UnknownCategories(const std::vector<TriviaRow>& trivia) {
    std::vector<ContentProblem> problems;
    for (size_t i = 0; i < trivia.size(); ++i) {
        const std::u16string category = Trimmed(trivia[i].category);
        if (std::find(CATEGORIES.begin(), CATEGORIES.end(), category) == CATEGORIES.end()) {
            problems.push_back(
                {TRIVIA, static_cast<int>(i) + 1, "category «" + ToUtf8(category) + "» is not in the list"});
        }
    }
    return problems;
}

std::u16string CollectionRules::PoetOf(const PuzzleRow& row) {
    if (KindOfMeaning(row.wordType.value_or(u"")) == TextKind::Proverb) {
        return u"";
    }
    return Trimmed(row.author);
}

std::vector<ContentProblem> CollectionRules::PoetSpread(const std::vector<PuzzleRow>& rows) {
    std::vector<ContentProblem> problems;
    std::map<std::u16string, int> levels;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::u16string poet = PoetOf(rows[i]);
        if (poet.empty()) {
            continue;
        }
        levels[poet] += 1;
        if (i > 0 && PoetOf(rows[i - 1]) == poet) {
            problems.push_back(
                {MAIN, static_cast<int>(i) + 1, "same poet as the level before: " + ToUtf8(poet)});
        }
    }
    for (const auto& [poet, n] : levels) {
        if (n * 100 > MAX_POET_PERCENT * static_cast<int>(rows.size())) {
            problems.push_back({MAIN, 0,
                                fmt::format("{0} has {1} of {2} levels, more than {3}%", ToUtf8(poet), n,
                                            rows.size(), MAX_POET_PERCENT)});
        }
    }
    return problems;
}

std::vector<ContentProblem> CollectionRules::CoverageFloor(const std::vector<PuzzleRow>& rows,
                                                           const std::vector<TriviaRow>& trivia) {
    std::vector<ContentProblem> problems;
    double sum = 0.0;
    for (int level = 1; level <= static_cast<int>(rows.size()); ++level) {
        const double c = ClueCoverage::Of(ClueCoverage::LoadLevel(rows, trivia, level));
        sum += c;
        if (c < MIN_LEVEL_COVERAGE) {
            problems.push_back(
                {MAIN, level,
                 fmt::format("the four clues cover {0:.0f}% of the quote's letters (at least {1:.0f}%)",
                             100.0 * c, 100.0 * MIN_LEVEL_COVERAGE)});
        }
    }
    if (!rows.empty() && sum / static_cast<double>(rows.size()) < MIN_MEAN_COVERAGE) {
        problems.push_back(
            {MAIN, 0,
             fmt::format("the clues cover {0:.0f}% of the quotes' letters on average (at least {1:.0f}%)",
                         100.0 * sum / static_cast<double>(rows.size()), 100.0 * MIN_MEAN_COVERAGE)});
    }
    return problems;
}

double CollectionRules::Similarity(const std::u16string& a, const std::u16string& b) {
    auto pairs = [](const std::u16string& text) {
        std::u16string letters;
        for (const std::u16string& w : FoldedWords(text)) {
            letters += w;
        }
        std::multiset<std::u16string> out;
        for (size_t i = 0; i + 1 < letters.size(); ++i) {
            out.insert(letters.substr(i, 2));
        }
        return out;
    };
    const std::multiset<std::u16string> pa = pairs(a);
    const std::multiset<std::u16string> pb = pairs(b);
    if (pa.empty() && pb.empty()) {
        return a == b ? 1.0 : 0.0;
    }
    std::vector<std::u16string> shared;
    std::set_intersection(pa.begin(), pa.end(), pb.begin(), pb.end(), std::back_inserter(shared));
    return 2.0 * static_cast<double>(shared.size()) / static_cast<double>(pa.size() + pb.size());
}

}  // namespace crostic
