#pragma once

#include "platform/UtcClock.h"

namespace crostic {

// Universal time read from the system clock.
class SystemUtcClock : public UtcClock {
  protected:
    int64_t SystemNowMs() const override;
};

}  // namespace crostic
