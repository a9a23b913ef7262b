#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CanvasBox.h"
#include "RuntimeFixture.h"
#include "platform/ClipRect.h"
#include "platform/ScrollView.h"
#include "scenes/ScrollHint.h"

namespace crostic {
namespace {

constexpr float CARD = 500.0f;
constexpr float STRIP = 60.0f;

// A card with a scrolling list in a viewport stretched over it, a top fade and the arrow's strip
// at the bottom, as the clue card has them.
class ScrollHintTest : public RuntimeFixture {
  protected:
    void BuildCard(float listHeight) {
        // A scene of its own for each list, as a builder is registered once under its name.
        const std::string name = "Card" + std::to_string(++cards);
        runtime.RegisterScene(name, [this, listHeight](ScreenObject& root) {
            ScreenObject& card = CanvasBox(root, "Card", {0, 100, 1000, CARD});
            viewport = &card.CreateChild("Viewport");
            viewport->Transform().Stretch();
            viewport->AddComponent<ClipRect>();
            ScreenObject& list = TopAnchoredContent(*viewport);
            list.Transform().sizeDelta.y = listHeight;
            scroll = &viewport->AddComponent<ScrollView>();
            scroll->content = &list;
            ScrollHint& hint = card.AddComponent<ScrollHint>();
            hint.scroll = scroll;
            hint.stripHeight = STRIP;
            top = &CanvasBox(card, "TopFade", {0, CARD - 70, 1000, 70});
            strip = &CanvasBox(card, "BottomFade", {0, 0, 1000, STRIP});
            top->SetActive(false);
            strip->SetActive(false);
            hint.topFade = top;
            hint.bottomFade = strip;
        });
        runtime.LoadSceneNow(name);
        Frames(2);
    }

    int cards = 0;
    ScreenObject* viewport = nullptr;
    ScrollView* scroll = nullptr;
    ScreenObject* top = nullptr;
    ScreenObject* strip = nullptr;
};

// The strip is given room only while the list is longer than the whole card (a list that fits,
// or overflows by less than a pixel or two, keeps the whole card), and the list's view then ends
// where the strip begins, so the arrow lies over no row.
TEST_F(ScrollHintTest, TheArrowsStripTakesTheCardsBottomOnlyWhileTheListScrolls) {
    struct Case {
        float list;
        bool scrolls;
    };
    const Case cases[] = {
        {300.0f, false}, {CARD, false}, {CARD + 1.0f, false}, {CARD + 20.0f, true}, {1400.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        BuildCard(c.list);
        const Rect view = viewport->WorldRect();
        EXPECT_FLOAT_EQ(view.y + view.height, 100.0f + CARD);
        EXPECT_FLOAT_EQ(view.height, c.scrolls ? CARD - STRIP : CARD);
        EXPECT_EQ(strip->ActiveSelf(), c.scrolls);
        EXPECT_FALSE(top->ActiveSelf());
        const Rect shared = view.Intersect(strip->WorldRect());
        EXPECT_FALSE(c.scrolls && shared.height > 0.0f) << "the view reaches into the strip";
        EXPECT_FLOAT_EQ(scroll->ScrollRange(), std::max(0.0f, c.list - view.height));
    }
}

// Scrolled to the end, the arrow goes and the top fade comes, but the strip keeps its room: the
// list does not jump as the view would grow under it.
TEST_F(ScrollHintTest, AtTheEndTheArrowGoesAndTheViewKeepsItsSize) {
    BuildCard(1400.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frames(2);
    EXPECT_FALSE(strip->ActiveSelf());
    EXPECT_TRUE(top->ActiveSelf());
    EXPECT_FLOAT_EQ(viewport->WorldRect().height, CARD - STRIP);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

}  // namespace
}  // namespace crostic
