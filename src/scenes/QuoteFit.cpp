#include "scenes/QuoteFit.h"

#include <algorithm>

#include "platform/ScreenObject.h"

namespace crostic {

void QuoteFit::LateUpdate() {
    ScreenObject* quote = area.Get();
    if (quote == nullptr) {
        return;
    }
    int rows = 0;
    float widest = 0.0f;
    for (int i = 0; i < quote->ChildCount(); ++i) {
        const ScreenObject* child = quote->Child(i);
        if (child->ActiveSelf() && !child->IsDestroyPending()) {
            ++rows;
            widest = std::max(widest, child->Size().x);
        }
    }
    const float available = Object().Size().y - 2.0f * margin;
    const float needed = rows > 0 ? static_cast<float>(rows) * rowHeight + static_cast<float>(rows - 1) * rowGap : 0.0f;
    // A long quote shrinks to fit the panel; a short one grows, up to MAX_SCALE, to use it.
    float scale = 1.0f;
    if (needed > 0.0f && widest > 0.0f) {
        scale = std::min({MAX_SCALE, available / needed, quote->Size().x / widest});
    }
    quote->Transform().localScale = {scale, scale};
    quote->Transform().anchoredPosition.y = -(margin + std::max(0.0f, available - needed * scale) * 0.5f);
}

}  // namespace crostic
