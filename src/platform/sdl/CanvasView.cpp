#include "platform/sdl/CanvasView.h"

#include <algorithm>

#include "platform/Canvas.h"

namespace crostic {

CanvasView CanvasView::Fit(int outputWidth, int outputHeight, int windowWidth, int windowHeight) {
    CanvasView view;
    view.outputWidth = std::max(1, outputWidth);
    view.outputHeight = std::max(1, outputHeight);
    const float w = static_cast<float>(view.outputWidth);
    const float h = static_cast<float>(view.outputHeight);
    view.scale = std::min(w / CANVAS_WIDTH, h / CANVAS_HEIGHT);
    view.offsetX = (w - CANVAS_WIDTH * view.scale) * 0.5f;
    view.offsetY = (h - CANVAS_HEIGHT * view.scale) * 0.5f;
    view.windowToPixelsX = windowWidth > 0 ? w / static_cast<float>(windowWidth) : 1.0f;
    view.windowToPixelsY = windowHeight > 0 ? h / static_cast<float>(windowHeight) : 1.0f;
    return view;
}

Vec2 CanvasView::CanvasToPixel(Vec2 canvas) const {
    return {offsetX + canvas.x * scale, offsetY + (CANVAS_HEIGHT - canvas.y) * scale};
}

Vec2 CanvasView::PixelToCanvas(Vec2 pixel) const {
    return {(pixel.x - offsetX) / scale, CANVAS_HEIGHT - (pixel.y - offsetY) / scale};
}

Vec2 CanvasView::WindowToCanvas(Vec2 window) const {
    return PixelToCanvas({window.x * windowToPixelsX, window.y * windowToPixelsY});
}

Rect CanvasView::CanvasToPixelRect(const Rect& canvas) const {
    const Vec2 topLeft = CanvasToPixel({canvas.x, canvas.y + canvas.height});
    return {topLeft.x, topLeft.y, canvas.width * scale, canvas.height * scale};
}

Rect CanvasView::PixelToCanvasRect(const Rect& pixels) const {
    const Vec2 bottomLeft = PixelToCanvas({pixels.x, pixels.y + pixels.height});
    return {bottomLeft.x, bottomLeft.y, pixels.width / scale, pixels.height / scale};
}

Rect CanvasView::CanvasArea() const {
    return {offsetX, offsetY, CANVAS_WIDTH * scale, CANVAS_HEIGHT * scale};
}

}  // namespace crostic
