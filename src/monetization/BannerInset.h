#pragma once

#include "platform/Behaviour.h"

namespace crostic {

class ScreenObject;

// Keeps its object clear of the ad banner at the bottom of the canvas: while the banner shows,
// a lifted object sits higher by the banner's height and a shrunk one keeps its top and gives up
// that much of its height; when the banner goes they return. It follows the banner every frame,
// before layout, so a scroll view or layout group inside arranges itself in the new size. On the
// landscape canvas the banner covers only part of the bottom edge: an object beside it stays.
class BannerInset : public ComponentOf<BannerInset, Behaviour> {
  public:
    enum class Mode { Lift, Shrink };
    Mode mode = Mode::Lift;

    static BannerInset& Lift(ScreenObject& object);
    static BannerInset& Shrink(ScreenObject& object);

    // The canvas height the banner covers at the bottom now.
    static float CurrentInset();

    // Takes back what the banner moved, as if it were gone (the object is about to be placed anew);
    // the next Apply moves it again if the banner is there.
    void Withdraw();
    void Apply();

    void Start() override;
    void LateUpdate() override { Apply(); }
    bool ReportsItsWrites() const override { return true; }

  private:
    // The banner's strip is clear of the object's columns.
    bool BesideBanner() const;
    void Move(float change);

    float applied_ = 0.0f;
};

}  // namespace crostic
