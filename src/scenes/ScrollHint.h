#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;
class ScrollView;

// Shows that a list scrolls: a fade at the edge beyond which more rows wait (the bottom one with
// a small arrow), each shown only while the list can still move that way. The fades take the
// taps that land on them, so a row half hidden under one is never tapped blind, nor is whatever
// lies beneath it. With a strip height, the bottom one is a strip of its own under the list
// rather than a fade over its rows: while the list is longer than its card, the viewport (the
// scroll view's object, stretched over the card) gives up that much of its bottom to it, so the
// arrow never lies over a cell or a clue.
class ScrollHint : public ComponentOf<ScrollHint, Behaviour> {
  public:
    Ref<ScrollView> scroll;
    Ref<ScreenObject> topFade;
    Ref<ScreenObject> bottomFade;
    float stripHeight = 0.0f;

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
    void RemapReferences(const RefRemap& map) override;

  private:
    void MakeRoomForStrip(const ScrollView& view);
};

}  // namespace crostic
