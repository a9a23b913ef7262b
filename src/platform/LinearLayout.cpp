#include "platform/LinearLayout.h"

#include <algorithm>

#include "platform/ScreenObject.h"

namespace crostic {

void LinearLayout::Arrange() {
    std::vector<ScreenObject*> children = LaidOutChildren();
    if (reverseArrangement) {
        std::reverse(children.begin(), children.end());
    }
    ScreenObject& self = Object();
    const float padMainStart = horizontal_ ? padding.left : padding.top;
    const float padMainEnd = horizontal_ ? padding.right : padding.bottom;
    const float padCrossStart = horizontal_ ? padding.top : padding.left;
    const float padCrossEnd = horizontal_ ? padding.bottom : padding.right;
    const size_t n = children.size();

    float total = 0.0f;
    float maxCross = 0.0f;
    for (ScreenObject* child : children) {
        const Vec2 s = child->Size();
        total += horizontal_ ? s.x : s.y;
        maxCross = std::max(maxCross, horizontal_ ? s.y : s.x);
    }
    total += spacing * static_cast<float>(n > 0 ? n - 1 : 0);

    if (fitWidth || fitHeight) {
        Vec2 size = self.Size();
        const float mainSize = total + padMainStart + padMainEnd;
        const float crossSize = maxCross + padCrossStart + padCrossEnd;
        if (horizontal_) {
            size = {fitWidth ? mainSize : size.x, fitHeight ? crossSize : size.y};
        } else {
            size = {fitWidth ? crossSize : size.x, fitHeight ? mainSize : size.y};
        }
        self.SetSize(size);
    }

    const Rect r = self.LocalRect();
    const float available = (horizontal_ ? r.width : r.height) - padMainStart - padMainEnd;
    const float crossAvailable = (horizontal_ ? r.height : r.width) - padCrossStart - padCrossEnd;
    float extra = 0.0f;
    if (forceExpand && n > 0 && available > total) {
        extra = (available - total) / static_cast<float>(n);
        total = available;
    }
    const float mainFactor = horizontal_ ? HorizontalFactor() : VerticalFactor();
    const float crossFactor = horizontal_ ? VerticalFactor() : HorizontalFactor();
    float cursor = padMainStart + (available - total) * mainFactor;

    for (ScreenObject* child : children) {
        Vec2 s = child->Size();
        if (horizontal_) {
            s.x += extra;
            if (controlCross) {
                s.y = crossAvailable;
            }
        } else {
            s.y += extra;
            if (controlCross) {
                s.x = crossAvailable;
            }
        }
        if (extra != 0.0f || controlCross) {
            child->SetSize(s);
        }
        const Vec2 pivot = child->Transform().pivot;
        Vec2 pos;
        if (horizontal_) {
            const float crossOffset = padCrossStart + (crossAvailable - s.y) * crossFactor;
            pos.x = r.x + cursor + pivot.x * s.x;
            pos.y = r.y + r.height - crossOffset - (1.0f - pivot.y) * s.y;
            cursor += s.x + spacing;
        } else {
            const float crossOffset = padCrossStart + (crossAvailable - s.x) * crossFactor;
            pos.x = r.x + crossOffset + pivot.x * s.x;
            pos.y = r.y + r.height - cursor - (1.0f - pivot.y) * s.y;
            cursor += s.y + spacing;
        }
        child->SetLocalPosition(pos);
    }
}

void LinearLayout::Settings(std::vector<float>& out) const {
    out.insert(out.end(), {horizontal_ ? 1.0f : 0.0f, controlCross ? 1.0f : 0.0f, forceExpand ? 1.0f : 0.0f,
                           reverseArrangement ? 1.0f : 0.0f});
}

}  // namespace crostic
