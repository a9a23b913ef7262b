#pragma once

#include <string>

#include "platform/Affine.h"
#include "platform/Color.h"
#include "platform/FontWeight.h"
#include "platform/Image.h"
#include "platform/Rect.h"

namespace crostic {

// One step of drawing a frame. Geometry is the object's own rect in own space with the transform
// that maps it onto the canvas (y up); colours already carry the alpha of enclosing groups.
struct DrawCommand {
    enum class Kind { Shape, Icon, Text, PushClip, PopClip };
    Kind kind = Kind::Shape;
    Affine transform;
    Rect rect;
    Color color;
    // Shapes and icons
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0.0f;
    bool gradient = false;
    Color bottomColor;
    float outlineWidth = 0.0f;
    Color outlineColor;
    float shadowBlur = 0.0f;
    Vec2 shadowOffset;
    Color shadowColor;
    float fillAmount = 1.0f;
    std::string icon;
    bool preserveAspect = true;
    // Text
    std::u16string text;
    float fontSize = 0.0f;
    FontWeight weight = FontWeight::Regular;
    HorizontalAlign align = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool rightToLeft = true;
    bool wrap = true;
    bool autoSize = false;
    float minSize = 0.0f;
    float lineSpacing = 1.0f;
    bool latinDigits = false;
    // Clip rectangles are on the canvas: the one pushed or popped to, or, for drawing commands,
    // the one they are drawn in (an empty rect: none).
    Rect clip;
    // The component (or clipping object) the command comes from: which command of one frame is
    // which of the next.
    const void* source = nullptr;

    bool operator==(const DrawCommand&) const = default;
};

}  // namespace crostic
