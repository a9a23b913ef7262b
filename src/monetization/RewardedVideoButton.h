#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;
class TapsellManager;

// The watch-a-video-for-coins control beside a coin counter: a tap asks the advertising
// controller for the video, and of its two faces the ready one shows while a video is loaded,
// the waiting one (an hourglass, dimmed) while none is.
class RewardedVideoButton : public ComponentOf<RewardedVideoButton, Behaviour> {
  public:
    Ref<TapsellManager> tapsellManager;
    Ref<ScreenObject> readyFace;
    Ref<ScreenObject> waitingFace;

    // What the control's button calls.
    void Press();

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    bool ReportsItsWrites() const override { return true; }
    void RemapReferences(const RefRemap& map) override {
        RemapRef(tapsellManager, map);
        RemapRef(readyFace, map);
        RemapRef(waitingFace, map);
    }

  private:
    void Refresh();
};

}  // namespace crostic
