#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"

namespace crostic {

class TextLabel;

// Lays a clue row out for the reading settings' text size: at the larger sizes the question
// grows by the size's factor and wraps onto as many lines as it needs, the answer's cells grow by
// the same factor under it, and the row's height follows, so the list reflows. An answer too long
// for the row at that size wraps its cells onto further lines, between its words where it can and
// otherwise where its letters part (the quote's own row packing); only one that cannot wrap is
// narrowed to the row. At the normal size the row keeps its own layout. The row lays itself out
// again only when what it reads changed (the size setting, the row's width, the question, the
// answer, the cells) or something wrote over what it left; a row at rest does no work.
class ClueRowReflow : public ComponentOf<ClueRowReflow, Behaviour> {
  public:
    float questionSize = 40.0f;
    float questionHeight = 56.0f;
    float cellsTop = 64.0f;
    float rowHeight = 160.0f;
    // The board's spacing of the answer's cells, and the gap between wrapped lines of them.
    float cellSpacing = 10.0f;
    float lineGap = 12.0f;

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
    // How many times the row has laid itself out.
    int Layouts() const { return layouts_; }

  private:
    // One cell of the answer as it stood.
    struct CellState {
        Ref<const ScreenObject> cell;
        bool destroyPending = false;
        RectTransform at;
        Vec2 size;
        bool operator==(const CellState&) const = default;
    };
    // Everything a layout reads, and what it wrote, as the last layout left it.
    struct Inputs {
        int revision = -1;
        float scale = 0.0f;
        Vec2 rowSize;
        RectTransform questionAt;
        Vec2 questionSize;
        std::u16string question;
        float fontSize = 0.0f;
        bool wrap = false;
        bool autoSize = false;
        std::u16string answer;
        RectTransform cellsAt;
        Vec2 cellsSize;
        std::vector<CellState> cells;
        bool operator==(const Inputs&) const = default;
    };

    // The answer on the board whose row this is (empty where no game board holds it).
    std::u16string_view Answer() const;
    void Take(Inputs& into, const TextLabel& text, const ScreenObject& question,
              const ScreenObject& cells) const;
    void Lay(TextLabel& text, ScreenObject& question, ScreenObject& cells);
    // Places the answer's cells on lines that fit room (in the cells' own units); returns how
    // many lines they take, 0 when they cannot wrap.
    int WrapCells(ScreenObject& cells, float room);

    // The cells stand where this row placed them, not where the board did.
    bool placed_ = false;
    // The cell area's width as the board set it, and as this row last set it.
    float boardWidth_ = 0.0f;
    float placedWidth_ = 0.0f;
    // The inputs the last layout left, and this frame's (kept to reuse their storage).
    Inputs laid_;
    Inputs now_;
    int layouts_ = 0;
};

}  // namespace crostic
