#pragma once

#include "layout/LevelOpener.h"
#include "platform/Behaviour.h"
#include "platform/InterfaceRef.h"

namespace crostic {

// Sits on a level button: the button's object name is its level number.
class LevelIndexer : public ComponentOf<LevelIndexer, Behaviour> {
  public:
    InterfaceRef<LevelOpener> levelSlctMngr;

    // Opens the level named by the object, or logs a warning when the name is not a number.
    void LoadLevel();
};

}  // namespace crostic
