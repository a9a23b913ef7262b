#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "CollectionRules.h"
#include "platform/Utf.h"

namespace crostic {
namespace {

// Thirteen proverb levels, the first by a poet (1 of 13 is under the poets' share), five clues a
// level with answers that cover three of the quote's four letters, one answer asked twice about
// different things, and a source for every level.
struct Tables {
    std::vector<PuzzleRow> rows;
    std::vector<TriviaRow> trivia;
    std::vector<SourceRecord> sources;

    static constexpr int LEVELS = 13;

    Tables() {
        // Letters that sound unlike each other, so that no two answers are one word in two
        // spellings; level 9's answers end in the five before the last, none of «کوه سنگی».
        const std::u16string endings = u"پتجبچخسعفقکگلمنوهدرزژشی";
        for (int level = 1; level <= LEVELS; ++level) {
            rows.push_back({u"آب باران", u"", u"حکمت", u"ضرب‌المثل"});
            sources.push_back({level, u"آب باران", u"امثال و حکم", u"جلد یک", "", "search"});
            for (int k = 0; k < 5; ++k) {
                const size_t n = static_cast<size_t>((level - 1) * 5 + k);
                Add(level, u"پرسش " + ToUtf16(std::to_string(n)) + u"؟",
                    u"بار" + std::u16string(1, endings[n % endings.size()]) +
                        std::u16string(1, endings[n / endings.size()]));
            }
        }
        rows[0] = {u"آب باران", u"حافظ", u"عشق", u"شعر"};
        trivia[0].answer = trivia[5].answer = u"آبشار";
        trivia[0].question = u"پایتخت فرانسه کدام شهر است؟";
        trivia[5].question = u"نزدیک‌ترین ستاره به زمین؟";
    }

    void Add(int level, const std::u16string& question, const std::u16string& answer) {
        TriviaRow row;
        row.question = question;
        row.answer = answer;
        row.category = u"طبیعت";
        row.level = level;
        trivia.push_back(row);
    }

    std::vector<ContentProblem> Check() const { return CollectionRules::Check(rows, trivia, sources); }
};

std::string Describe(const std::vector<ContentProblem>& problems) {
    std::string out;
    for (const ContentProblem& p : problems) {
        out += p.file + ":" + std::to_string(p.row) + ": " + p.what + "\n";
    }
    return out;
}

TEST(CollectionRulesTest, TheFixturePasses) {
    const std::vector<ContentProblem> problems = Tables().Check();
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(CollectionRulesTest, EachRuleFires) {
    struct Case {
        const char* name;
        std::function<void(Tables&)> change;
        std::string file;
        int row;
        std::string expected;
    };
    const Case cases[] = {
        {"a level without a source", [](Tables& t) { t.sources.erase(t.sources.begin() + 4); }, "Main.json",
         5, "no source on record"},
        {"a source of an edited quote", [](Tables& t) { t.rows[2].phrase = u"آب باران تند"; }, "Main.json", 3,
         "checked against another text"},
        {"a source of no level", [](Tables& t) { t.sources[1].level = 14; }, "sources.json", 2,
         "does not exist"},
        {"two sources of one level", [](Tables& t) { t.sources[1].level = 1; }, "sources.json", 2,
         "second source"},
        {"a source without a title", [](Tables& t) { t.sources[3].title = u"  "; }, "sources.json", 4,
         "without a title"},
        {"a source without section or link", [](Tables& t) { t.sources[3].section = u""; }, "sources.json", 4,
         "neither a section nor a link"},
        {"a source that does not say how it was checked", [](Tables& t) { t.sources[2].checked = "by eye"; },
         "sources.json", 3, "how the text was checked"},
        {"a third use of an answer, written with another alef",
         [](Tables& t) { t.trivia[12].answer = u"ابشار"; }, "Trivia.json", 13, "used more than 2 times"},
        {"a reworded question", [](Tables& t) { t.trivia[5].question = u"پایتخت فرانسه کدام است؟"; },
         "Trivia.json", 6, "rewords row 1"},
        {"a question reworded with the same words in another order",
         [](Tables& t) {
             t.trivia[0].question = u"ماه دوم تابستان در تقویم ایرانی؟";
             t.trivia[5].question = u"دومین ماه تابستان کدام است؟";
         },
         "Trivia.json", 6, "rewords row 1"},
        {"a question holding its answer",
         [](Tables& t) {
             t.trivia[7].answer = u"باران";
             t.trivia[7].question = u"باران‌ها از ابر می‌بارند؟";
         },
         "Trivia.json", 8, "contains its answer «باران»"},
        {"a question holding its answer inside a longer word",
         [](Tables& t) {
             t.trivia[7].answer = u"لیمو";
             t.trivia[7].question = u"میوه‌ای که آب آن در لیموناد است؟";
         },
         "Trivia.json", 8, "contains its answer «لیمو»"},
        {"one answer in two spellings",
         [](Tables& t) {
             t.trivia[12].answer = u"سنبوسه";
             t.trivia[20].answer = u"سمبوسه";
         },
         "Trivia.json", 21, "answer «سمبوسه» is «سنبوسه» of row 13 spelled another way"},
        {"an unknown category", [](Tables& t) { t.trivia[9].category = u"زبان"; }, "Trivia.json", 10,
         "category «زبان» is not in the list"},
        {"a poet over the share", [](Tables& t) { t.rows[6] = t.rows[0]; }, "Main.json", 0,
         "حافظ has 2 of 13 levels, more than 8%"},
        {"a poet on neighbouring levels",
         [](Tables& t) {
             t.rows[1] = {u"آب باران", u" حافظ", u"عشق", u"نثر"};
         },
         "Main.json", 2, "same poet as the level before"},
        {"a level its clues barely cover",
         [](Tables& t) { t.rows[8].phrase = t.sources[8].quote = u"کوه سنگی"; }, "Main.json", 9, "cover 0%"},
        {"clues that cover too little on average",
         [](Tables& t) {
             for (size_t i = 0; i < t.rows.size(); ++i) {
                 t.rows[i].phrase = t.sources[i].quote = u"آب باران گل";
             }
         },
         "Main.json", 0, "of the quotes' letters on average"},
    };
    for (const Case& c : cases) {
        Tables tables;
        c.change(tables);
        const std::vector<ContentProblem> problems = tables.Check();
        bool found = false;
        for (const ContentProblem& p : problems) {
            found =
                found || (p.file == c.file && p.row == c.row && p.what.find(c.expected) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.name << ":\n" << Describe(problems);
    }
}

TEST(CollectionRulesTest, AnswersOfThreeLettersCountInsideWordsShorterOnesOnlyAsWords) {
    struct Case {
        std::u16string question;
        std::u16string answer;
        bool fires;
    };
    const Case cases[] = {
        {u"تعداد روزهای هفته؟", u"هفت", true},
        {u"ارگ کریم‌خانی شیراز ساختهٔ کیست؟", u"کریم‌خان", true},
        {u"بیت‌المقدس نام دیگر کدام شهر است؟", u"قدس", true},
        {u"جشن آبانگان در کدام ماه است؟", u"آبان", true},
        {u"نی را چوپانان می‌نوازند؟", u"نی", true},
        {u"ساز بادی چوبی ایرانی که چوپانان می‌نوازند؟", u"نی", false},
        {u"ادویه‌ای به شکل میخ کوچک؟", u"میخک", false},
        {u"پایتخت فرانسه کدام شهر است؟", u"پاریس", false},
    };
    for (const Case& c : cases) {
        TriviaRow row;
        row.question = c.question;
        row.answer = c.answer;
        EXPECT_EQ(CollectionRules::AnswerInQuestion({row}).size(), c.fires ? 1u : 0u)
            << ToUtf8(c.question) << " → " << ToUtf8(c.answer);
    }
}

TEST(CollectionRulesTest, SpellingsOfOneSoundAreOneAnswer) {
    struct Case {
        std::u16string first;
        std::u16string second;
        bool fires;
    };
    const Case cases[] = {
        {u"سنبوسه", u"سمبوسه", true}, {u"حلیم", u"هلیم", true},  {u"تهران", u"طهران", true},
        {u"ثریا", u"صریا", true},     {u"غاز", u"قاض", true},    {u"سیر", u"شیر", false},
        {u"زرتشت", u"زرتشت", false},  {u"منبر", u"منبر", false}, {u"نان", u"مان", false},
    };
    for (const Case& c : cases) {
        TriviaRow first;
        first.answer = c.first;
        TriviaRow second;
        second.answer = c.second;
        EXPECT_EQ(CollectionRules::SpellingVariants({first, second}).size(), c.fires ? 1u : 0u)
            << ToUtf8(c.first) << " / " << ToUtf8(c.second);
    }
}

TEST(CollectionRulesTest, ProverbsAndAnonymousTextsCountForNoPoet) {
    EXPECT_EQ(CollectionRules::PoetOf({u"م", u"سعدی", u"ادب", u"ضرب‌المثل"}), u"");
    EXPECT_EQ(CollectionRules::PoetOf({u"م", u" ", u"ادب", u"نثر"}), u"");
    EXPECT_EQ(CollectionRules::PoetOf({u"م", u" سعدی ", u"ادب", u"نثر"}), u"سعدی");
    Tables tables;
    for (PuzzleRow& row : tables.rows) {
        row.author = u"سعدی";
    }
    tables.rows[0].author = u"حافظ";
    EXPECT_TRUE(tables.Check().empty()) << Describe(tables.Check());
}

struct SimilarityCase {
    std::u16string a;
    std::u16string b;
    double expected;
};

void ExpectSimilarities(double (*measure)(const std::u16string&, const std::u16string&),
                        std::initializer_list<SimilarityCase> cases) {
    for (const SimilarityCase& c : cases) {
        EXPECT_DOUBLE_EQ(measure(c.a, c.b), c.expected) << ToUtf8(c.a) << " / " << ToUtf8(c.b);
    }
}

TEST(CollectionRulesTest, SimilarityComparesFoldedLetterPairs) {
    ExpectSimilarities(CollectionRules::Similarity,
                       {
                           {u"پایتخت فرانسه؟", u"پایتخت فرانسه؟", 1.0},
                           {u"پایتخت فرانسه؟", u"«پایتخت‌ فرانسه»", 1.0},
                           {u"كشور يمن", u"کشور یمن", 1.0},
                           {u"آب", u"اب", 1.0},
                           {u"آب", u"دل", 0.0},
                           {u"", u"", 1.0},
                           {u"ابر", u"ابرو", 0.8},
                       });
    EXPECT_LT(CollectionRules::Similarity(u"پایتخت هلند کدام شهر است؟", u"نقاش تابلوی مونالیزا کیست؟"),
              CollectionRules::REWORDED_SIMILARITY);
}

TEST(CollectionRulesTest, WordSimilarityComparesTheWordsAQuestionAsksAbout) {
    ExpectSimilarities(
        CollectionRules::WordSimilarity,
        {
            // Reworded: the same words after endings, joiners and question words are set aside.
            {u"ماه دوم تابستان در تقویم ایرانی؟", u"دومین ماه تابستان کدام است؟", 0.75},
            {u"بلندترین کوه ایران؟", u"کوه‌های بلند ایرانی را نام ببرید",
             6.0 / 7.0},
            {u"کتاب‌های حافظ", u"کتابهای حافظ", 1.0},
            {u"پایتخت هلند کدام شهر است؟", u"بزرگ‌ترین شهر هلند کدام است؟",
             2.0 / 3.0},
            // Kept apart: another fact of the same answer.
            {u"پایتخت فرانسه کدام شهر است؟", u"شهر برج ایفل و موزهٔ لوور؟", 0.25},
            {u"بخش رنگی چشم چه نام دارد؟",
             u"ماهیچه‌ای در چشم که اندازهٔ مردمک را تنظیم "
             u"می‌کند؟",
             0.2},
            // A word too short to lose its ending: «دین» is not «د».
            {u"دین", u"دی", 0.0},
            // Nothing asked: only question words.
            {u"کدام است؟", u"چیست؟", 0.0},
            {u"", u"", 0.0},
        });
    // The rewording the letter pairs miss.
    const std::u16string summer = u"ماه دوم تابستان در تقویم ایرانی؟";
    const std::u16string second = u"دومین ماه تابستان کدام است؟";
    EXPECT_LT(CollectionRules::Similarity(summer, second), CollectionRules::REWORDED_SIMILARITY);
    EXPECT_GE(CollectionRules::WordSimilarity(summer, second), CollectionRules::REWORDED_WORD_SIMILARITY);
}

}  // namespace
}  // namespace crostic
