#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;

// What a board cell shows beyond its play state: the solved mark (a check in the corner where a
// wrong letter shows its cross, so solved and wrong differ by shape, not only by colour) and the
// high-contrast look of the reading settings (black letters and numbers, a dark outline round
// the tile, a deeper green under a solved letter).
class CellLook : public ComponentOf<CellLook, Behaviour> {
  public:
    Ref<ScreenObject> solvedMark;

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
    void RemapReferences(const RefRemap& map) override { RemapRef(solvedMark, map); }
};

}  // namespace crostic
