#pragma once

#include "platform/Behaviour.h"

namespace crostic {

// Turns its object steadily while it is shown: the "please wait" of a running purchase.
class Spinner : public ComponentOf<Spinner, Behaviour> {
  public:
    static constexpr float DEGREES_PER_SECOND = 300.0f;

    void Update() override;
};

}  // namespace crostic
