#pragma once

#include <vector>

#include "platform/Rect.h"

namespace crostic {

// The part of the screen a frame must repaint: a few rectangles, each clipped to the screen.
// Two rectangles are merged into their bounding box only when painting the box costs no more
// than painting both (each rectangle also costs a fixed overhead, a pass over the draw list),
// so an animation at the top and another at the bottom stay two small repaints.
class DamageRegion {
  public:
    // Area one more rectangle costs beyond its pixels (a 96 x 96 square of the canvas).
    static constexpr float RECT_OVERHEAD = 96.0f * 96.0f;
    // More rectangles than this are merged where it costs least.
    static constexpr size_t MAX_RECTS = 8;

    explicit DamageRegion(const Rect& screen) : screen_(screen) {}

    // Adds the part of r on the screen; nothing when none of it is.
    void Add(const Rect& r);
    // Grows every rectangle that takes in part of r to take all of it (the part of r on the
    // screen): for what must never be cut, such as a copy that is scaled. True when one grew.
    bool Cover(const Rect& r);
    // The rectangles, merged where that is cheaper, at most MAX_RECTS.
    const std::vector<Rect>& Rects();
    float Area() const;
    bool Empty() const { return rects_.empty(); }

    static Rect Union(const Rect& a, const Rect& b);
    static float AreaOf(const Rect& r) { return r.width * r.height; }

  private:
    void Merge();

    Rect screen_;
    std::vector<Rect> rects_;
    bool merged_ = true;
};

}  // namespace crostic
