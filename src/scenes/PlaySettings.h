#pragma once

#include <functional>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;
class Toggle;

// The play settings that both scenes' settings panels show below the sound switches: the switch
// of the puzzle's timer and "How to play", which replays the tutorial. Each time the panel opens
// the switch is set from the stored setting without raising its handler.
class PlaySettings : public ComponentOf<PlaySettings, Behaviour> {
  public:
    static constexpr float HEIGHT = 268.0f;

    Ref<Toggle> timerToggle;

    // Builds the block in the dialog from top down, HEIGHT high; howToPlay runs on its button.
    static PlaySettings& Build(ScreenObject& dialog, float top, std::function<void()> howToPlay);

    void OnEnable() override;
};

}  // namespace crostic
