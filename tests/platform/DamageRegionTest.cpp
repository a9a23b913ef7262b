#include "platform/DamageRegion.h"

#include <gtest/gtest.h>

#include <vector>

namespace crostic {
namespace {

bool Covers(const std::vector<Rect>& rects, const Rect& r) {
    for (const Rect& k : rects) {
        if (k.x <= r.x && k.y <= r.y && k.x + k.width >= r.x + r.width && k.y + k.height >= r.y + r.height) {
            return true;
        }
    }
    return false;
}

TEST(DamageRegionTest, RectanglesMergeOnlyWhenOneBoxIsCheaper) {
    struct Case {
        const char* what;
        std::vector<Rect> added;
        size_t expected;
    };
    const std::vector<Case> cases = {
        {"side by side, touching", {{100, 100, 100, 100}, {200, 100, 100, 100}}, 1},
        {"overlapping", {{100, 100, 100, 100}, {150, 150, 100, 100}}, 1},
        {"a small gap costs less than a second pass", {{100, 100, 100, 100}, {210, 100, 100, 100}}, 1},
        {"top and bottom of the screen", {{100, 1800, 100, 100}, {100, 20, 100, 100}}, 2},
        {"opposite corners", {{0, 0, 50, 50}, {1000, 1850, 50, 50}}, 2},
        // The third box makes the first two worth one box, which then swallows the third.
        {"a chain", {{0, 0, 100, 100}, {300, 0, 100, 100}, {100, 0, 200, 100}}, 1},
    };
    for (const Case& c : cases) {
        DamageRegion damage(Rect{0, 0, 1080, 1920});
        for (const Rect& r : c.added) {
            damage.Add(r);
        }
        const std::vector<Rect>& rects = damage.Rects();
        EXPECT_EQ(rects.size(), c.expected) << c.what;
        for (const Rect& r : c.added) {
            EXPECT_TRUE(Covers(rects, r)) << c.what;
        }
    }
}

TEST(DamageRegionTest, OnlyWhatIsOnTheScreenCountsAndManyRectanglesAreCapped) {
    DamageRegion damage(Rect{0, 0, 1080, 1920});
    damage.Add({-500, -500, 100, 100});
    damage.Add({2000, 100, 100, 100});
    EXPECT_TRUE(damage.Empty());
    damage.Add({1000, 1900, 200, 200});
    ASSERT_EQ(damage.Rects().size(), 1u);
    EXPECT_EQ(damage.Rects().front(), (Rect{1000, 1900, 80, 20}));

    DamageRegion scattered(Rect{0, 0, 1080, 1920});
    std::vector<Rect> added;
    for (int i = 0; i < 20; ++i) {
        added.push_back(Rect{static_cast<float>((i % 4) * 270), static_cast<float>((i / 4) * 380), 20, 20});
        scattered.Add(added.back());
    }
    const std::vector<Rect>& rects = scattered.Rects();
    EXPECT_LE(rects.size(), DamageRegion::MAX_RECTS);
    for (const Rect& r : added) {
        EXPECT_TRUE(Covers(rects, r));
    }
}

}  // namespace
}  // namespace crostic
