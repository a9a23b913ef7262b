#include "scenes/QuoteFit.h"

#include <algorithm>
#include <utility>

#include "content/CrosticData.h"
#include "platform/ScreenObject.h"
#include "play/CrosticGameManager.h"
#include "scenes/ReadingLook.h"

namespace crostic {

float QuoteFit::Scale(float needed, float widest, float available, float width) const {
    if (needed <= 0.0f || widest <= 0.0f) {
        return 1.0f;
    }
    return std::min({MAX_SCALE, available / needed, width / widest});
}

float QuoteFit::NormalScale(const std::vector<WordGroup>& groups, float available) const {
    std::vector<float> widths;
    const size_t rows =
        QuoteWords::BreakRows(groups, areaWidth, cellWidth, cellSpacing, wordGap, &widths).size();
    const float needed =
        rows > 0 ? static_cast<float>(rows) * rowHeight + static_cast<float>(rows - 1) * rowGap : 0.0f;
    const float widest = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
    return Scale(needed, widest, available, areaWidth);
}

void QuoteFit::LateUpdate() {
    ScreenObject* quote = area.Get();
    if (quote == nullptr) {
        return;
    }
    const float size = ReadingLook::Scale();
    const float available = Object().Size().y - 2.0f * margin;
    // What the normal size makes of the level on screen: the larger sizes multiply it.
    float normal = 1.0f;
    CrosticGameManager* game = CrosticGameManager::Instance.Get();
    if (size > 1.0f && game != nullptr && game->puzzleData != nullptr) {
        normal = std::max(1.0f, NormalScale(QuoteWords::Split(game->puzzleData->mainWord), available));
    }
    // The board reads this width when it breaks the quote into rows.
    RectTransform t = std::as_const(*quote).Transform();
    t.sizeDelta.x = areaWidth / (size * normal);
    quote->SetTransform(t);
    // A size chosen mid-level breaks the quote on screen into rows for it at once.
    if (game != nullptr && game->isInitialized && ReadingLook::Revision() != laidRevision_) {
        laidRevision_ = ReadingLook::Revision();
        game->RelayQuoteRows();
    }
    std::vector<ScreenObject*> shownRows;
    float widest = 0.0f;
    for (int i = 0; i < quote->ChildCount(); ++i) {
        ScreenObject* child = quote->Child(i);
        if (child->ActiveSelf() && !child->IsDestroyPending()) {
            shownRows.push_back(child);
            widest = std::max(widest, child->Size().x);
        }
    }
    const int rows = static_cast<int>(shownRows.size());
    const float needed =
        rows > 0 ? static_cast<float>(rows) * rowHeight + static_cast<float>(rows - 1) * rowGap : 0.0f;
    // A long quote shrinks to fit the panel; a short one grows, up to MAX_SCALE, to use it.
    float scale = Scale(needed, widest, available, areaWidth);
    if (size > 1.0f && widest > 0.0f) {
        scale = std::min(std::max(scale, size * normal), areaWidth / widest);
    }
    t = std::as_const(*quote).Transform();
    t.localScale = {scale, scale};
    const float overflow = needed * scale - available;
    // The rows stand one under the other from the area's top, as the board lays them; a quote
    // that scrolls starts them a margin lower, so that its first row keeps the same room above
    // it as a quote that fits.
    const float inset = overflow > 0.0f && scale > 0.0f ? margin / scale : 0.0f;
    for (size_t r = 0; r < shownRows.size(); ++r) {
        RectTransform row = std::as_const(*shownRows[r]).Transform();
        row.anchoredPosition.y = -inset - static_cast<float>(r) * (rowHeight + rowGap);
        shownRows[r]->SetTransform(row);
    }
    if (overflow <= 0.0f) {
        scrolling_ = false;
        t.sizeDelta.y = Object().Size().y;
        t.anchoredPosition.y = -(margin + (available - needed * scale) * 0.5f);
        quote->SetTransform(t);
        return;
    }
    // Too tall even so: the scroll view moves the area by as much as its height passes the
    // panel's (it compares the two unscaled), and the area starts at the panel's top.
    t.sizeDelta.y = Object().Size().y + overflow;
    if (!scrolling_) {
        scrolling_ = true;
        t.anchoredPosition.y = 0.0f;
    }
    quote->SetTransform(t);
}

}  // namespace crostic
