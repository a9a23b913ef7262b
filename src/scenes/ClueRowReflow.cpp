#include "scenes/ClueRowReflow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/SceneChanges.h"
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
    SceneChanges::Set(text->fontSize, questionSize * size);
    SceneChanges::Set(text->wrap, grown);
    SceneChanges::Set(text->autoSize, !grown);
    const float width = question->Size().x;
    const float textHeight =
        grown ? std::max(questionHeight * size, std::ceil(text->PreferredSize(width).y)) : questionHeight;
    RectTransform placed = std::as_const(*question).Transform();
    placed.PlaceFromTopLeft(0.0f, 0.0f, width, textHeight);
    question->SetTransform(placed);
    // The answer's cells are laid from the row's right edge; a long one is held to the row.
    const float run = cells->Size().x;
    RectTransform cellsPlace = std::as_const(*cells).Transform();
    const float room = Object().Size().x - std::abs(cellsPlace.anchoredPosition.x);
    const float cellScale = grown && run > 0.0f ? std::min(size, room / run) : 1.0f;
    cellsPlace.localScale = {cellScale, cellScale};
    const float top = grown ? textHeight + GAP : cellsTop;
    cellsPlace.anchoredPosition.y = -top;
    cells->SetTransform(cellsPlace);
    const float height =
        grown ? top + cells->Size().y * cellScale + rowHeight - cellsTop - cells->Size().y : rowHeight;
    Object().SetSize({Object().Size().x, height});
    if (ScreenObject* divider = Object().FindChild("Divider")) {
        RectTransform line = std::as_const(*divider).Transform();
        line.PlaceFromTopLeft(0.0f, height - 2.0f, Object().Size().x, 2.0f);
        divider->SetTransform(line);
    }
}

}  // namespace crostic
