#pragma once

#include <functional>

#include "platform/Behaviour.h"
#include "platform/RectTransform.h"

namespace crostic {

class ScreenObject;

// Where an object stands on the landscape canvas beside where the scene put it for the portrait
// one. It follows the runtime's canvas at its start and whenever the canvas turns (a window
// resized across its square, a tablet turned): the transform of the orientation being left is
// kept as it is then (a tween's or a scroll's doing included) and the other one comes back, so a
// level in play keeps every cell and letter. Something else that moves the object by a relative
// amount (the banner's inset) steps aside for the turn through the two hooks.
class WidePlacement : public ComponentOf<WidePlacement, Behaviour> {
  public:
    // Adds the placement with the object's present transform as its portrait one, and takes the
    // wide one at once when the canvas is landscape already.
    static WidePlacement& Add(ScreenObject& object, const RectTransform& wide);

    RectTransform tall;
    RectTransform wide;
    std::function<void()> beforeTurn;
    std::function<void()> afterTurn;

    void OnEnable() override { Follow(); }
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
    bool ReportsItsWrites() const override { return true; }

  private:
    void Follow();

    bool showingWide_ = false;
    bool ready_ = false;  // set up by Add: until then there is nothing to follow with
};

}  // namespace crostic
