#include "scenes/ClueRowReflow.h"

#include <algorithm>
#include <cmath>

#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "scenes/ReadingLook.h"

namespace crostic {

namespace {

constexpr float GAP = 10.0f;

}  // namespace

void ClueRowReflow::LateUpdate() {
    ScreenObject* question = Object().FindChild("ClueText");
    ScreenObject* cells = Object().FindChild("cellsParent");
    TextLabel* text = question != nullptr ? question->GetComponent<TextLabel>() : nullptr;
    if (text == nullptr || cells == nullptr) {
        return;
    }
    const float size = ReadingLook::Scale();
    const bool grown = size > 1.0f;
    text->fontSize = questionSize * size;
    text->wrap = grown;
    text->autoSize = !grown;
    const float width = question->Size().x;
    const float textHeight =
        grown ? std::max(questionHeight * size, std::ceil(text->PreferredSize(width).y)) : questionHeight;
    question->Transform().PlaceFromTopLeft(0.0f, 0.0f, width, textHeight);
    // The answer's cells are laid from the row's right edge; a long one is held to the row.
    const float run = cells->Size().x;
    const float room = Object().Size().x - std::abs(cells->Transform().anchoredPosition.x);
    const float cellScale = grown && run > 0.0f ? std::min(size, room / run) : 1.0f;
    cells->Transform().localScale = {cellScale, cellScale};
    const float top = grown ? textHeight + GAP : cellsTop;
    cells->Transform().anchoredPosition.y = -top;
    const float height =
        grown ? top + cells->Size().y * cellScale + rowHeight - cellsTop - cells->Size().y : rowHeight;
    Object().SetSize({Object().Size().x, height});
    if (ScreenObject* divider = Object().FindChild("Divider")) {
        divider->Transform().PlaceFromTopLeft(0.0f, height - 2.0f, Object().Size().x, 2.0f);
    }
}

}  // namespace crostic
