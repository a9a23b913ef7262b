#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "progression/SolveHistory.h"

namespace crostic {

class ScreenObject;
class TextLabel;

// The chart of the statistics panel: one bar per level of the last solves, oldest on the right
// as the page reads, the newest in gold, their heights to scale with the longest, and a line at
// the player's median time with its caption. Without solves the chart gives way to a friendly
// note.
class SolveTimeChart : public ComponentOf<SolveTimeChart, Behaviour> {
  public:
    static constexpr float WIDTH = 880.0f;
    static constexpr float HEIGHT = 640.0f;

    // The chart at (x, y) of the parent, WIDTH by HEIGHT.
    static SolveTimeChart& Build(ScreenObject& parent, float x, float y);

    void Show(const std::vector<SolveHistory::Solve>& solves);

  private:
    std::vector<Ref<ScreenObject>> bars_;
    Ref<ScreenObject> plot_;
    Ref<ScreenObject> median_;
    Ref<TextLabel> medianText_;
    Ref<TextLabel> longestText_;
    Ref<ScreenObject> empty_;
};

}  // namespace crostic
