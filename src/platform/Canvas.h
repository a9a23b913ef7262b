#pragma once

#include "platform/Vec2.h"

namespace crostic {

// The logical canvas every scene is laid out on: portrait 1080 x 1920 on a phone or a tall
// window, landscape 1920 x 1080 on a window wider than tall, letterboxed by the window either way.
constexpr float CANVAS_WIDTH = 1080.0f;
constexpr float CANVAS_HEIGHT = 1920.0f;
constexpr Vec2 PORTRAIT_CANVAS{CANVAS_WIDTH, CANVAS_HEIGHT};
constexpr Vec2 LANDSCAPE_CANVAS{CANVAS_HEIGHT, CANVAS_WIDTH};

// The canvas for an output of this size: landscape only when it is wider than tall.
constexpr Vec2 CanvasForOutput(int width, int height) {
    return width > height ? LANDSCAPE_CANVAS : PORTRAIT_CANVAS;
}

constexpr bool IsWideCanvas(Vec2 canvas) {
    return canvas.x > canvas.y;
}

}  // namespace crostic
