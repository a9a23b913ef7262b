#include "scenes/PathCaption.h"

#include <gtest/gtest.h>

#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "progression/GameFixture.h"

namespace crostic {
namespace {

TEST(PathCaptionTest, ElidesTheMiddleKeepingMoreOfTheEnd) {
    const struct {
        std::u16string path;
        size_t removed;
        std::u16string shown;
    } cases[] = {
        {u"abcdefghij", 0, u"abcdefghij"},
        {u"abcdefghij", 4, u"ab…ghij"},
        {u"abcdefghij", 10, u"…"},
        {u"abcdefghij", 50, u"…"},
        {u"", 3, u""},
        // A character outside the basic plane goes whole or stays whole.
        {u"a\U0001F600bcdefgh", 4, u"a…efgh"},
        {u"abcd\U0001F600efgh", 3, u"ab…efgh"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathCaption::Elided(c.path, c.removed), c.shown) << c.removed;
    }
}

TEST(PathCaptionTest, TheSentenceHoldsThePathAsItIs) {
    // Folders keep their order between marks, the path is an island of its own, digits stay as
    // they are; a bare file name (the browser's) is told without a folder.
    EXPECT_EQ(PathCaption::Sentence(u"/tmp/رمز بیت/a-1.png"),
              u"تصویر در \u2066\u200E/\u200Etmp\u200E/\u200Eرمز بیت\u200E/\u200Ea-1.png\u2069 ذخیره شد.");
    EXPECT_EQ(PathCaption::Sentence(u"a-1.png"), u"تصویر با نام \u2066a-1.png\u2069 آماده شد.");
    EXPECT_EQ(PathCaption::Sentence(u"/tmp/abc/a-1.png", 6),
              u"تصویر در \u2066\u200E/\u200Etm…a-1.png\u2069 ذخیره شد.");
}

class PathCaptionShowTest : public GameFixture {
  protected:
    TextLabel& Label(float width, float height, bool wrap) {
        ScreenObject& box = runtime->SceneRoot().CreateChild("Path");
        box.Transform().sizeDelta = {width, height};
        TextLabel& label = box.AddComponent<TextLabel>();
        label.fontSize = 20.0f;
        label.wrap = wrap;
        return label;
    }
    static bool Fits(const TextLabel& label) {
        const Vec2 box = label.Object().Transform().sizeDelta;
        const Vec2 wants = label.PreferredSize(box.x);
        return wants.x <= box.x && (wants.y <= box.y || !label.wrap);
    }
};

// The path is cut no more than it must be to fit the label's box, on one line or on two.
TEST_F(PathCaptionShowTest, CutsThePathOnlyAsFarAsTheBoxNeeds) {
    const std::string path = "/home/player/Pictures/رمز بیت/رمز-بیت-12-ضرب-المثل.png";
    const std::u16string whole = u"/home/player/Pictures/رمز بیت/رمز-بیت-12-ضرب-المثل.png";
    const struct {
        float width, height;
        bool wrap;
        bool whole;
    } cases[] = {
        {2000, 36, false, true}, {500, 36, false, false}, {500, 60, true, true},
        {300, 60, true, false},  {300, 120, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        TextLabel& label = Label(c.width, c.height, c.wrap);
        PathCaption::Show(label, path);
        EXPECT_TRUE(label.latinDigits);
        EXPECT_TRUE(label.rightToLeft);
        EXPECT_TRUE(Fits(label));
        const std::u16string& text = label.Text();
        EXPECT_TRUE(text.ends_with(u".png\u2069 ذخیره شد.")) << "the end of the file's name stays";
        if (c.whole) {
            EXPECT_EQ(text, PathCaption::Sentence(whole));
            continue;
        }
        // How much was cut.
        size_t removed = 1;
        while (removed < whole.size() && PathCaption::Sentence(whole, removed) != text) {
            ++removed;
        }
        ASSERT_LT(removed, whole.size());
        EXPECT_EQ(text.find(u"\u2066\u200E/\u200Eh"), text.find(u'\u2066')) << "the start stays";
        // Little more cut than the box needs: the label keeps a few pixels spare for the Latin
        // digits, so three characters less would overflow it.
        ASSERT_GT(removed, 3u);
        label.SetText(PathCaption::Sentence(whole, removed - 3));
        EXPECT_FALSE(Fits(label));
    }
}

}  // namespace
}  // namespace crostic
