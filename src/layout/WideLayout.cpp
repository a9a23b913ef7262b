#include "layout/WideLayout.h"

#include <algorithm>
#include <limits>

#include "layout/WidePlacement.h"
#include "platform/Canvas.h"
#include "platform/ScreenObject.h"

namespace crostic {

namespace {

bool PointAnchored(const RectTransform& t) {
    return t.anchorMin == t.anchorMax;
}

// Where the pivot of a point-anchored child stands in its portrait parent, from the parent's
// top-left corner, y down.
Vec2 PivotFromTopLeft(const RectTransform& t, Vec2 parentSize) {
    return {t.anchorMin.x * parentSize.x + t.anchoredPosition.x,
            (1.0f - t.anchorMin.y) * parentSize.y - t.anchoredPosition.y};
}

}  // namespace

WidePlacement& WideLayout::At(ScreenObject& object, float x, float y, float scale) {
    const RectTransform& t = object.Transform();
    const Vec2 size = PointAnchored(t) ? t.sizeDelta : object.Size();
    return Box(object, x, y, size.x, size.y, scale);
}

WidePlacement& WideLayout::Box(ScreenObject& object, float x, float y, float w, float h, float scale) {
    RectTransform wide = object.Transform();
    wide.anchorMin = wide.anchorMax = {0.0f, 1.0f};
    wide.sizeDelta = {w, h};
    wide.localScale = {scale, scale};
    wide.anchoredPosition = {x + wide.pivot.x * w * scale, -(y + (1.0f - wide.pivot.y) * h * scale)};
    return WidePlacement::Add(object, wide);
}

void WideLayout::TopBar(ScreenObject& bar) {
    const float width = PORTRAIT_CANVAS.x;
    for (int i = 0; i < bar.ChildCount(); ++i) {
        ScreenObject& child = *bar.Child(i);
        const RectTransform& t = child.Transform();
        if (!PointAnchored(t) || t.anchorMin.x != 0.0f || t.anchoredPosition.x < width * 0.5f) {
            continue;
        }
        RectTransform wide = t;
        wide.anchorMin.x = wide.anchorMax.x = 1.0f;
        wide.anchoredPosition.x -= width;
        WidePlacement::Add(child, wide);
    }
    RectTransform wide = bar.Transform();
    wide.anchorMin = {0.0f, 1.0f};
    wide.anchorMax = {1.0f, 1.0f};
    wide.pivot = {0.5f, 1.0f};
    wide.sizeDelta = {0.0f, bar.Transform().sizeDelta.y};
    wide.anchoredPosition = {0.0f, 0.0f};
    WidePlacement::Add(bar, wide);
}

Vec2 WideLayout::ChildrenRows(const ScreenObject& panel) {
    const RectTransform& pt = panel.Transform();
    const Vec2 size = PointAnchored(pt) ? pt.sizeDelta : PORTRAIT_CANVAS;
    float top = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::lowest();
    for (int i = 0; i < panel.ChildCount(); ++i) {
        const ScreenObject& child = *panel.Child(i);
        const RectTransform& t = child.Transform();
        if (!PointAnchored(t)) {
            continue;
        }
        const Vec2 pivot = PivotFromTopLeft(t, size);
        const float childTop = pivot.y - (1.0f - t.pivot.y) * t.sizeDelta.y;
        top = std::min(top, childTop);
        bottom = std::max(bottom, pivot.y + t.pivot.y * t.sizeDelta.y);
        // What sticks out of a card (the close control at its corner, a badge over its edge).
        for (int j = 0; j < child.ChildCount(); ++j) {
            const RectTransform& g = child.Child(j)->Transform();
            if (!PointAnchored(g)) {
                continue;
            }
            const float at = childTop + PivotFromTopLeft(g, t.sizeDelta).y;
            top = std::min(top, at - (1.0f - g.pivot.y) * g.sizeDelta.y);
            bottom = std::max(bottom, at + g.pivot.y * g.sizeDelta.y);
        }
    }
    return top <= bottom ? Vec2{top, bottom} : Vec2{0.0f, size.y};
}

WideLayout::BandFit WideLayout::FitBand(const ScreenObject& panel, float top, float bottom, float middle) {
    const Vec2 rows = ChildrenRows(panel);
    BandFit fit;
    fit.scale = std::min(1.0f, (bottom - top) / std::max(1.0f, rows.y - rows.x));
    fit.middle = (rows.x + rows.y) * 0.5f;
    fit.lift = LANDSCAPE_CANVAS.y * 0.5f - (top + bottom) * 0.5f;
    fit.shift = middle < 0.0f ? 0.0f : middle - LANDSCAPE_CANVAS.x * 0.5f;
    return fit;
}

void WideLayout::WithBand(ScreenObject& object, const BandFit& fit) {
    const RectTransform& t = object.Transform();
    const Vec2 pivot = PivotFromTopLeft(t, PORTRAIT_CANVAS);
    RectTransform wide = t;
    wide.anchorMin = wide.anchorMax = {0.5f, 0.5f};
    wide.anchoredPosition = {(pivot.x - PORTRAIT_CANVAS.x * 0.5f) * fit.scale + fit.shift,
                             (fit.middle - pivot.y) * fit.scale + fit.lift};
    wide.localScale = t.localScale * fit.scale;
    WidePlacement::Add(object, wide);
}

void WideLayout::Band(ScreenObject& panel, float top, float bottom, float column) {
    const BandFit fit = FitBand(panel, top, bottom, column);
    const float scale = fit.scale;
    const float middle = fit.middle;
    const float lift = fit.lift;
    RectTransform& pt = panel.Transform();
    RectTransform wide = pt;
    wide.anchorMin = wide.anchorMax = {0.5f, 0.5f};
    wide.pivot = {0.5f, 0.5f};
    wide.localScale = {scale, scale};
    if (PointAnchored(pt)) {
        // A panel of its own size moves whole: its band's middle to the canvas's.
        wide.anchoredPosition = {fit.shift, (middle - pt.sizeDelta.y * 0.5f) * scale + lift};
        WidePlacement::Add(panel, wide);
        return;
    }
    wide.sizeDelta = LANDSCAPE_CANVAS * (1.0f / scale);
    wide.anchoredPosition = {0.0f, 0.0f};
    for (int i = 0; i < panel.ChildCount(); ++i) {
        ScreenObject& child = *panel.Child(i);
        const RectTransform& t = child.Transform();
        if (!PointAnchored(t)) {
            continue;
        }
        const Vec2 pivot = PivotFromTopLeft(t, PORTRAIT_CANVAS);
        RectTransform childWide = t;
        childWide.anchorMin = childWide.anchorMax = {0.5f, 0.5f};
        childWide.anchoredPosition = {pivot.x - PORTRAIT_CANVAS.x * 0.5f + fit.shift / scale,
                                      middle - pivot.y + lift / scale};
        WidePlacement::Add(child, childWide);
    }
    WidePlacement::Add(panel, wide);
}

}  // namespace crostic
