#pragma once

#include "platform/Vec2.h"

namespace crostic {

// Where an object sits inside its parent's rectangle. Anchors are fractions of the parent's rect
// ((0,0) lower-left, (1,1) upper-right); the pivot is a fraction of the object's own rect; the
// anchored position moves the pivot from the anchor reference point; sizeDelta is the size beyond
// the anchors' span (the full size when both anchors coincide).
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 localScale{1.0f, 1.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise
    bool operator==(const RectTransform&) const = default;

    // A fixed box inside the parent laid out as screens are drawn: (x, y) is its top-left corner
    // measured from the parent's top-left corner, y downwards; it turns and scales about its middle.
    void PlaceFromTopLeft(float x, float y, float w, float h) {
        anchorMin = anchorMax = {0.0f, 1.0f};
        pivot = {0.5f, 0.5f};
        sizeDelta = {w, h};
        anchoredPosition = {x + w * 0.5f, -(y + h * 0.5f)};
    }

    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {0, 0};
        sizeDelta = {0, 0};
    }
};

}  // namespace crostic
