#pragma once

namespace crostic {

// What a level button opens its level with: the level map controller, which sits above the
// buttons.
class LevelOpener {
  public:
    virtual ~LevelOpener() = default;
    // Opens the level if it is unlocked.
    virtual void LoadLevel(int levelIndex) = 0;
};

}  // namespace crostic
