#pragma once

#include <deque>

#include "platform/Ref.h"

namespace crostic {

class ScreenObject;

// What the boards (the game's and the tutorial's) do with the cells and rows they keep for
// reuse: a pooled object taken again starts blank, and a board set up anew destroys its pools.
class CellPool {
  public:
    // An empty, typeable entry field (or an empty label), its Cell view on and its number shown.
    static void Reset(ScreenObject& object);
    static void DestroyAll(std::deque<Ref<ScreenObject>>& pool);
};

}  // namespace crostic
