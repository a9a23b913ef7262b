#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class PuzzleLoader;
class ScreenObject;
class TextLabel;

// While the loader builds the puzzle cache over several frames (a first launch with a large
// table), a card over the map says so and how far it is, so the player sees the game working.
class CacheBuildProgress : public ComponentOf<CacheBuildProgress, Behaviour> {
  public:
    Ref<PuzzleLoader> loader;
    Ref<ScreenObject> card;
    Ref<ScreenObject> fill;
    Ref<TextLabel> caption;

    // The card under parent, hidden until a build runs.
    static CacheBuildProgress& Build(ScreenObject& parent, PuzzleLoader& loader);

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }

  private:
    int shownPercent_ = -1;
};

}  // namespace crostic
