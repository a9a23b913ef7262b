#include "platform/text/TextLayouter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/TextTestFonts.h"

namespace crostic {
namespace {

const std::u16string LEVEL_LINE = u"مرحله 12 — زمان حل : 05:02";
const std::u16string WANT_WORD = u"می‌خواهم کلمه را پیدا کنم؟";
const std::u16string BRAVO = u"باریکلا !";
constexpr float WIDE = 5000;
constexpr float TALL = 2000;

TextStyle OneLine(int size = 40, bool rightToLeft = true) {
    TextStyle style;
    style.size = size;
    style.rightToLeft = rightToLeft;
    style.wrap = false;
    return style;
}

class TextLayouterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!GameFonts().HasFaces()) {
            GTEST_SKIP() << "no Persian face on this machine";
        }
    }

    // Glyphs showing source characters [begin, end).
    static std::vector<PositionedGlyph> Showing(const TextLayout& layout, std::uint32_t begin,
                                                std::uint32_t end) {
        std::vector<PositionedGlyph> out;
        for (const TextLine& line : layout.lines) {
            for (const PositionedGlyph& glyph : line.glyphs) {
                if (glyph.cluster >= begin && glyph.cluster < end) {
                    out.push_back(glyph);
                }
            }
        }
        return out;
    }
    static float MinX(const std::vector<PositionedGlyph>& glyphs) {
        float x = std::numeric_limits<float>::max();
        for (const auto& glyph : glyphs) {
            x = std::min(x, glyph.x);
        }
        return x;
    }
    static float MaxX(const std::vector<PositionedGlyph>& glyphs) {
        float x = std::numeric_limits<float>::lowest();
        for (const auto& glyph : glyphs) {
            x = std::max(x, glyph.x);
        }
        return x;
    }
    // Glyph ids in logical order of their clusters.
    std::vector<std::uint32_t> Ids(const std::u16string& text) {
        auto layout = layouter.Layout(text, OneLine(), WIDE, TALL);
        std::vector<PositionedGlyph> glyphs = Showing(*layout, 0, static_cast<std::uint32_t>(text.size()));
        std::stable_sort(glyphs.begin(), glyphs.end(),
                         [](const auto& a, const auto& b) { return a.cluster < b.cluster; });
        std::vector<std::uint32_t> ids;
        for (const auto& glyph : glyphs) {
            ids.push_back(glyph.glyph);
        }
        return ids;
    }
    std::uint32_t IdAt(const std::u16string& text, std::uint32_t cluster) {
        auto glyphs = Showing(*layouter.Layout(text, OneLine(), WIDE, TALL), cluster, cluster + 1);
        EXPECT_EQ(glyphs.size(), 1u) << "cluster " << cluster;
        return glyphs.empty() ? 0 : glyphs.front().glyph;
    }
    float Width(std::u16string_view text, int size = 40) {
        return layouter.Layout(text, OneLine(size), WIDE, TALL)->width;
    }

    TextLayouter layouter{GameFonts()};
};

TEST_F(TextLayouterTest, DigitsAndTimeKeepTheirOrderInsideAnRtlLine) {
    auto layout = layouter.Layout(LEVEL_LINE, OneLine(), WIDE, TALL);
    ASSERT_EQ(layout->lines.size(), 1u);
    // Source indices: مرحله 0-4, "12" 6-7, "—" 9, زمان 11-14, حل 16-17, ":" 19, "05:02" 21-25.
    const auto level = Showing(*layout, 0, 5);
    const auto twelve = Showing(*layout, 6, 8);
    const auto time = Showing(*layout, 21, 26);
    ASSERT_EQ(twelve.size(), 2u);
    ASSERT_EQ(time.size(), 5u);
    EXPECT_LT(Showing(*layout, 6, 7).front().x, Showing(*layout, 7, 8).front().x);
    for (std::uint32_t i = 21; i < 25; ++i) {
        EXPECT_LT(Showing(*layout, i, i + 1).front().x, Showing(*layout, i + 1, i + 2).front().x) << i;
    }
    // Persian reads right to left: مرحله rightmost, then 12, زمان, حل, and the time leftmost.
    EXPECT_GT(MinX(level), MaxX(Showing(*layout, 5, 26)));
    EXPECT_GT(MinX(twelve), MaxX(Showing(*layout, 11, 15)));
    EXPECT_GT(MinX(Showing(*layout, 11, 15)), MaxX(Showing(*layout, 16, 18)));
    EXPECT_GT(MinX(Showing(*layout, 16, 18)), MaxX(time));
    // Inside a word the first letter is rightmost.
    EXPECT_GT(Showing(*layout, 0, 1).front().x, Showing(*layout, 4, 5).front().x);
}

TEST_F(TextLayouterTest, PersianInsideAnLtrLineStillRunsRightToLeft) {
    const std::u16string text = u"Level 12 مرحله";
    auto layout = layouter.Layout(text, OneLine(40, false), WIDE, TALL);
    const auto latin = Showing(*layout, 0, 5);
    const auto persian = Showing(*layout, 9, 14);
    ASSERT_FALSE(latin.empty());
    ASSERT_FALSE(persian.empty());
    EXPECT_LT(MaxX(latin), MinX(persian));
    EXPECT_LT(Showing(*layout, 0, 1).front().x, Showing(*layout, 4, 5).front().x);
    EXPECT_GT(Showing(*layout, 9, 10).front().x, Showing(*layout, 13, 14).front().x);

    // Digits between Persian words nest one level deeper: the Persian block reads right to left
    // with "12" left to right inside it.
    const std::u16string nested = u"Level مرحله 12 زمان";
    auto deep = layouter.Layout(nested, OneLine(40, false), WIDE, TALL);
    const auto level = Showing(*deep, 6, 11);
    const auto twelve = Showing(*deep, 12, 14);
    const auto time = Showing(*deep, 15, 19);
    EXPECT_LT(MaxX(Showing(*deep, 0, 5)), MinX(time));
    EXPECT_LT(MaxX(time), MinX(twelve));
    EXPECT_LT(MaxX(twelve), MinX(level));
    EXPECT_LT(Showing(*deep, 12, 13).front().x, Showing(*deep, 13, 14).front().x);
}

// A file path inside a Persian sentence, set apart as a left-to-right isolate with a mark on
// each side of its slashes: its folders read left to right though their names are Persian, and
// with latinDigits its digits keep their Latin shapes.
TEST_F(TextLayouterTest, APathInAPersianSentenceKeepsItsOrderAndItsDigits) {
    // تصویر در ⁦/tmp‎/‎رمز بیت‎/‎a-1.png⁩ ذخیره شد
    const std::u16string text = u"تصویر در \u2066tmp\u200E/\u200Eرمز بیت\u200E/\u200Ea-1.png\u2069 ذخیره شد";
    TextStyle style = OneLine();
    auto layout = layouter.Layout(text, style, WIDE, TALL);
    const std::uint32_t tmp = static_cast<std::uint32_t>(text.find(u"tmp"));
    const std::uint32_t folder = static_cast<std::uint32_t>(text.find(u"رمز"));
    const std::uint32_t file = static_cast<std::uint32_t>(text.find(u"a-1"));
    const std::uint32_t after = static_cast<std::uint32_t>(text.find(u"ذخیره"));
    // The sentence reads right to left around the path: تصویر rightmost, ذخیره left of the path.
    EXPECT_GT(MinX(Showing(*layout, 0, 5)), MaxX(Showing(*layout, tmp, after - 1)));
    EXPECT_LT(MaxX(Showing(*layout, after, after + 5)), MinX(Showing(*layout, tmp, after - 1)));
    // Inside the path: /tmp, then the Persian folder, then the file, left to right.
    EXPECT_LT(MaxX(Showing(*layout, tmp, tmp + 3)), MinX(Showing(*layout, folder, folder + 7)));
    EXPECT_LT(MaxX(Showing(*layout, folder, folder + 7)), MinX(Showing(*layout, file, file + 7)));

    const std::uint32_t digit = file + 2;
    const std::uint32_t persianShape = IdAt(text, digit);
    style.latinDigits = true;
    const auto latin = Showing(*layouter.Layout(text, style, WIDE, TALL), digit, digit + 1);
    ASSERT_EQ(latin.size(), 1u);
    if (GameFonts().Family() == FontFamily::Vazirmatn) {
        EXPECT_NE(latin.front().glyph, persianShape);
        EXPECT_NE(latin.front().face, GameFonts().FaceChain(FontWeight::Regular).front());
    }
    // Each kind of layout is kept apart in the cache.
    EXPECT_EQ(IdAt(text, digit), persianShape);
}

TEST_F(TextLayouterTest, TrailingNeutralsTakeTheParagraphDirection) {
    // "!" after a Persian word in an RTL label ends up at its left.
    auto layout = layouter.Layout(BRAVO, OneLine(), WIDE, TALL);
    EXPECT_LT(MaxX(Showing(*layout, 8, 9)), MinX(Showing(*layout, 0, 7)));
}

TEST_F(TextLayouterTest, LettersJoinInsideAWord) {
    const std::u16string word = u"کلمه";
    const auto joined = Ids(word);
    ASSERT_EQ(joined.size(), word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        EXPECT_NE(joined[i], IdAt(std::u16string(1, word[i]), 0))
            << "letter " << i << " kept its isolated form";
    }
}

TEST_F(TextLayouterTest, ZwnjStopsJoiningButKeepsTheWordTogether) {
    const std::u16string withZwnj = u"می\u200Cخواهم";
    const std::u16string withoutZwnj = u"میخواهم";
    // ی ends "می" (final form), خ starts "خواهم" (initial form); joined through they would be medial.
    EXPECT_EQ(IdAt(withZwnj, 1), IdAt(u"می", 1));
    EXPECT_NE(IdAt(withZwnj, 1), IdAt(withoutZwnj, 1));
    EXPECT_EQ(IdAt(withZwnj, 3), IdAt(u"خواهم", 0));
    EXPECT_NE(IdAt(withZwnj, 3), IdAt(withoutZwnj, 2));
}

TEST_F(TextLayouterTest, WrapsGreedilyAtSpacesOnly) {
    // Words of WANT_WORD as source ranges; the first one holds a ZWNJ.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> words = {
        {0, 8}, {9, 13}, {14, 16}, {17, 21}, {22, 26}};
    auto text = [&](std::size_t first, std::size_t last) {
        return WANT_WORD.substr(words[first].first, words[last].second - words[first].first);
    };
    const struct {
        const char* name;
        float box;
        std::size_t lines;  // 0: not fixed, checked by the rules alone
    } CASES[] = {
        {"all on one line", Width(WANT_WORD) + 1, 1},
        {"first two words", Width(text(0, 1)) + 0.5f, 0},
        {"narrower than each word", 10, 5},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.size = 40;
        auto layout = layouter.Layout(WANT_WORD, style, c.box, TALL);
        if (c.lines) {
            EXPECT_EQ(layout->lines.size(), c.lines);
        }
        std::size_t word = 0;
        for (std::size_t i = 0; i < layout->lines.size(); ++i) {
            const TextLine& line = layout->lines[i];
            ASSERT_LT(word, words.size());
            EXPECT_EQ(line.sourceBegin, words[word].first) << "line " << i << " starts inside a word";
            const std::size_t first = word;
            while (word < words.size() && words[word].second <= line.sourceEnd) {
                ++word;
            }
            ASSERT_GT(word, first) << "line " << i << " breaks inside a word";
            EXPECT_EQ(line.sourceEnd, words[word - 1].second);
            EXPECT_NEAR(line.width, Width(text(first, word - 1)), 0.01);
            if (word - first > 1) {
                EXPECT_LE(line.width, c.box) << "line " << i;
            }
            // Greedy: the next word would not have fitted.
            if (word < words.size()) {
                EXPECT_GT(Width(text(first, word)), c.box) << "line " << i << " could take another word";
            }
        }
        EXPECT_EQ(word, words.size());
    }
    TextStyle style;
    style.size = 40;
    auto twoWords = layouter.Layout(WANT_WORD, style, Width(text(0, 1)) + 0.5f, TALL);
    ASSERT_GE(twoWords->lines.size(), 2u);
    EXPECT_EQ(twoWords->lines[0].sourceEnd, words[1].second);
}

TEST_F(TextLayouterTest, NewlinesStartParagraphsOneLineAdvanceApart) {
    const std::u16string text = BRAVO + u"\n\n" + LEVEL_LINE;
    auto layout = layouter.Layout(text, OneLine(), WIDE, TALL);
    ASSERT_EQ(layout->lines.size(), 3u);
    EXPECT_TRUE(layout->lines[1].glyphs.empty());
    EXPECT_EQ(layout->lines[2].sourceBegin, BRAVO.size() + 2);
    EXPECT_EQ(layout->lines[2].sourceEnd, text.size());
    EXPECT_NEAR(layout->lines[2].baseline - layout->lines[0].baseline, 2 * layout->lineAdvance, 0.01);
    EXPECT_NEAR(layout->height, layout->ascent + layout->descent + 2 * layout->lineAdvance, 0.01);
    // The last paragraph is laid out as on its own.
    auto alone = layouter.Layout(LEVEL_LINE, OneLine(), WIDE, TALL);
    EXPECT_FLOAT_EQ(layout->lines[2].width, alone->lines[0].width);
}

TEST_F(TextLayouterTest, AlignsEachLineInTheBox) {
    // A cell letter and a number badge, as the puzzle grid sets them.
    const struct {
        std::u16string text;
        int size;
        HorizontalAlign align;
        VerticalAlign verticalAlign;
    } CASES[] = {{u"ب", 55, HorizontalAlign::Center, VerticalAlign::Middle},
                 {u"12", 26, HorizontalAlign::Left, VerticalAlign::Top},
                 {u"ژ", 50, HorizontalAlign::Right, VerticalAlign::Bottom}};
    const float box = 120;
    for (const auto& c : CASES) {
        TextStyle style = OneLine(c.size);
        style.align = c.align;
        style.verticalAlign = c.verticalAlign;
        auto layout = layouter.Layout(c.text, style, box, box);
        ASSERT_EQ(layout->lines.size(), 1u);
        const TextLine& line = layout->lines[0];
        const float x = c.align == HorizontalAlign::Left     ? 0
                        : c.align == HorizontalAlign::Center ? (box - line.width) / 2
                                                             : box - line.width;
        const float top = c.verticalAlign == VerticalAlign::Top      ? 0
                          : c.verticalAlign == VerticalAlign::Middle ? (box - layout->height) / 2
                                                                     : box - layout->height;
        EXPECT_FLOAT_EQ(line.x, x);
        EXPECT_FLOAT_EQ(layout->top, top);
        EXPECT_FLOAT_EQ(line.baseline, top + layout->ascent);
        EXPECT_TRUE(layout->fits);
        ASSERT_FALSE(line.glyphs.empty());
        EXPECT_FLOAT_EQ(line.glyphs.front().x, x);
        EXPECT_EQ(layout->fontSize, c.size);
    }
}

TEST_F(TextLayouterTest, MissingCharactersComeFromTheFallbackFaces) {
    FontLibrary& fonts = GameFonts();
    if (fonts.Family() != FontFamily::Vazirmatn) {
        GTEST_SKIP() << "Vazirmatn is not installed";
    }
    const auto& chain = fonts.FaceChain(FontWeight::Regular);
    // U+0750 is an Arabic letter Vazirmatn lacks and Noto has; U+2665 is a symbol only DejaVu has.
    const struct {
        char32_t character;
        const char* family;
    } CASES[] = {{U'\u0750', "NotoSansArabicUI"}, {U'\u2665', "DejaVuSans"}};
    for (const auto& c : CASES) {
        const auto owner = std::find_if(chain.begin(), chain.end(), [&](FaceId face) {
            return fonts.FacePath(face).find(c.family) != std::string::npos;
        });
        ASSERT_EQ(fonts.GlyphIndex(chain.front(), c.character), 0u) << "pick a character the main face lacks";
        if (owner == chain.end()) {
            continue;  // that fallback face is not installed here
        }
        const std::u16string text = std::u16string(u"ب") + static_cast<char16_t>(c.character) + u"ب";
        auto glyphs = Showing(*layouter.Layout(text, OneLine(), WIDE, TALL), 0, 3);
        std::sort(glyphs.begin(), glyphs.end(),
                  [](const auto& a, const auto& b) { return a.cluster < b.cluster; });
        ASSERT_EQ(glyphs.size(), 3u) << c.family;
        EXPECT_EQ(glyphs[1].face, *owner) << c.family;
        EXPECT_NE(glyphs[1].glyph, 0u) << c.family;
        EXPECT_EQ(glyphs[0].face, chain.front());
        EXPECT_EQ(glyphs[2].face, chain.front());
    }
}

TEST_F(TextLayouterTest, SecondLayoutOfTheSameLabelDoesNoShaping) {
    TextStyle style;
    style.size = 40;
    auto first = layouter.Layout(LEVEL_LINE, style, 600, 200);
    const std::uint64_t shaped = layouter.ShapeCount();
    EXPECT_GT(shaped, 0u);
    auto again = layouter.Layout(LEVEL_LINE, style, 600, 200);
    EXPECT_EQ(layouter.ShapeCount(), shaped);
    EXPECT_EQ(again, first);
    // Anything that changes the result shapes again.
    layouter.Layout(BRAVO, style, 600, 200);
    EXPECT_GT(layouter.ShapeCount(), shaped);
    const std::uint64_t afterText = layouter.ShapeCount();
    style.weight = FontWeight::Bold;
    layouter.Layout(BRAVO, style, 600, 200);
    EXPECT_GT(layouter.ShapeCount(), afterText);
}

TEST_F(TextLayouterTest, CacheForgetsTheLeastRecentlyUsed) {
    TextLayouter small(GameFonts(), 2);
    const TextStyle style = OneLine();
    auto bravo = small.Layout(BRAVO, style, 600, 200);
    small.Layout(LEVEL_LINE, style, 600, 200);
    small.Layout(BRAVO, style, 600, 200);  // now the most recent
    small.Layout(WANT_WORD, style, 600, 200);
    EXPECT_EQ(small.CacheSize(), 2u);
    std::uint64_t shaped = small.ShapeCount();
    small.Layout(BRAVO, style, 600, 200);
    EXPECT_EQ(small.ShapeCount(), shaped);
    small.Layout(LEVEL_LINE, style, 600, 200);
    EXPECT_GT(small.ShapeCount(), shaped);
    // A layout handed out earlier outlives its cache entry.
    small.ClearCache();
    EXPECT_EQ(small.CacheSize(), 0u);
    EXPECT_FALSE(bravo->lines.empty());
}

TEST_F(TextLayouterTest, AutoSizeTakesTheLargestSizeThatFits) {
    TextStyle style;
    style.autoSize = true;
    style.minSize = 20;
    style.maxSize = 64;
    const struct {
        const char* name;
        float width;
        float height;
        int expected;  // 0: somewhere strictly between the bounds
    } CASES[] = {{"roomy box keeps the maximum", 3000, 400, 64},
                 {"narrow box shrinks", 420, 100, 0},
                 {"tiny box stops at the minimum", 60, 20, 20}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.name);
        auto layout = layouter.Layout(WANT_WORD, style, c.width, c.height);
        if (c.expected) {
            EXPECT_EQ(layout->fontSize, c.expected);
        } else {
            EXPECT_GT(layout->fontSize, style.minSize);
            EXPECT_LT(layout->fontSize, style.maxSize);
        }
        EXPECT_EQ(layout->fits, c.expected != style.minSize);
        if (layout->fits) {
            EXPECT_LE(layout->width, c.width);
            EXPECT_LE(layout->height, c.height);
        }
        // Every larger size overflows the box.
        TextStyle fixed = style;
        fixed.autoSize = false;
        for (int size = layout->fontSize + 1; size <= style.maxSize; ++size) {
            fixed.size = size;
            EXPECT_FALSE(layouter.Layout(WANT_WORD, fixed, c.width, c.height)->fits) << size;
        }
    }
}

TEST_F(TextLayouterTest, DegenerateInputsGiveEmptyOrBoundedLayouts) {
    TextStyle style;
    auto empty = layouter.Layout(u"", style, 100, 100);
    ASSERT_EQ(empty->lines.size(), 1u);
    EXPECT_TRUE(empty->lines[0].glyphs.empty());
    // A lone surrogate shows as a replacement character instead of breaking the decoder.
    auto broken = layouter.Layout(std::u16string(u"ب") + char16_t(0xD800), style, 100, 100);
    EXPECT_EQ(broken->lines.size(), 1u);
    // Unbounded and negative boxes are treated as zero.
    for (float side :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -5.0f}) {
        auto layout = layouter.Layout(WANT_WORD, style, side, side);
        EXPECT_EQ(layout->lines.size(), 5u);
        EXPECT_FALSE(layout->fits);
        for (const auto& line : layout->lines) {
            EXPECT_TRUE(std::isfinite(line.x));
        }
    }
    FontLibrary none(::testing::TempDir() + "/does-not-exist", {});
    TextLayouter blind(none);
    auto nothing = blind.Layout(LEVEL_LINE, style, 500, 100);
    EXPECT_TRUE(nothing->lines.empty());
    EXPECT_FALSE(nothing->fits);
}

}  // namespace
}  // namespace crostic
