#include <gtest/gtest.h>

#include <string>

#include "ClueCoverage.h"
#include "ContentChecker.h"

namespace crostic {
namespace {

std::string Main(const std::string& quote, const std::string& kind = "شعر") {
    return R"([{"متنیابیت": ")" + quote + R"(", "سراینده": "", "موضوع": "حکمت", "حاوی": ")" + kind + R"("}])";
}

std::string Trivia(const std::string& firstAnswer = "دریا", int rows = 5,
                   const std::string& firstQuestion = "یک؟") {
    std::string out = "[";
    const char* answers[] = {"دریا", "بید", "آیا", "راد", "باران", "بادام"};
    for (int i = 0; i < rows; ++i) {
        const std::string answer = i == 0 ? firstAnswer : answers[i];
        const std::string question = i == 0 ? firstQuestion : "سوال " + std::string(answers[i]) + "؟";
        out += std::string(i ? "," : "") + R"({"سوال": ")" + question + R"(", "پاسخ": ")" + answer +
               R"(", "دستهبندی": "طبیعت", "درجهسختی": 1, "مرحله": 1})";
    }
    return out + "]";
}

// `words` words of five letters each.
std::string LongQuote(int words) {
    std::string quote;
    for (int i = 0; i < words; ++i) {
        quote += (i ? " " : "") + std::string("کتابی");
    }
    return quote;
}

TEST(ContentCheckerTest, AGoodLevelPasses) {
    EXPECT_TRUE(ContentChecker::Check(Main(LongQuote(40)), Trivia()).empty());
    EXPECT_TRUE(ContentChecker::Check(Main("آب دریا / باد"), Trivia()).empty());
}

TEST(ContentCheckerTest, EachRuleFires) {
    struct Case {
        std::string main;
        std::string trivia;
        std::string expected;
    };
    const Case cases[] = {
        {"not json", Trivia(), "not a puzzle table"},
        {Main("آب"), "{}", "not a trivia pool"},
        {Main("آب دريا"), Trivia(), "Arabic yeh"},
        {Main("كتاب"), Trivia(), "Arabic kaf"},
        {Main("آبِ دریا"), Trivia(), "diacritic"},
        {Main("آب 12"), Trivia(), "digit"},
        {Main("آب abc"), Trivia(), "Latin letter"},
        {Main("آب دریاة"), Trivia(), "no key types"},
        {Main("آب دریادریادریا"), Trivia(), "wider than a row"},
        {Main(LongQuote(41)), Trivia(), "the quote has 205 letters (at most 200)"},
        {Main("آب", "song"), Trivia(), "unknown kind"},
        {Main("!!"), Trivia(), "quote without typed letters"},
        {Main("آب"), Trivia("؟؟"), "answer without typed letters"},
        {Main("آب"), Trivia("ب"), "answer has 1 letters"},
        {Main("آب"), Trivia("دریای خزر"), "more than one word"},
        {Main("آب"), Trivia("دریا", 4), "level 1 has 4 clues"},
        {Main("آب"), Trivia("دریا", 5, "سوال بید؟"), "duplicate question"},
        {R"([{"متنیابیت": "آب", "موضوع": "م", "حاوی": "شعر"}, {"متنیابیت": "آب", "موضوع": "م", "حاوی": "شعر"}])",
         Trivia(), "duplicate quote"},
    };
    for (const Case& c : cases) {
        const std::vector<ContentProblem> problems = ContentChecker::Check(c.main, c.trivia);
        bool found = false;
        for (const ContentProblem& p : problems) {
            found = found || p.what.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.expected << " in " << c.main;
    }
}

TEST(ContentCheckerTest, CoverageCountsFoldedLettersOfTheChosenClues) {
    std::vector<PuzzleRow> rows;
    std::vector<TriviaRow> trivia;
    ASSERT_TRUE(ContentChecker::Check(Main("آب دریا / باد"), Trivia(), &rows, &trivia).empty());
    const CrosticData level = ClueCoverage::LoadLevel(rows, trivia, 1);
    ASSERT_TRUE(level.entries.has_value());
    EXPECT_EQ(level.entries->size(), 4u);
    // Quote letters ا ب د ر ی: every one is in some answer whatever four are chosen.
    EXPECT_DOUBLE_EQ(ClueCoverage::Of(level), 1.0);
    EXPECT_EQ(ClueCoverage::QuoteLetters(u"آب ای"), u"ابی");
}

}  // namespace
}  // namespace crostic
