#include "RuntimeFixture.h"
#include "platform/AlphaGroup.h"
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

// A hidden panel listed as it will be shown: itself although inactive, what a fade or a pop-in
// scale hides now, but never a child left inactive or culled, nor anything outside it.
TEST_F(DrawListTest, AHiddenPanelIsListedAsItWillBeShown) {
    ScreenObject& panel = runtime.SceneRoot().CreateChild("Panel");
    panel.AddComponent<Image>();
    panel.AddComponent<AlphaGroup>().alpha = 0.0f;
    panel.SetActive(false);
    struct Child {
        const char* name;
        bool active;
        bool culled;
        Vec2 scale;
        bool listed;
    };
    const Child children[] = {
        {"Shown", true, false, {1, 1}, true},
        {"PoppingIn", true, false, {0, 0}, true},
        {"LeftOff", false, false, {1, 1}, false},
        {"Culled", true, true, {1, 1}, false},
    };
    std::vector<const Image*> images;
    for (const Child& c : children) {
        ScreenObject& o = panel.CreateChild(c.name);
        o.Transform().localScale = c.scale;
        images.push_back(&o.AddComponent<Image>());
        o.SetActive(c.active);
        o.SetCulled(c.culled);
    }
    // Shown as it is, the panel draws nothing at all.
    const DrawList now = Now();
    for (const DrawCommand& cmd : now.Commands()) {
        EXPECT_NE(cmd.source, panel.GetComponent<Image>());
    }
    const DrawList shown = DrawList::BuildAsShown(panel);
    auto listed = [&shown](const void* source) {
        return std::any_of(shown.Commands().begin(), shown.Commands().end(),
                           [source](const DrawCommand& cmd) { return cmd.source == source; });
    };
    EXPECT_TRUE(listed(panel.GetComponent<Image>()));
    for (size_t i = 0; i < std::size(children); ++i) {
        EXPECT_EQ(listed(images[i]), children[i].listed) << children[i].name;
    }
    EXPECT_EQ(shown.Commands().size(), 3u);
    // Fades are left out: colours are as they will be once shown.
    for (const DrawCommand& cmd : shown.Commands()) {
        EXPECT_FLOAT_EQ(cmd.color.a, 1.0f);
    }
}

}  // namespace
}  // namespace crostic
