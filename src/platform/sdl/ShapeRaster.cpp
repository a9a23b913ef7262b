#include "platform/sdl/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace crostic {

namespace {

// Signed distance to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    const float qx = std::fabs(px) - halfW + radius;
    const float qy = std::fabs(py) - halfH + radius;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// An ellipse's distance, scaled from the unit circle; close enough for anti-aliasing and blur.
float EllipseDistance(float px, float py, float rx, float ry) {
    if (rx <= 0.0f || ry <= 0.0f) {
        return 1.0f;
    }
    const float nx = px / rx;
    const float ny = py / ry;
    return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
}

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
    void Over(const ShapeStyle::Rgba& c, float coverage) {
        const float a2 = c.a * coverage;
        const float keep = 1.0f - a2;
        r = c.r * a2 + r * keep;
        g = c.g * a2 + g * keep;
        b = c.b * a2 + b * keep;
        a = a2 + a * keep;
    }
};

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The part of a Gaussian-blurred edge that covers a point at this distance from it.
float Blurred(float distance, float sigma) {
    if (sigma <= 0.0f) {
        return std::clamp(0.5f - distance, 0.0f, 1.0f);
    }
    // Beyond three sigmas the curve is flat to within a level of 8-bit alpha.
    if (distance >= 3.0f * sigma) {
        return 0.0f;
    }
    if (distance <= -3.0f * sigma) {
        return 1.0f;
    }
    return 0.5f * std::erfc(distance / (sigma * 1.41421356f));
}

// The shape's pixels, one at a time, with what a row shares worked out once.
class Shader {
  public:
    explicit Shader(const ShapeStyle& style)
        : s(style),
          halfW(std::max(0.0f, s.shapeWidth * 0.5f)),
          halfH(std::max(0.0f, s.shapeHeight * 0.5f)),
          radius(std::clamp(s.radius, 0.0f, std::min(halfW, halfH))),
          cx(s.left + halfW),
          cy(s.top + halfH),
          shadow(s.shadow.a > 0.0f),
          outline(s.outlineWidth > 0.0f && s.outline.a > 0.0f),
          sigma(s.shadowBlur * 0.5f) {}

    // Moves to row y.
    void Row(int y) {
        py = static_cast<float>(y) + 0.5f - cy;
        fill = s.fillTop;
        if (s.gradient) {
            const float t = s.shapeHeight > 1.0f
                                ? std::clamp((py + halfH - 0.5f) / (s.shapeHeight - 1.0f), 0.0f, 1.0f)
                                : 0.0f;
            fill = {s.fillTop.r + (s.fillBottom.r - s.fillTop.r) * t,
                    s.fillTop.g + (s.fillBottom.g - s.fillTop.g) * t,
                    s.fillTop.b + (s.fillBottom.b - s.fillTop.b) * t,
                    s.fillTop.a + (s.fillBottom.a - s.fillTop.a) * t};
        }
    }

    // Pixel x of the row, four bytes.
    void Shade(int x, std::uint8_t* pixel) const {
        const float px = static_cast<float>(x) + 0.5f - cx;
        Premultiplied p;
        const float d = Distance(px, py);
        const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
        // Under an opaque fill the shadow does not show.
        if (shadow && (inside < 1.0f || fill.a < 1.0f)) {
            p.Over(s.shadow, Blurred(Distance(px - s.shadowX, py - s.shadowY), sigma));
        }
        if (inside > 0.0f) {
            p.Over(fill, inside);
            if (outline) {
                p.Over(s.outline, inside * std::clamp(0.5f + d + s.outlineWidth, 0.0f, 1.0f));
            }
        }
        if (p.a > 0.0f) {
            pixel[0] = Byte(p.r / p.a);
            pixel[1] = Byte(p.g / p.a);
            pixel[2] = Byte(p.b / p.a);
            pixel[3] = Byte(p.a);
        } else {
            pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
        }
    }

    // The columns [start, end) of the row that lie at least a pixel deeper inside a rounded box
    // than its edge's anti-aliasing and its outline: all fill, so all alike, unless a shadow
    // shows through a translucent fill. Empty where there is no such run.
    std::pair<int, int> InteriorRun(int width) const {
        if (s.ellipse || (shadow && fill.a < 1.0f)) {
            return {0, 0};
        }
        const float depth = 0.5f + (outline ? s.outlineWidth : 0.0f) + 1.0f;
        const float ay = std::fabs(py);
        if (ay > halfH - depth) {
            return {0, 0};
        }
        // Between the corners' rows the distance is the nearer straight edge's; in a corner's
        // rows, the columns between the corners are still as deep as the row.
        const float reach =
            ay <= halfH - radius - 1.0f ? halfW - depth : std::min(halfW - depth, halfW - radius - 1.0f);
        if (reach <= 0.0f) {
            return {0, 0};
        }
        // Pixel x's centre lies at x + 0.5 - cx.
        const int start = std::max(0, static_cast<int>(std::ceil(cx - reach - 0.5f)));
        const int end = std::min(width, static_cast<int>(std::floor(cx + reach - 0.5f)) + 1);
        return start < end ? std::pair{start, end} : std::pair{0, 0};
    }

    // Whether the row comes out exactly as any other row it shares this with: between the
    // corners of both the shape and its shadow, and deeper than the edge and outline, a row's
    // distances depend on the column alone (the inside being one run), as long as the fill does
    // not change down the shape and the shadow is not moved sideways.
    bool Repeats() const {
        if (s.ellipse || s.gradient || (shadow && (fill.a < 1.0f || s.shadowX != 0.0f))) {
            return false;
        }
        const float straight = halfH - radius - 1.0f;
        const float depth = 0.5f + (outline ? s.outlineWidth : 0.0f) + 1.0f;
        const float ay = std::fabs(py);
        return ay <= straight && ay <= halfH - depth && (!shadow || std::fabs(py - s.shadowY) <= straight);
    }

  private:
    float Distance(float px, float qy) const {
        return s.ellipse ? EllipseDistance(px, qy, halfW, halfH)
                         : RoundedBoxDistance(px, qy, halfW, halfH, radius);
    }

    const ShapeStyle& s;
    const float halfW;
    const float halfH;
    const float radius;
    const float cx;
    const float cy;
    const bool shadow;
    const bool outline;
    const float sigma;
    float py = 0.0f;
    ShapeStyle::Rgba fill;
};

}  // namespace

int ShapeRaster::ShadowReach(float blur) {
    return blur > 0.0f ? static_cast<int>(std::ceil(blur * 1.5f)) + 1 : 0;
}

RgbaImage ShapeRaster::Draw(const ShapeStyle& s) {
    RgbaImage image;
    image.width = std::max(0, s.width);
    image.height = std::max(0, s.height);
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4u);
    Shader shader(s);
    const size_t stride = static_cast<size_t>(image.width) * 4u;
    const std::uint8_t* repeated = nullptr;  // the last row that others like it may copy
    for (int y = 0; y < image.height; ++y) {
        shader.Row(y);
        std::uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * stride;
        const bool repeats = shader.Repeats();
        if (repeats && repeated != nullptr) {
            std::copy(repeated, repeated + stride, row);
            continue;
        }
        repeated = repeats ? row : nullptr;
        const auto [runStart, runEnd] = shader.InteriorRun(image.width);
        for (int x = 0; x < image.width; ++x) {
            shader.Shade(x, row + 4 * x);
            if (x == runStart && runStart < runEnd) {
                // Every pixel of the run comes out as its first.
                for (int i = x + 1; i < runEnd; ++i) {
                    std::copy(row + 4 * x, row + 4 * x + 4, row + 4 * i);
                }
                x = runEnd - 1;
            }
        }
    }
    return image;
}

std::array<std::uint8_t, 4> ShapeRaster::Pixel(const ShapeStyle& style, int x, int y) {
    Shader shader(style);
    shader.Row(y);
    std::array<std::uint8_t, 4> pixel{};
    shader.Shade(x, pixel.data());
    return pixel;
}

}  // namespace crostic
