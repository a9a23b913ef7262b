#pragma once

#include "platform/Behaviour.h"

namespace crostic {

class ScreenObject;

// Keeps its object clear of the ad banner at the bottom of the canvas: while the banner shows,
// a lifted object sits higher by the banner's height and a shrunk one keeps its top and gives up
// that much of its height; when the banner goes they return. It follows the banner every frame,
// before layout, so a scroll view or layout group inside arranges itself in the new size.
class BannerInset : public ComponentOf<BannerInset, Behaviour> {
  public:
    enum class Mode { Lift, Shrink };
    Mode mode = Mode::Lift;

    static BannerInset& Lift(ScreenObject& object);
    static BannerInset& Shrink(ScreenObject& object);

    // The canvas height the banner covers at the bottom now.
    static float CurrentInset();

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void Apply();

    float applied_ = 0.0f;
};

}  // namespace crostic
