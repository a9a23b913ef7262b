#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class LevelSelectManager;
class TextLabel;

// The map's star tally: stars of the done levels out of three for every level ("8 از 120").
class MapStarTotal : public ComponentOf<MapStarTotal, Behaviour> {
  public:
    Ref<LevelSelectManager> levels;
    Ref<TextLabel> label;
    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }

  private:
    int shownRevision_ = -1;
};

}  // namespace crostic
