#include "platform/sdl/ShapeRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace crostic {
namespace {

// A white shape filling a w x h image, with room around it for a shadow of this blur.
ShapeStyle Shape(int w, int h, float radius, float blur = 0) {
    ShapeStyle s = ShapeStyle::Framed(w, h, ShapeRaster::ShadowReach(blur));
    s.radius = radius;
    return s;
}

const std::uint8_t* At(const RgbaImage& image, int x, int y) {
    return &image
                .pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) *
                        4];
}
int Alpha(const RgbaImage& image, int x, int y) {
    return At(image, x, y)[3];
}

TEST(ShapeRasterTest, RoundedRectIsOpaqueInsideAndClearOutsideItsCorners) {
    const RgbaImage image = ShapeRaster::Draw(Shape(40, 40, 10));
    ASSERT_EQ(image.pixels.size(), 40u * 40u * 4u);
    EXPECT_EQ(Alpha(image, 20, 20), 255);
    EXPECT_EQ(Alpha(image, 20, 0), 255);  // straight edge: the pixel lies inside
    EXPECT_EQ(Alpha(image, 0, 20), 255);
    EXPECT_EQ(Alpha(image, 0, 0), 0);  // cut off by the corner's arc
    EXPECT_EQ(Alpha(image, 39, 39), 0);
    EXPECT_EQ(Alpha(image, 2, 2), 0);
    // On the arc the edge is anti-aliased: partly covered.
    const int arc = Alpha(image, 2, 3);
    EXPECT_GT(arc, 20);
    EXPECT_LT(arc, 235);
    // A radius larger than half the side makes a pill, not a broken shape.
    const RgbaImage pill = ShapeRaster::Draw(Shape(80, 20, 999));
    EXPECT_EQ(Alpha(pill, 40, 10), 255);
    EXPECT_EQ(Alpha(pill, 0, 0), 0);
    EXPECT_EQ(Alpha(pill, 10, 10), 255);
    ShapeStyle ellipse = Shape(40, 20, 0);
    ellipse.ellipse = true;
    const RgbaImage oval = ShapeRaster::Draw(ellipse);
    EXPECT_EQ(Alpha(oval, 20, 10), 255);
    EXPECT_EQ(Alpha(oval, 1, 1), 0);
    EXPECT_GE(Alpha(oval, 20, 0), 250);
}

TEST(ShapeRasterTest, OutlineIsABandInsideTheEdgeOverTheFill) {
    ShapeStyle s = Shape(40, 40, 10);
    s.fillTop = {1, 1, 1, 0};  // no fill: only the band
    s.outlineWidth = 4;
    s.outline = {1, 0, 0, 1};
    const RgbaImage ring = ShapeRaster::Draw(s);
    EXPECT_EQ(Alpha(ring, 20, 20), 0);
    EXPECT_EQ(Alpha(ring, 20, 1), 255);
    EXPECT_EQ(At(ring, 20, 1)[1], 0);
    EXPECT_EQ(Alpha(ring, 20, 6), 0);
    s.fillTop = {0, 0, 1, 1};
    const RgbaImage filled = ShapeRaster::Draw(s);
    EXPECT_EQ(At(filled, 20, 20)[2], 255);
    EXPECT_EQ(At(filled, 20, 1)[0], 255);
    EXPECT_EQ(At(filled, 20, 1)[2], 0);
}

TEST(ShapeRasterTest, ShadowFadesOutwardsIsHalfStrongAtTheEdgeAndFollowsItsOffset) {
    ShapeStyle s = Shape(60, 60, 10, 8);
    s.fillTop = {1, 1, 1, 0};
    s.shadowBlur = 8;
    s.shadow = {0, 0, 0, 1};
    const RgbaImage shadow = ShapeRaster::Draw(s);
    const int margin = ShapeRaster::ShadowReach(8);
    const int mid = shadow.height / 2;
    EXPECT_GE(Alpha(shadow, mid, mid), 250);
    int previous = 256;
    for (int x = mid; x >= 0; --x) {
        EXPECT_LE(Alpha(shadow, x, mid), previous) << x;
        previous = Alpha(shadow, x, mid);
    }
    EXPECT_NEAR(Alpha(shadow, margin, mid), 128, 24);
    EXPECT_LE(Alpha(shadow, 0, mid), 3);
    // Moved down: darker below the shape than above it.
    s.shadowY = 6;
    const RgbaImage dropped = ShapeRaster::Draw(s);
    EXPECT_GT(Alpha(dropped, mid, dropped.height - margin), Alpha(dropped, mid, margin - 1) + 60);
}

TEST(ShapeRasterTest, GradientRunsFromTopColourToBottomColourOverTheShape) {
    ShapeStyle s = Shape(10, 50, 0);
    s.gradient = true;
    s.fillTop = {20 / 255.0f, 33 / 255.0f, 61 / 255.0f, 1};
    s.fillBottom = {31 / 255.0f, 58 / 255.0f, 104 / 255.0f, 128 / 255.0f};
    const RgbaImage image = ShapeRaster::Draw(s);
    const int top[4] = {20, 33, 61, 255};
    const int bottom[4] = {31, 58, 104, 128};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(At(image, 5, 0)[k], top[k], 1);
        EXPECT_NEAR(At(image, 5, 49)[k], bottom[k], 1);
    }
    EXPECT_NEAR(At(image, 5, 25)[0], (20 + 31) / 2, 1);
}

// Draw fills the depth of a shape's inside in runs and copies rows that come out alike; every
// pixel must still be what that pixel works out to on its own: near the edge, in the outline, in
// the corners' rows and wherever a shadow shows through the fill or is moved.
TEST(ShapeRasterTest, EveryPixelIsWhatItWorksOutToOnItsOwn) {
    struct Case {
        const char* name;
        ShapeStyle style;
    };
    auto with = [](ShapeStyle s, auto change) {
        change(s);
        return s;
    };
    const ShapeStyle card = with(Shape(60, 80, 12, 8), [](ShapeStyle& s) {
        s.fillTop = {0.98f, 0.95f, 0.87f, 1};
        s.outlineWidth = 3;
        s.outline = {0.88f, 0.69f, 0.29f, 0.55f};
        s.shadow = {0.02f, 0.04f, 0.11f, 0.4f};
        s.shadowBlur = 8;
        s.shadowY = 4;
    });
    const Case cases[] = {
        {"an opaque card with an outline and a dropped shadow", card},
        {"the card off the pixel grid", with(card,
                                             [](ShapeStyle& s) {
                                                 s.left += 0.37f;
                                                 s.top += 0.61f;
                                                 s.shapeWidth -= 1.3f;
                                                 s.shapeHeight -= 0.7f;
                                             })},
        // A wide blur around sharp corners: the shadow changes deep under the shape's edges.
        {"a translucent fill over a wide shadow", with(card,
                                                       [](ShapeStyle& s) {
                                                           s.fillTop.a = 0.6f;
                                                           s.radius = 2;
                                                           s.shadowBlur = 20;
                                                       })},
        {"a wide shadow moved sideways and up", with(card,
                                                     [](ShapeStyle& s) {
                                                         s.radius = 2;
                                                         s.shadowBlur = 20;
                                                         s.shadowX = 8;
                                                         s.shadowY = -3;
                                                     })},
        {"a translucent fill with no shadow", with(card,
                                                   [](ShapeStyle& s) {
                                                       s.fillTop.a = 0.5f;
                                                       s.shadow.a = 0;
                                                   })},
        {"a gradient to a translucent bottom", with(Shape(40, 70, 10),
                                                    [](ShapeStyle& s) {
                                                        s.gradient = true;
                                                        s.fillTop = {0.1f, 0.2f, 0.3f, 1};
                                                        s.fillBottom = {0.3f, 0.2f, 0.1f, 0.3f};
                                                        s.outlineWidth = 2;
                                                        s.outline = {1, 1, 1, 1};
                                                    })},
        {"corners deeper than the outline", with(Shape(70, 64, 30),
                                                 [](ShapeStyle& s) {
                                                     s.outlineWidth = 1.5f;
                                                     s.outline = {0, 0, 0, 1};
                                                 })},
        {"square corners", Shape(30, 20, 0)},
        {"an outline wider than half the shape", with(Shape(30, 30, 6),
                                                      [](ShapeStyle& s) {
                                                          s.outlineWidth = 20;
                                                          s.outline = {1, 0, 0, 1};
                                                      })},
        {"an ellipse", with(Shape(50, 30, 0), [](ShapeStyle& s) { s.ellipse = true; })},
        {"a shape too small for a run", Shape(3, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaImage image = ShapeRaster::Draw(c.style);
        int wrong = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::array<std::uint8_t, 4> alone = ShapeRaster::Pixel(c.style, x, y);
                if (!std::equal(alone.begin(), alone.end(), At(image, x, y)) && wrong++ < 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ShapeRasterTest, EmptySizesGiveEmptyImages) {
    EXPECT_TRUE(ShapeRaster::Draw(Shape(0, 10, 4)).pixels.empty());
    ShapeStyle negative;
    negative.width = -3;
    negative.height = 10;
    EXPECT_TRUE(ShapeRaster::Draw(negative).pixels.empty());
}

}  // namespace
}  // namespace crostic
