#pragma once

#include "platform/Canvas.h"
#include "platform/Rect.h"
#include "platform/Vec2.h"

namespace crostic {

// Where the canvas sits in the output: scaled to fit, centred, the rest letterboxed. The canvas
// is landscape on an output wider than tall, portrait otherwise.
// Canvas coordinates have y up; output pixels have y down. Window coordinates (what mouse events
// report) differ from output pixels on HiDPI screens by windowToPixels.
struct CanvasView {
    int outputWidth = 0;
    int outputHeight = 0;
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float windowToPixelsX = 1.0f;
    float windowToPixelsY = 1.0f;
    Vec2 canvas = PORTRAIT_CANVAS;

    bool operator==(const CanvasView&) const = default;

    static CanvasView Fit(int outputWidth, int outputHeight, int windowWidth, int windowHeight);

    Vec2 CanvasToPixel(Vec2 point) const;
    Vec2 PixelToCanvas(Vec2 pixel) const;
    Vec2 WindowToCanvas(Vec2 window) const;
    // A canvas rect as an output rect (x, y of the top-left corner, y down).
    Rect CanvasToPixelRect(const Rect& canvas) const;
    Rect PixelToCanvasRect(const Rect& pixels) const;
    // The canvas area in output pixels.
    Rect CanvasArea() const;
};

}  // namespace crostic
