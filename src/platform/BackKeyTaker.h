#pragma once

#include <functional>

#include "platform/Behaviour.h"

namespace crostic {

// Makes the object it sits on take the back key while it is shown (Input::TakeBack): the latest
// shown of them gets each press and runs onBack, usually its own close, and nothing under it sees
// the key. Put one on every sheet, card or panel that opens over a screen, so that back closes
// the topmost first and the screen's own back comes last.
class BackKeyTaker : public ComponentOf<BackKeyTaker, Behaviour> {
  public:
    std::function<void()> onBack;

    // Adds a taker to object that runs onBack.
    static BackKeyTaker& AddTo(ScreenObject& object, std::function<void()> onBack);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    // It writes only in a frame with a key press, which input counts already.
    bool ReportsItsWrites() const override { return true; }

  private:
    void Release();
};

}  // namespace crostic
