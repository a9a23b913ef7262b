#pragma once

#include <string>

namespace crostic {

class ScreenObject;

// The board cell's look, shared by the scenes that show a board: cream tile, number badge,
// letter, and the selected, wrong and highlight overlays (a wrong letter also shows a cross, not
// only red). The template is square; its parts scale with its size.
class CellTemplate {
  public:
    static constexpr float SIZE = 80.0f;
    // The number badge's font size in a cell of SIZE.
    static constexpr float NUMBER_SIZE = 36.0f;
    static ScreenObject& Build(ScreenObject& parent, const std::string& name, float size = SIZE);
};

}  // namespace crostic
