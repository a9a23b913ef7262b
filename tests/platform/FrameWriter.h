#pragma once

#include <functional>

#include "platform/Behaviour.h"

namespace crostic {

// Runs one write from its Update on a frame chosen by the test; whether it promises that its
// writes are counted (ReportsItsWrites) is the test's choice too.
template <bool REPORTS>
class FrameWriter : public ComponentOf<FrameWriter<REPORTS>, Behaviour> {
  public:
    std::function<void()> write;
    int atFrame = 0;
    void Update() override {
        if (++frame_ == atFrame && write) {
            write();
        }
    }
    bool ReportsItsWrites() const override { return REPORTS; }

  private:
    int frame_ = 0;
};

}  // namespace crostic
