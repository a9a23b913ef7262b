#pragma once

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Ref.h"

namespace crostic {

class LevelSelectManager;

// The look of one level button on the map: locked (a lock, drawn faded), open (turquoise with a
// play mark; the level to play next also carries the "your turn" tag) or done (cream with its
// stars). It follows the button's state whenever the map sets its buttons up, and its level (the
// number its object is named by) when the map moves the button to another one.
class LevelButtonLook : public ComponentOf<LevelButtonLook, Behaviour> {
  public:
    Ref<LevelSelectManager> levels;
    Color doneColor = Color::White();
    Color openColor = Color::White();
    Color openBottomColor = Color::White();
    Color numberColor = Color::Black();
    Color openNumberColor = Color::White();

    void LateUpdate() override { Follow(); }
    bool ReportsItsWrites() const override { return true; }
    // At once, for a button that was just given another level.
    void Follow();

  private:
    int shownLevel_ = -1;
    int shownRevision_ = -1;
    int shownInteractable_ = -1;
};

}  // namespace crostic
