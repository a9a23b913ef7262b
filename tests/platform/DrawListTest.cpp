#include "RuntimeFixture.h"
#include "platform/DrawList.h"
#include "platform/Image.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace crostic {
namespace {

class DrawListTest : public RuntimeFixture {
  protected:
    void SetUp() override {
        Build([this](ScreenObject& root) {
            for (int i = 0; i < 2; ++i) {
                ScreenObject& o = root.CreateChild("Box" + std::to_string(i));
                o.Transform().anchorMin = o.Transform().anchorMax = {0, 0};
                o.Transform().pivot = {0, 0};
                o.Transform().anchoredPosition = {100.0f + 500.0f * i, 100.0f};
                o.Transform().sizeDelta = {100, 100};
                o.AddComponent<Image>();
                boxes.push_back(&o);
            }
        });
    }
    DrawList Now() { return DrawList::Build({&runtime.SceneRoot()}); }
    // The damage turning `before` into the frame now, on the canvas; nothing for a whole redraw.
    std::optional<std::vector<Rect>> Changed(const DrawList& before) {
        DamageRegion damage(Rect{0, 0, 1080, 1920});
        if (!Now().ChangedAreas(before, damage)) {
            return std::nullopt;
        }
        return damage.Rects();
    }
    std::vector<ScreenObject*> boxes;
};

TEST_F(DrawListTest, AMovedObjectDamagesWhereItWasAndWhereItIsOnly) {
    const DrawList before = Now();
    EXPECT_EQ(Changed(before), std::vector<Rect>{});
    boxes[0]->Transform().anchoredPosition.y = 300.0f;
    const std::optional<std::vector<Rect>> areas = Changed(before);
    ASSERT_TRUE(areas.has_value());
    // Where it was and where it is: two boxes a little apart.
    ASSERT_FALSE(areas->empty());
    float bottom = 1920.0f;
    float top = 0.0f;
    for (const Rect& area : *areas) {
        bottom = std::min(bottom, area.y);
        top = std::max(top, area.y + area.height);
        EXPECT_LT(area.x + area.width, 600.0f);  // the other box is not redrawn
    }
    EXPECT_LE(bottom, 100.0f);
    EXPECT_GE(top, 400.0f);
}

TEST_F(DrawListTest, AHiddenObjectDamagesOnlyWhereItWas) {
    const DrawList before = Now();
    boxes[1]->SetActive(false);
    const std::optional<std::vector<Rect>> areas = Changed(before);
    ASSERT_TRUE(areas.has_value());
    ASSERT_EQ(areas->size(), 1u);
    EXPECT_GT(areas->front().x, 500.0f);
}

TEST_F(DrawListTest, AChangeOfDrawingOrderAsksForAWholeRedraw) {
    const DrawList before = Now();
    boxes[0]->SetAsLastSibling();
    EXPECT_FALSE(Changed(before).has_value());
}

TEST_F(DrawListTest, FarApartChangesStayApartAndOffScreenOnesCostNothing) {
    const DrawList before = Now();
    // One box goes to the top of the canvas, the other leaves it to the right, out of sight.
    boxes[0]->Transform().anchoredPosition.y = 1700.0f;
    boxes[1]->Transform().anchoredPosition.x = 1500.0f;
    const std::optional<std::vector<Rect>> areas = Changed(before);
    ASSERT_TRUE(areas.has_value());
    // The first box's old and new places, the second's old place; nothing beyond the canvas.
    float covered = 0.0f;
    for (const Rect& r : *areas) {
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.x + r.width, 1080.0f);
        covered += r.width * r.height;
    }
    EXPECT_EQ(areas->size(), 3u);
    EXPECT_LT(covered, 0.05f * 1080.0f * 1920.0f);
}

TEST_F(DrawListTest, ShadowsWidenTheBounds) {
    DrawCommand cmd;
    cmd.rect = {0, 0, 100, 100};
    const Rect plain = DrawList::Bounds(cmd);
    cmd.shadowBlur = 10;
    cmd.shadowOffset = {0, -8};
    const Rect shadowed = DrawList::Bounds(cmd);
    EXPECT_LT(shadowed.y, plain.y - 20.0f);
    EXPECT_GE(shadowed.width, plain.width + 40.0f);
}

}  // namespace
}  // namespace crostic
