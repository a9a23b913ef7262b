#include "platform/sdl/CanvasView.h"

#include <gtest/gtest.h>

namespace crostic {
namespace {

TEST(CanvasViewTest, FitsTheCanvasOfTheOutputsShapeAndLetterboxesTheRest) {
    struct Case {
        int width, height;
        Vec2 canvas;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {540, 960, PORTRAIT_CANVAS, 0.5f, 0, 0},     // the canvas's own shape
        {900, 960, PORTRAIT_CANVAS, 0.5f, 180, 0},   // wider than 9:16, still tall: bars at the sides
        {540, 1200, PORTRAIT_CANVAS, 0.5f, 0, 120},  // too tall: bars above and below
        {1080, 1920, PORTRAIT_CANVAS, 1.0f, 0, 0},
        {960, 960, PORTRAIT_CANVAS, 0.5f, 210, 0},   // square is not wider than tall
        {1920, 1080, LANDSCAPE_CANVAS, 1.0f, 0, 0},  // a desktop screen: the landscape canvas
        {1280, 800, LANDSCAPE_CANVAS, 2.0f / 3.0f, 0, 40},
        {2000, 1080, LANDSCAPE_CANVAS, 1.0f, 40, 0},  // wider than 16:9: bars at the sides
        {961, 960, LANDSCAPE_CANVAS, 961.0f / 1920.0f, 0, (960.0f - 1080.0f * 961.0f / 1920.0f) * 0.5f},
    };
    for (const Case& c : cases) {
        const CanvasView view = CanvasView::Fit(c.width, c.height, c.width, c.height);
        EXPECT_EQ(view.canvas, c.canvas) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(view.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(view.offsetX, c.offsetX) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(view.offsetY, c.offsetY) << c.width << "x" << c.height;
    }
}

TEST(CanvasViewTest, CanvasYGoesUpAndPixelsGoDown) {
    const CanvasView view = CanvasView::Fit(900, 960, 900, 960);
    const Vec2 bottomLeft = view.CanvasToPixel({0, 0});
    EXPECT_FLOAT_EQ(bottomLeft.x, 180);
    EXPECT_FLOAT_EQ(bottomLeft.y, 960);
    const Vec2 topRight = view.CanvasToPixel({1080, 1920});
    EXPECT_FLOAT_EQ(topRight.x, 720);
    EXPECT_FLOAT_EQ(topRight.y, 0);
    const Vec2 back = view.PixelToCanvas(view.CanvasToPixel({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
    const Rect r = view.CanvasToPixelRect({100, 200, 300, 400});
    EXPECT_FLOAT_EQ(r.x, 230);
    EXPECT_FLOAT_EQ(r.y, 960 - 600 * 0.5f);
    EXPECT_FLOAT_EQ(r.width, 150);
    EXPECT_FLOAT_EQ(r.height, 200);
}

TEST(CanvasViewTest, TheLandscapeCanvasFlipsAboutItsOwnHeight) {
    // 1280 x 800: the 1920 x 1080 canvas at two thirds, with bars of 40 above and below.
    const CanvasView view = CanvasView::Fit(1280, 800, 1280, 800);
    const Vec2 topRight = view.CanvasToPixel({1920, 1080});
    EXPECT_FLOAT_EQ(topRight.x, 1280);
    EXPECT_FLOAT_EQ(topRight.y, 40);
    const Vec2 bottomLeft = view.WindowToCanvas({0, 760});
    EXPECT_NEAR(bottomLeft.x, 0, 1e-3);
    EXPECT_NEAR(bottomLeft.y, 0, 1e-3);
    const Rect area = view.CanvasArea();
    EXPECT_FLOAT_EQ(area.y, 40);
    EXPECT_FLOAT_EQ(area.width, 1280);
    EXPECT_FLOAT_EQ(area.height, 720);
}

TEST(CanvasViewTest, HighDensityWindowsReportPointsThatAreConvertedToPixels) {
    // A window of 540 x 960 points backed by 1080 x 1920 pixels.
    const CanvasView view = CanvasView::Fit(1080, 1920, 540, 960);
    EXPECT_FLOAT_EQ(view.scale, 1.0f);
    const Vec2 middle = view.WindowToCanvas({270, 480});
    EXPECT_FLOAT_EQ(middle.x, 540);
    EXPECT_FLOAT_EQ(middle.y, 960);
    const Vec2 topLeft = view.WindowToCanvas({0, 0});
    EXPECT_FLOAT_EQ(topLeft.y, 1920);
}

}  // namespace
}  // namespace crostic
