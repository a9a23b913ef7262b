#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class CrosticGameManager;
class ScreenObject;
class TextLabel;

// The timer of the puzzle screen: the puzzle's own time in minutes and seconds, Persian digits
// ("۰۱:۲۳"), as the stars count it, so a pause stops it too. The player can hide it in the
// settings ("ShowTimer": "On" or "Off", shown when absent).
class PuzzleClockView : public ComponentOf<PuzzleClockView, Behaviour> {
  public:
    Ref<CrosticGameManager> game;
    Ref<ScreenObject> chip;
    Ref<TextLabel> label;

    // A chip with a clock icon and the time at (x, y) of the parent, w by h.
    static PuzzleClockView& Build(ScreenObject& parent, float x, float y, float w, float h,
                                  CrosticGameManager& game);

    static bool Shown();
    // Stored and flushed; every timer follows it on its next frame.
    static void SetShown(bool shown);

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
};

}  // namespace crostic
