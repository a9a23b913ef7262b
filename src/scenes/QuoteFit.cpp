#include "scenes/QuoteFit.h"

#include <algorithm>

#include "platform/ScreenObject.h"
#include "scenes/ReadingLook.h"

namespace crostic {

void QuoteFit::LateUpdate() {
    ScreenObject* quote = area.Get();
    if (quote == nullptr) {
        return;
    }
    const float size = ReadingLook::Scale();
    // The board reads this width when it breaks the quote into rows.
    quote->Transform().sizeDelta.x = areaWidth / size;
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
    const float needed =
        rows > 0 ? static_cast<float>(rows) * rowHeight + static_cast<float>(rows - 1) * rowGap : 0.0f;
    // A long quote shrinks to fit the panel; a short one grows, up to MAX_SCALE, to use it.
    float scale = 1.0f;
    if (needed > 0.0f && widest > 0.0f) {
        scale = std::min({MAX_SCALE, available / needed, areaWidth / widest});
        if (size > 1.0f) {
            scale = std::min(std::max(scale, size), areaWidth / widest);
        }
    }
    RectTransform& t = quote->Transform();
    t.localScale = {scale, scale};
    const float overflow = needed * scale - available;
    if (overflow <= 0.0f) {
        scrolling_ = false;
        t.sizeDelta.y = Object().Size().y;
        t.anchoredPosition.y = -(margin + (available - needed * scale) * 0.5f);
        return;
    }
    // Too tall even so: the scroll view moves the area by as much as its height passes the
    // panel's (it compares the two unscaled), and the rows start at the panel's top.
    t.sizeDelta.y = Object().Size().y + overflow;
    if (!scrolling_) {
        scrolling_ = true;
        t.anchoredPosition.y = 0.0f;
    }
}

}  // namespace crostic
