#pragma once

#include "platform/WorkClock.h"

namespace crostic {

// The work clock on SDL: its high-resolution performance counter.
class SdlWorkClock : public WorkClock {
  public:
    double Seconds() const override;
};

}  // namespace crostic
