#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace crostic {

// A small RGBA8 image, rows top first, four bytes a pixel, not premultiplied.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// What a pre-rendered shape holds, in image pixels (y down): a rounded rectangle or an ellipse
// with a solid or vertical-gradient fill, an outline band inside its edge, and a soft drop
// shadow beneath it. Colours are straight (not premultiplied) red, green, blue, alpha from 0 to 1.
struct ShapeStyle {
    struct Rgba {
        float r = 1, g = 1, b = 1, a = 1;
    };
    int width = 0;  // the image
    int height = 0;
    float left = 0;  // the shape inside it
    float top = 0;
    float shapeWidth = 0;
    float shapeHeight = 0;
    bool ellipse = false;
    float radius = 0;  // clamped to half the shorter side
    Rgba fillTop;
    Rgba fillBottom;  // used with gradient
    bool gradient = false;
    float outlineWidth = 0;
    Rgba outline{1, 1, 1, 0};
    float shadowBlur = 0;
    float shadowX = 0;
    float shadowY = 0;
    Rgba shadow{0, 0, 0, 0};

    // A w x h shape in the middle of an image with margin pixels around it (room for its shadow).
    static ShapeStyle Framed(int w, int h, int margin) {
        ShapeStyle s;
        s.width = w + 2 * margin;
        s.height = h + 2 * margin;
        s.left = static_cast<float>(margin);
        s.top = static_cast<float>(margin);
        s.shapeWidth = static_cast<float>(w);
        s.shapeHeight = static_cast<float>(h);
        return s;
    }
};

// Rasterises the game's shapes on the CPU once, so that drawing them is one texture copy: the
// software renderer is slow at anti-aliased geometry and at scaled or tinted copies, but quick at
// plain ones. Coverage comes from the shape's signed distance, so edges are anti-aliased at any
// size; the shadow is the shape's distance through a Gaussian of sigma blur / 2.
class ShapeRaster {
  public:
    static RgbaImage Draw(const ShapeStyle& style);
    // One pixel of what Draw makes, worked out on its own (Draw fills the depth of a shape's
    // inside in runs).
    static std::array<std::uint8_t, 4> Pixel(const ShapeStyle& style, int x, int y);
    // How far a shadow of this blur reaches beyond its shape.
    static int ShadowReach(float blur);
};

}  // namespace crostic
