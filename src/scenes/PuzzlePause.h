#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class Button;
class CrosticGameManager;
class ScreenObject;

// The pause of the puzzle screen. The pause control covers the whole board with a panel (no
// peeking at the letters) until the player resumes; the app going to the background pauses the
// same way. While paused, and while a full-screen ad is up, the puzzle's clock is held: the stars,
// the reports and the idle check count none of that time. It sits on the puzzle panel, so it runs
// only while the puzzle is on screen; leaving the puzzle ends the pause.
class PuzzlePause : public ComponentOf<PuzzlePause, Behaviour> {
  public:
    Ref<CrosticGameManager> game;
    Ref<ScreenObject> cover;
    Ref<Button> pauseButton;

    // The pause control at (x, y) of its parent (w by h), and the cover as the puzzle panel's
    // top-most child.
    static PuzzlePause& Build(ScreenObject& puzzle, ScreenObject& controlParent, float x, float y, float w,
                              float h, CrosticGameManager& game);

    bool Paused() const { return paused_; }
    // Only a puzzle being played pauses: built, not yet won.
    bool CanPause() const;
    void Pause();
    void Resume();

    void Update() override;
    bool ReportsItsWrites() const override { return true; }
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

  private:
    void ShowCover(bool shown);
    bool paused_ = false;
};

}  // namespace crostic
