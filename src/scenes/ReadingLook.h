#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

// The player's reading settings, kept in the preference store: the size of the board's text
// ("TextSize": "Normal", "Large" or "Largest", which scale cells, their numbers and the clue
// texts by 1, 1.3 and 1.6) and high contrast for cells and numbers ("HighContrast": "On" or
// "Off"). The scene's live instance is what the board's views read each frame; a change is
// stored and flushed at once, and bumps the revision so the views lay themselves out again.
class ReadingLook : public ComponentOf<ReadingLook, Behaviour> {
  public:
    static constexpr const char* TEXT_SIZE_KEY = "TextSize";
    static constexpr const char* HIGH_CONTRAST_KEY = "HighContrast";
    static constexpr int SIZES = 3;
    static constexpr float SCALES[SIZES] = {1.0f, 1.3f, 1.6f};
    static constexpr const char* SIZE_NAMES[SIZES] = {"Normal", "Large", "Largest"};

    static inline Ref<ReadingLook> instance;

    // The live settings, or the defaults where no scene holds them (a test's bare board).
    static int TextSize();
    static float Scale() { return SCALES[TextSize()]; }
    static bool HighContrast();
    static int Revision();

    void SetTextSize(int size);
    void SetHighContrast(bool on);

    void Awake() override;
    void OnDestroy() override;

  private:
    int textSize_ = 0;
    bool highContrast_ = false;
    int revision_ = 0;
};

}  // namespace crostic
