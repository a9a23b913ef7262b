#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;
class ScrollView;

// Shows that a list scrolls: a fade at the edge beyond which more rows wait (the bottom one with
// a small arrow), each shown only while the list can still move that way. The fades take the
// taps that land on them, so a row half hidden under one is never tapped blind, nor is whatever
// lies beneath it.
class ScrollHint : public ComponentOf<ScrollHint, Behaviour> {
  public:
    Ref<ScrollView> scroll;
    Ref<ScreenObject> topFade;
    Ref<ScreenObject> bottomFade;

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
    void RemapReferences(const RefRemap& map) override;
};

}  // namespace crostic
