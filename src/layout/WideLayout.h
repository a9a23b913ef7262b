#pragma once

#include "platform/Vec2.h"

namespace crostic {

class ScreenObject;
class WidePlacement;

// Ways to stand the scenes' portrait-built objects on the landscape canvas (1920 x 1080). The
// scenes are built for the portrait canvas; these give each object its second placement
// (WidePlacement), in the mockups' terms: x and y of the top-left corner measured from the
// parent's top-left, y down.
class WideLayout {
  public:
    // Keeps the object's size; its top-left corner at (x, y), drawn at the given scale.
    static WidePlacement& At(ScreenObject& object, float x, float y, float scale = 1.0f);
    // A new size as well.
    static WidePlacement& Box(ScreenObject& object, float x, float y, float w, float h, float scale = 1.0f);
    // A strip along the top, stretched over the width: what stands in its right half keeps its
    // distance to the right edge, the rest to the left one.
    static void TopBar(ScreenObject& bar);
    // A panel over the whole canvas whose content was laid out on the portrait one: the band of
    // rows its children span is centred between the landscape canvas's rows top and bottom (and
    // across at the column middle, the canvas's middle unless given), scaled down when it is
    // taller, while the panel (its dimming) still covers the whole canvas.
    static void Band(ScreenObject& panel, float top, float bottom, float middle = -1.0f);
    // How Band fits a panel's band: its middle row on the portrait canvas, its scale, and how far
    // the middle of the landscape rows stands above the canvas's and the column right of its.
    struct BandFit {
        float middle = 0.0f;
        float scale = 1.0f;
        float lift = 0.0f;
        float shift = 0.0f;
    };
    static BandFit FitBand(const ScreenObject& panel, float top, float bottom, float middle = -1.0f);
    // An object of the scene's root that belongs with a panel's band (drawn over it) moves with it.
    static void WithBand(ScreenObject& object, const BandFit& fit);
    // The rows (top, bottom; y down from the parent's top) the object's point-anchored children
    // and theirs cover in the portrait layout, at their resting scale.
    static Vec2 ChildrenRows(const ScreenObject& panel);
};

}  // namespace crostic
