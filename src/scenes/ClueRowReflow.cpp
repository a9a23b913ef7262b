#include "scenes/ClueRowReflow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/SceneChanges.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "play/CrosticGameManager.h"
#include "puzzle/LetterRules.h"
#include "puzzle/QuoteRowPacker.h"
#include "scenes/ReadingLook.h"

namespace crostic {

namespace {

constexpr float GAP = 10.0f;

// The answer's cells in reading order (the board names them Cell_0, Cell_1, …).
std::vector<ScreenObject*> AnswerCells(ScreenObject& cells) {
    std::vector<std::pair<int, ScreenObject*>> found;
    for (int i = 0; i < cells.ChildCount(); ++i) {
        ScreenObject* child = cells.Child(i);
        const std::string& name = child->Name();
        int index = 0;
        if (name.rfind("Cell_", 0) == 0 && !child->IsDestroyPending() &&
            std::from_chars(name.data() + 5, name.data() + name.size(), index).ec == std::errc{}) {
            found.emplace_back(index, child);
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ScreenObject*> ordered;
    for (const auto& [index, cell] : found) {
        ordered.push_back(cell);
    }
    return ordered;
}

}  // namespace

std::u16string_view ClueRowReflow::Answer() const {
    const CrosticGameManager* game = CrosticGameManager::Instance.Get();
    if (game == nullptr) {
        return {};
    }
    const auto row = std::find(game->clueRows.begin(), game->clueRows.end(), &Object());
    const size_t index = static_cast<size_t>(row - game->clueRows.begin());
    return row != game->clueRows.end() && index < game->Entries().size()
               ? std::u16string_view(game->Entries()[index].clue)
               : std::u16string_view();
}

void ClueRowReflow::Take(Inputs& into, const TextLabel& text, const ScreenObject& question,
                         const ScreenObject& cells) const {
    into.revision = ReadingLook::Revision();
    into.scale = ReadingLook::Scale();
    into.rowSize = Object().Size();
    into.questionAt = question.Transform();
    into.questionSize = question.Size();
    into.question = text.Text();
    into.fontSize = text.fontSize;
    into.wrap = text.wrap;
    into.autoSize = text.autoSize;
    into.answer = Answer();
    into.cellsAt = cells.Transform();
    into.cellsSize = cells.Size();
    into.cells.clear();
    for (int i = 0; i < cells.ChildCount(); ++i) {
        const ScreenObject& cell = *cells.Child(i);
        into.cells.push_back(
            {Ref<const ScreenObject>(&cell), cell.IsDestroyPending(), cell.Transform(), cell.Size()});
    }
}

int ClueRowReflow::WrapCells(ScreenObject& cells, float room) {
    const std::vector<ScreenObject*> ordered = AnswerCells(cells);
    if (ordered.empty()) {
        return 0;
    }
    const Vec2 cell = ordered.front()->Size();
    std::u16string answer(Answer());
    std::vector<WordGroup> groups = QuoteWords::Split(answer);
    const int letters = groups.empty() ? 0 : groups.back().firstLetterIndex + groups.back().LetterCount();
    if (letters != static_cast<int>(ordered.size())) {
        // Not the board's answer (the tutorial's rows): one word whose letters may part anywhere.
        answer.clear();
        groups = {WordGroup{std::u16string(ordered.size(), u'\u0627'), 0, false}};
    }
    const QuoteRowPacker packer{room, cell.x, cellSpacing, cellSpacing};
    const std::vector<QuoteRow> lines = packer.Pack(groups, answer);
    if (std::any_of(lines.begin(), lines.end(), [room](const QuoteRow& line) { return line.width > room; })) {
        return 0;
    }
    // The cell area narrows to what the row shows; the lines stand centred in it, one under
    // the other.
    const float width = std::min(boardWidth_, room);
    const float height = static_cast<float>(lines.size()) * (cell.y + lineGap) - lineGap;
    cells.SetSize({width, height});
    placedWidth_ = width;
    size_t next = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const float y = height * 0.5f - cell.y * 0.5f - static_cast<float>(l) * (cell.y + lineGap);
        float x = lines[l].width * 0.5f - cell.x * 0.5f;
        for (const QuotePiece& piece : lines[l].pieces) {
            for (int k = 0; k < piece.letterCount && next < ordered.size(); ++k) {
                ScreenObject& placedCell = *ordered[next++];
                RectTransform at = std::as_const(placedCell).Transform();
                at.anchoredPosition = {x, y};
                placedCell.SetTransform(at);
                x -= cell.x + cellSpacing;
            }
        }
    }
    return static_cast<int>(lines.size());
}

void ClueRowReflow::LateUpdate() {
    ScreenObject* question = Object().FindChild("ClueText");
    ScreenObject* cells = Object().FindChild("cellsParent");
    TextLabel* text = question != nullptr ? question->GetComponent<TextLabel>() : nullptr;
    if (text == nullptr || cells == nullptr) {
        return;
    }
    Take(now_, *text, *question, *cells);
    if (now_ == laid_) {
        return;
    }
    Lay(*text, *question, *cells);
    Take(laid_, *text, *question, *cells);
    ++layouts_;
}

void ClueRowReflow::Lay(TextLabel& text, ScreenObject& question, ScreenObject& cells) {
    const float size = ReadingLook::Scale();
    const bool grown = size > 1.0f;
    SceneChanges::Set(text.fontSize, questionSize * size);
    SceneChanges::Set(text.wrap, grown);
    SceneChanges::Set(text.autoSize, !grown);
    const float width = question.Size().x;
    const float textHeight =
        grown ? std::max(questionHeight * size, std::ceil(text.PreferredSize(width).y)) : questionHeight;
    RectTransform placed = std::as_const(question).Transform();
    placed.PlaceFromTopLeft(0.0f, 0.0f, width, textHeight);
    question.SetTransform(placed);
    // The answer's cells are laid from the row's right edge, on as many lines as the size needs
    // (one at the normal size, as the board laid them).
    const float room = Object().Size().x - std::abs(std::as_const(cells).Transform().anchoredPosition.x);
    if (!placed_ || cells.Size().x != placedWidth_) {
        // The board laid the cells (a new level): its width is the one to come back to.
        boardWidth_ = cells.Size().x;
        placed_ = false;
    }
    int lines = 0;
    if (grown) {
        lines = WrapCells(cells, room / size);
    } else if (placed_) {
        WrapCells(cells, std::max(room, boardWidth_));
    }
    placed_ = lines > 0;
    const float run = boardWidth_;
    const float cellScale = !grown ? 1.0f : lines > 0 ? size : std::min(size, room / std::max(run, 1.0f));
    RectTransform cellsPlace = std::as_const(cells).Transform();
    cellsPlace.localScale = {cellScale, cellScale};
    const float top = grown ? textHeight + GAP : cellsTop;
    cellsPlace.anchoredPosition.y = -top;
    cells.SetTransform(cellsPlace);
    const std::vector<ScreenObject*> ordered = AnswerCells(cells);
    const float cellHeight = ordered.empty() ? cells.Size().y : ordered.front()->Size().y;
    const float height =
        grown ? top + cells.Size().y * cellScale + rowHeight - cellsTop - cellHeight : rowHeight;
    Object().SetSize({Object().Size().x, height});
    if (ScreenObject* divider = Object().FindChild("Divider")) {
        RectTransform line = std::as_const(*divider).Transform();
        line.PlaceFromTopLeft(0.0f, height - 2.0f, Object().Size().x, 2.0f);
        divider->SetTransform(line);
    }
}

}  // namespace crostic
