#include <gtest/gtest.h>

#include "layout/WideGridColumns.h"
#include "layout/WideLayout.h"
#include "layout/WidePlacement.h"
#include "platform/Canvas.h"
#include "platform/GridLayout.h"
#include "platform/PlatformServices.h"
#include "platform/Runtime.h"

namespace crostic {
namespace {

// Rects here are as the mockups give them: top-left corner from the canvas's top-left, y down.
Rect FromTop(const ScreenObject& object, Vec2 canvas) {
    const Rect r = object.WorldRect();
    return {r.x, canvas.y - (r.y + r.height), r.width, r.height};
}

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

class WideLayoutTest : public ::testing::Test {
  protected:
    WideLayoutTest() : runtime(services) {}
    void Build(std::function<void(ScreenObject&)> builder) {
        runtime.RegisterScene("Test", std::move(builder));
        runtime.LoadSceneNow("Test");
        runtime.Frame(1.0 / 60.0);
    }
    void Turn(Vec2 canvas) {
        runtime.SetCanvasSize(canvas);
        runtime.Frame(1.0 / 60.0);
    }
    ScreenObject& Find(const std::string& path) { return *runtime.SceneRoot().Find(path); }

    PlatformServices services;
    Runtime runtime;
};

TEST_F(WideLayoutTest, ATurnSwapsPlacementsAndKeepsWhatMovedMeanwhile) {
    Build([](ScreenObject& root) {
        ScreenObject& box = root.CreateChild("Box");
        box.Transform().PlaceFromTopLeft(100, 200, 300, 40);
        WideLayout::At(box, 1500, 60, 0.5f);
    });
    ScreenObject& box = Find("Box");
    ExpectRect(FromTop(box, PORTRAIT_CANVAS), {100, 200, 300, 40}, "portrait as built");
    Turn(LANDSCAPE_CANVAS);
    ExpectRect(FromTop(box, LANDSCAPE_CANVAS), {1500, 60, 150, 20}, "landscape, drawn at half");
    // Something moves it while landscape (a tween, a scroll); turning back and again keeps that.
    box.Transform().anchoredPosition.y -= 10.0f;
    Turn(PORTRAIT_CANVAS);
    ExpectRect(FromTop(box, PORTRAIT_CANVAS), {100, 200, 300, 40}, "portrait again");
    Turn(LANDSCAPE_CANVAS);
    ExpectRect(FromTop(box, LANDSCAPE_CANVAS), {1500, 70, 150, 20}, "landscape again, moved");
}

TEST_F(WideLayoutTest, AnObjectBuiltOnTheLandscapeCanvasStandsThereAtOnce) {
    runtime.SetCanvasSize(LANDSCAPE_CANVAS);
    Build([](ScreenObject& root) {
        ScreenObject& box = root.CreateChild("Box");
        box.Transform().PlaceFromTopLeft(100, 200, 300, 40);
        WideLayout::At(box, 1000, 500);
        // Only the portrait placement was given by the builder: a turn brings it back.
    });
    ExpectRect(FromTop(Find("Box"), LANDSCAPE_CANVAS), {1000, 500, 300, 40}, "landscape");
    Turn(PORTRAIT_CANVAS);
    ExpectRect(FromTop(Find("Box"), PORTRAIT_CANVAS), {100, 200, 300, 40}, "portrait");
}

TEST_F(WideLayoutTest, TheTopBarSpansTheWidthAndItsRightHalfKeepsToTheRightEdge) {
    Build([](ScreenObject& root) {
        ScreenObject& bar = root.CreateChild("Bar");
        bar.Transform().PlaceFromTopLeft(0, 0, 1080, 128);
        bar.CreateChild("Coins").Transform().PlaceFromTopLeft(32, 22, 250, 84);
        bar.CreateChild("Back").Transform().PlaceFromTopLeft(952, 16, 96, 96);
        WideLayout::TopBar(bar);
    });
    Turn(LANDSCAPE_CANVAS);
    ExpectRect(FromTop(Find("Bar"), LANDSCAPE_CANVAS), {0, 0, 1920, 128}, "bar");
    ExpectRect(FromTop(Find("Bar/Coins"), LANDSCAPE_CANVAS), {32, 22, 250, 84}, "left half");
    ExpectRect(FromTop(Find("Bar/Back"), LANDSCAPE_CANVAS), {1792, 16, 96, 96}, "right half");
    Turn(PORTRAIT_CANVAS);
    ExpectRect(FromTop(Find("Bar/Back"), PORTRAIT_CANVAS), {952, 16, 96, 96}, "portrait");
}

TEST_F(WideLayoutTest, APanelsBandIsCentredInTheGivenRowsAndItsDimmingStillCoversAll) {
    struct Case {
        float cardTop, cardHeight;  // the one card of a full-screen panel, portrait
        float top, bottom;          // the landscape rows to centre it in
        float middle;               // the column to centre it across (negative: the canvas's middle)
        Rect want;
    };
    const Case cases[] = {
        // Short enough: full size, centred in the rows (and across, as it was on the portrait canvas).
        {700, 600, 0, 1080, -1, {660, 240, 600, 600}},
        {700, 600, 20, 891, -1, {660, 155.5f, 600, 600}},
        {700, 600, 0, 1080, 1500, {1200, 240, 600, 600}},
        // Too tall: scaled to the rows' height.
        {300, 1200, 40, 1040, -1, {(1920 - 500) * 0.5f, 40, 500, 1000}},
        {300, 1200, 40, 1040, 1500, {1500 - 250, 40, 500, 1000}},
    };
    for (const Case& c : cases) {
        runtime.SetCanvasSize(PORTRAIT_CANVAS);
        Build([&c](ScreenObject& root) {
            ScreenObject& panel = root.CreateChild("Panel");
            panel.Transform().Stretch();
            ScreenObject& card = panel.CreateChild("Card");
            card.Transform().PlaceFromTopLeft(240, c.cardTop, 600, c.cardHeight);
            WideLayout::Band(panel, c.top, c.bottom, c.middle);
        });
        Turn(LANDSCAPE_CANVAS);
        const std::string what = "card at " + std::to_string(c.cardTop) + " in " + std::to_string(c.top) +
                                 " across " + std::to_string(c.middle);
        ExpectRect(FromTop(Find("Panel/Card"), LANDSCAPE_CANVAS), c.want, what);
        ExpectRect(FromTop(Find("Panel"), LANDSCAPE_CANVAS), {0, 0, 1920, 1080}, what + ": the panel");
    }
}

TEST_F(WideLayoutTest, ABandHoldsWhatSticksOutOfItsCardsButNotWhatStretches) {
    Build([](ScreenObject& root) {
        ScreenObject& panel = root.CreateChild("Panel");
        panel.Transform().Stretch();
        panel.CreateChild("Backdrop").Transform().Stretch();
        ScreenObject& card = panel.CreateChild("Card");
        card.Transform().PlaceFromTopLeft(140, 600, 800, 500);
        // The close control over the card's top corner, a badge over its bottom edge.
        card.CreateChild("Close").Transform().PlaceFromTopLeft(-20, -40, 104, 104);
        card.CreateChild("Badge").Transform().PlaceFromTopLeft(340, 460, 120, 120);
        card.CreateChild("Fill").Transform().Stretch();
    });
    const Vec2 rows = WideLayout::ChildrenRows(Find("Panel"));
    EXPECT_FLOAT_EQ(rows.x, 560.0f);
    EXPECT_FLOAT_EQ(rows.y, 1180.0f);
}

TEST_F(WideLayoutTest, TheMapsGridTakesMoreColumnsOnTheLandscapeCanvas) {
    Build([](ScreenObject& root) {
        ScreenObject& grid = root.CreateChild("Grid");
        grid.AddComponent<GridLayout>().columns = 5;
        grid.AddComponent<WideGridColumns>();
    });
    GridLayout& grid = *Find("Grid").GetComponent<GridLayout>();
    EXPECT_EQ(grid.columns, 5);
    Turn(LANDSCAPE_CANVAS);
    EXPECT_EQ(grid.columns, 9);
    Turn(PORTRAIT_CANVAS);
    EXPECT_EQ(grid.columns, 5);
}

}  // namespace
}  // namespace crostic
