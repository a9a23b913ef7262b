#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class Button;
class ScreenObject;
class SolveTimeChart;
class TextLabel;

// The player's statistics, a panel of the main menu: levels solved, stars, completed words, play
// time, lost games and the streak of the verse of the day, each on a tile, over the chart of the
// solve times of the last levels with the median. It reads them afresh each time it opens; a
// player who has solved nothing yet gets zeros and a friendly note instead of the chart.
class StatsPanel : public ComponentOf<StatsPanel, Behaviour> {
  public:
    Ref<TextLabel> solvedText;
    Ref<TextLabel> starsText;
    Ref<TextLabel> wordsText;
    Ref<TextLabel> playTimeText;
    Ref<TextLabel> lossesText;
    Ref<TextLabel> streakText;
    Ref<SolveTimeChart> chart;

    // The panel under root (hidden), opened by the given button.
    static StatsPanel& Build(ScreenObject& root, Button& opener);

    void Refresh();
    void OnEnable() override;
};

}  // namespace crostic
