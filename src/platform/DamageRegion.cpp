#include "platform/DamageRegion.h"

#include <limits>

namespace crostic {

Rect DamageRegion::Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width);
    const float y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void DamageRegion::Add(const Rect& r) {
    const Rect clipped = r.Intersect(screen_);
    if (clipped.width <= 0.0f || clipped.height <= 0.0f) {
        return;
    }
    rects_.push_back(clipped);
    merged_ = false;
}

bool DamageRegion::Cover(const Rect& r) {
    const Rect whole = r.Intersect(screen_);
    if (whole.width <= 0.0f || whole.height <= 0.0f) {
        return false;
    }
    bool grew = false;
    for (Rect& k : rects_) {
        const Rect common = k.Intersect(whole);
        if (common.width > 0.0f && common.height > 0.0f && !(Union(k, whole) == k)) {
            k = Union(k, whole);
            grew = true;
        }
    }
    merged_ = merged_ && !grew;
    return grew;
}

const std::vector<Rect>& DamageRegion::Rects() {
    if (!merged_) {
        Merge();
        merged_ = true;
    }
    return rects_;
}

float DamageRegion::Area() const {
    float area = 0.0f;
    for (const Rect& r : rects_) {
        area += AreaOf(r);
    }
    return area;
}

void DamageRegion::Merge() {
    // Folds each rectangle into the first kept one it is cheaper to paint together with, again
    // until nothing changes: a merge makes a bigger box that may now swallow another.
    bool changed = true;
    while (changed) {
        changed = false;
        std::vector<Rect> kept;
        kept.reserve(rects_.size());
        for (const Rect& r : rects_) {
            bool folded = false;
            for (Rect& k : kept) {
                const Rect u = Union(k, r);
                if (AreaOf(u) <= AreaOf(k) + AreaOf(r) + RECT_OVERHEAD) {
                    k = u;
                    folded = true;
                    changed = true;
                    break;
                }
            }
            if (!folded) {
                kept.push_back(r);
            }
        }
        rects_.swap(kept);
    }
    while (rects_.size() > MAX_RECTS) {
        size_t bestI = 0;
        size_t bestJ = 1;
        float bestGrowth = std::numeric_limits<float>::max();
        for (size_t i = 0; i < rects_.size(); ++i) {
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                const float growth =
                    AreaOf(Union(rects_[i], rects_[j])) - AreaOf(rects_[i]) - AreaOf(rects_[j]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        rects_[bestI] = Union(rects_[bestI], rects_[bestJ]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

}  // namespace crostic
