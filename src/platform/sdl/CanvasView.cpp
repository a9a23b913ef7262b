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
    view.canvas = CanvasForOutput(view.outputWidth, view.outputHeight);
    view.scale = std::min(w / view.canvas.x, h / view.canvas.y);
    view.offsetX = (w - view.canvas.x * view.scale) * 0.5f;
    view.offsetY = (h - view.canvas.y * view.scale) * 0.5f;
    view.windowToPixelsX = windowWidth > 0 ? w / static_cast<float>(windowWidth) : 1.0f;
    view.windowToPixelsY = windowHeight > 0 ? h / static_cast<float>(windowHeight) : 1.0f;
    return view;
}

Vec2 CanvasView::CanvasToPixel(Vec2 point) const {
    return {offsetX + point.x * scale, offsetY + (canvas.y - point.y) * scale};
}

Vec2 CanvasView::PixelToCanvas(Vec2 pixel) const {
    return {(pixel.x - offsetX) / scale, canvas.y - (pixel.y - offsetY) / scale};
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
    return {offsetX, offsetY, canvas.x * scale, canvas.y * scale};
}

}  // namespace crostic
