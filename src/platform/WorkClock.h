#pragma once

namespace crostic {

// A steady clock for work that is split over frames (the first-launch cache build), so one frame
// spends only a budget of real time on it. This base reads no clock and always says 0, so work
// measured with it never runs out of budget; the SDL backend's clock reads the real one, and
// tests give their own.
class WorkClock {
  public:
    virtual ~WorkClock() = default;
    // Seconds since some fixed moment.
    virtual double Seconds() const { return 0.0; }
};

}  // namespace crostic
